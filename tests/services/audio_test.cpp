// The audio component's rules, on the real audio template and clips.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/log.h"
#include "game/core/services/AudioCtrl.h"
#include "services_fixture.h"

namespace {

using game::AudioBGMType;
using game::AudioCtrl;
using game::AudioSFXType;
using services_test::Data;

// A game with the audio template spawned in it. The game has to exist before the spawn, and
// Instance is read after it because the spawned component is what registers there. Music and Sfx
// index the lists unchecked, so callers must keep to existing entries.
struct AudioWorld {
  AudioWorld() : game(services_test::Game()) {
    services_test::Spawn("Prefabs/Core/AudioCtrl");
    audio = AudioCtrl::Instance;
  }
  engine::AudioSource& Music(int i) { return *audio->audioBGMSources[static_cast<size_t>(i)]; }
  engine::AudioSource& Sfx(AudioSFXType t) { return *audio->audioSFXSources[static_cast<size_t>(t)]; }
  std::unique_ptr<testsupport::TestGame> game;
  AudioCtrl* audio = nullptr;
};

TEST(Audio, TemplateHoldsTheMusicListAndOneSourcePerEffectWithRealClips) {
  AudioWorld w;
  ASSERT_NE(w.audio, nullptr);
  // At 40 entries n - 38 is 2, the lower end of the draw; with 39 the upper end would be 1 and
  // fall below it.
  ASSERT_GE(w.audio->audioBGMSources.size(), 40u);  // the menu draws from 2 to n - 38
  ASSERT_EQ(w.audio->audioSFXSources.size(), static_cast<size_t>(game::kAudioSFXTypeCount));
  for (auto& s : w.audio->audioBGMSources) EXPECT_NE(engine::AudioClip::Find(s->clip), nullptr) << s->clip;
  for (auto& s : w.audio->audioSFXSources) EXPECT_NE(engine::AudioClip::Find(s->clip), nullptr) << s->clip;
  EXPECT_EQ(w.Sfx(AudioSFXType::TankBossGaNon).clip, "sfx_TankBossGaNon");
  EXPECT_EQ(w.Sfx(AudioSFXType::SELECT).clip, "sfx_SELECT");
}

TEST(Audio, OnlyTheFirstLiveComponentRegistersAndAReloadedSceneRegistersAgain) {
  AudioWorld w;
  engine::GameObject* second = services_test::Spawn("Prefabs/Core/AudioCtrl");
  EXPECT_EQ(AudioCtrl::Instance.get(), w.audio);
  // The source list is filled only in the component that registers; the second one stays empty
  // although it came from the same template.
  EXPECT_TRUE(second->GetComponent<AudioCtrl>()->audioBGMSources.empty());
  engine::Destroy(w.audio->gameObject());
  // The destroy takes effect during this frame, after which Instance reads as null and a new
  // component can register.
  w.game->Step();
  EXPECT_FALSE(AudioCtrl::Instance);
  engine::GameObject* third = services_test::Spawn("Prefabs/Core/AudioCtrl");
  EXPECT_EQ(AudioCtrl::Instance.get(), third->GetComponent<AudioCtrl>());
}

// Each case runs in a fresh world whose current index starts at 2, which is why the cases that
// play nothing expect 2 and not 0.
TEST(Audio, MusicRules) {
  struct Case {
    const char* name;
    int soundOff;
    void (*act)(AudioCtrl&);
    int currentAfter;        // currBgmType
    int playing;             // the music index that plays afterwards, -1 none
  };
  // The two preview cases differ only in whether track 12 could start. With music off, PlayBgm(12)
  // leaves the index at the remembered 2, so the resume sees no change and starts nothing. With
  // music on, the index goes 2, 12 and back to 2, and track 2 plays again.
  const Case cases[] = {
      {"play sets the current index", 0, [](AudioCtrl& a) { a.PlayBgm(AudioBGMType::BGMBOSS1); }, 0, 0},
      {"music off plays nothing and keeps the index", 1, [](AudioCtrl& a) { a.PlayBgm(AudioBGMType::BGMBOSS2); }, 2, -1},
      {"a new track stops the old", 0, [](AudioCtrl& a) { a.PlayBgm(0); a.PlayBgm(1); }, 1, 1},
      {"an index outside the list changes nothing", 0, [](AudioCtrl& a) { a.PlayBgm(0); a.PlayBgm(999); }, 0, 0},
      {"a negative index changes nothing", 0, [](AudioCtrl& a) { a.PlayBgm(-1); }, 2, -1},
      {"stop", 0, [](AudioCtrl& a) { a.PlayBgm(2); a.StopBgm(); }, 2, -1},
      {"reset after stop starts the track again", 0, [](AudioCtrl& a) { a.PlayBgm(2); a.StopBgm(); a.ResetBgm(); }, 2, 2},
      {"reset while music is off plays nothing", 1, [](AudioCtrl& a) { a.ResetBgm(); }, 2, -1},
      {"a blocked preview leaves nothing to resume", 1,
       [](AudioCtrl& a) { a.RecoredPreBGM(); a.PlayBgm(12); a.ResumePreBgm(); }, 2, -1},
      {"resume after a preview returns to the remembered track", 0,
       [](AudioCtrl& a) { a.PlayBgm(2); a.RecoredPreBGM(); a.PlayBgm(12); a.ResumePreBgm(); }, 2, 2},
  };
  for (const Case& c : cases) {
    AudioWorld w;
    // Set before the action, since PlayBgm and ResetBgm look at the switch at the moment they are
    // called.
    Data().SoundOff = c.soundOff;
    c.act(*w.audio);
    EXPECT_EQ(static_cast<int>(Data().currBgmType), c.currentAfter) << c.name;
    // Checks every source and not just the expected one, which also catches an old track left
    // running beside the new one.
    for (int i = 0; i < static_cast<int>(w.audio->audioBGMSources.size()); ++i)
      EXPECT_EQ(w.Music(i).isPlaying(), i == c.playing) << c.name << ": music " << i;
  }
}

TEST(Audio, AMusicIndexOutsideTheListIsNamedAndTheTrackPlaysOn) {
  AudioWorld w;
  w.audio->PlayBgm(AudioBGMType::BGMBOSS2);
  engine::log::StartCapture();
  w.audio->PlayBgm(48);
  // The line announcing the track is logged even for an index that is refused; the second message
  // is the one that names the bad index.
  EXPECT_TRUE(engine::log::CapturedContains("初始游戏播放音乐 48"));
  EXPECT_TRUE(engine::log::CapturedContains("music index 48"));
  engine::log::StopCapture();
  // BGMBOSS2 is index 1, the track started before the bad request.
  EXPECT_TRUE(w.Music(1).isPlaying());
  EXPECT_EQ(static_cast<int>(Data().currBgmType), 1);
}

TEST(Audio, PlayingTheSameTrackRestartsItFromItsStart) {
  AudioWorld w;
  w.audio->PlayBgm(AudioBGMType::BGMNORMAL);
  // Playback has to be well past the start first, or a restart (below 0.05 s) could not be told
  // from a track that simply went on.
  w.game->RunSeconds(1.0f);
  ASSERT_GT(w.Music(2).time(), 0.5f);
  w.audio->PlayBgm(AudioBGMType::BGMNORMAL);
  EXPECT_LT(w.Music(2).time(), 0.05f);
  EXPECT_TRUE(w.Music(2).isPlaying());
}

TEST(Audio, PauseAndResumeKeepThePlace) {
  AudioWorld w;
  w.audio->PlayBgm(2);
  w.game->RunSeconds(0.5f);
  w.audio->PauseBgm();
  EXPECT_TRUE(w.Music(2).isPaused());
  // This second passes while paused and must not count: the place after resuming is about 0.5 s,
  // not 1.5 s.
  w.game->RunSeconds(1.0f);
  w.audio->ResumeBgm();
  EXPECT_TRUE(w.Music(2).isPlaying());
  EXPECT_NEAR(w.Music(2).time(), 0.5f, 0.05f);
}

TEST(Audio, ResumePreBgmFadesTheRememberedTrackInOverTwoSeconds) {
  AudioWorld w;
  w.audio->PlayBgm(2);
  w.audio->RecoredPreBGM();
  w.audio->PlayBgm(12);  // a character's preview
  w.audio->ResumePreBgm();
  EXPECT_FALSE(w.Music(12).isPlaying());
  EXPECT_TRUE(w.Music(2).isPlaying());
  EXPECT_FLOAT_EQ(w.Music(2).volume, 0.0f);
  // Half of the two-second fade. The bounds are wide, so they ask only that the volume is on its
  // way and not what curve it follows.
  w.game->RunSeconds(1.0f);
  EXPECT_GT(w.Music(2).volume, 0.1f);
  EXPECT_LT(w.Music(2).volume, 1.0f);
  // 1.0 + 1.1 = 2.1 s, just past the end of the fade, where the volume must be exactly full.
  w.game->RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(w.Music(2).volume, 1.0f);
  // Nothing changed since: a second resume does nothing.
  w.audio->ResumePreBgm();
  EXPECT_FLOAT_EQ(w.Music(2).volume, 1.0f);
}

TEST(Audio, EffectRules) {
  AudioWorld w;
  // The switch is read when an effect is started. StopSfx ignores it, as the third step below
  // shows, so an effect cannot get stuck playing.
  Data().SfxOff = 1;
  w.audio->PlaySfx(AudioSFXType::COUNTDOWN);
  EXPECT_FALSE(w.Sfx(AudioSFXType::COUNTDOWN).isPlaying());
  Data().SfxOff = 0;
  w.audio->PlaySfx(AudioSFXType::COUNTDOWN);
  EXPECT_TRUE(w.Sfx(AudioSFXType::COUNTDOWN).isPlaying());
  Data().SfxOff = 1;  // switched off while it plays: stopping still works
  w.audio->StopSfx(AudioSFXType::COUNTDOWN);
  EXPECT_FALSE(w.Sfx(AudioSFXType::COUNTDOWN).isPlaying());

  Data().SfxOff = 0;  // an effect still playing starts again from its start
  w.audio->PlaySfx(AudioSFXType::GAMEOVER);
  w.game->RunSeconds(0.3f);
  ASSERT_GT(w.Sfx(AudioSFXType::GAMEOVER).time(), 0.2f);
  w.audio->PlaySfx(AudioSFXType::GAMEOVER);
  EXPECT_LT(w.Sfx(AudioSFXType::GAMEOVER).time(), 0.05f);
  EXPECT_TRUE(w.Sfx(AudioSFXType::GAMEOVER).isPlaying());

  engine::log::StartCapture();
  // The casts make values that have no source in the list, one above it and one below. Both calls
  // must name the index in the log instead of using it to index the list.
  w.audio->PlaySfx(static_cast<AudioSFXType>(51));
  w.audio->StopSfx(static_cast<AudioSFXType>(-3));
  EXPECT_TRUE(engine::log::CapturedContains("effect index 51"));
  EXPECT_TRUE(engine::log::CapturedContains("effect index -3"));
  engine::log::StopCapture();
}

}  // namespace
