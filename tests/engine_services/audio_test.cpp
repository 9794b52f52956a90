// Audio clips and sources, as headless runs record them.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "services_util.h"

namespace {

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioSource;

// What the window's mixer would be told.
class FakeBackend : public engine::AudioBackend {
 public:
  // Calls are kept as text in arrival order, so one vector comparison checks order, voice numbers
  // and volumes together.
  std::vector<std::string> calls;
  void Play(uint64_t v, const AudioClip& c, float vol, bool loop) override {
    // std::to_string prints a float with six decimals, so a volume of 0.5 is recorded as
    // "0.500000"; the expected strings rely on that.
    calls.push_back("play " + std::to_string(v) + " " + c.name + " " + std::to_string(vol) + (loop ? " loop" : ""));
  }
  void Stop(uint64_t v) override { calls.push_back("stop " + std::to_string(v)); }
  void SetPaused(uint64_t v, bool p) override { calls.push_back((p ? "pause " : "resume ") + std::to_string(v)); }
  void SetVolume(uint64_t v, float vol) override { calls.push_back("volume " + std::to_string(v) + " " + std::to_string(vol)); }
};

TEST(Audio, ClipsByNameFromTheAudioFolder) {
  engine::World world(testsupport::QuietWorld());
  for (const char* name : {"click", "shot", "hit", "coin", "win", "music"}) {
    const AudioClip* c = AudioClip::Find(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->frequency, 22050);
    EXPECT_EQ(c->channels, 1);
    EXPECT_GT(c->length, 0.02f);
    EXPECT_LT(c->length, 3.0f);
  }
  EXPECT_NEAR(AudioClip::Find("music")->length, 2.4f, 0.01f);
  engine::log::StartCapture();
  EXPECT_EQ(AudioClip::Find("nothing"), nullptr);
  // This path leads back to a clip that exists, so the null result shows that leaving the folder
  // is refused in itself, not that a file was missing.
  EXPECT_EQ(AudioClip::Find("../audio/click"), nullptr);
  EXPECT_TRUE(engine::log::CapturedContains("audio: no clip \"nothing\""));
  EXPECT_TRUE(engine::log::CapturedContains("leaves the audio folder"));
  engine::log::StopCapture();
}

TEST(Audio, ASourcePlaysItsClipForItsLengthInRealTime) {
  engine::World world(testsupport::QuietWorld());
  auto* src = engine::CreateGameObject("SFX")->AddComponent<AudioSource>();
  src->clip = "win";  // 0.78 s
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  // After 0.5 s the 0.78 s clip is still running; the further 0.4 s brings the total to 0.9 s,
  // past its end.
  world.StepSeconds(0.5f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.5f, 0.02f);
  world.StepSeconds(0.4f);
  EXPECT_FALSE(src->isPlaying());
  const auto& ev = engine::Audio::events();
  // Running out by itself is recorded as Ended, not Stop, and exactly once.
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].kind, AudioEvent::Play);
  EXPECT_EQ(ev[0].object, "SFX");
  EXPECT_EQ(ev[0].clip, "win");
  EXPECT_EQ(ev[1].kind, AudioEvent::Ended);
}

TEST(Audio, LoopPauseStopMuteAndOneShots) {
  engine::World world(testsupport::QuietWorld());
  FakeBackend backend;
  engine::Audio::SetBackend(&backend);
  auto* bgm = engine::CreateGameObject("BGM")->AddComponent<AudioSource>();
  bgm->clip = "music";
  bgm->loop = true;
  bgm->volume = 0.5f;
  bgm->Play();
  // Five seconds is two full passes of the 2.4 s clip plus about 0.2 s of a third.
  world.StepSeconds(5);
  EXPECT_TRUE(bgm->isPlaying()) << "a loop goes on past its length";
  bgm->Pause();
  EXPECT_FALSE(bgm->isPlaying());
  const float at = bgm->time();
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(bgm->time(), at) << "paused where it was";
  bgm->UnPause();
  EXPECT_TRUE(bgm->isPlaying());
  bgm->mute = true;
  // A frame passes between muting and the one-shot; the expected calls have voice 1 dropping to
  // volume 0 before voice 2 starts.
  world.Step();
  // The one-shot gets a voice of its own, number 2, and starts at volume 0 despite the 0.5 passed
  // here, because the source is muted.
  bgm->PlayOneShot("coin", 0.5f);
  // One Stop silences both the looping voice and the one-shot, giving two backend calls but a
  // single Stop event.
  bgm->Stop();
  EXPECT_FALSE(bgm->isPlaying());
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"play 1 music 0.500000 loop", "pause 1", "resume 1",
                                                     "volume 1 0.000000", "play 2 coin 0.000000", "stop 1",
                                                     "stop 2"}));
  // The backend is declared after the world and so is destroyed before it; detaching here keeps
  // Audio from holding a pointer to a dead object.
  engine::Audio::SetBackend(nullptr);

  std::vector<AudioEvent::Kind> kinds;
  for (const AudioEvent& e : engine::Audio::events()) kinds.push_back(e.kind);
  // The volume change has no event, so seven backend calls correspond to five events.
  EXPECT_EQ(kinds, (std::vector<AudioEvent::Kind>{AudioEvent::Play, AudioEvent::Pause, AudioEvent::UnPause,
                                                  AudioEvent::OneShot, AudioEvent::Stop}));
}

TEST(Audio, PlayRestartsAndDisablingStops) {
  engine::World world(testsupport::QuietWorld());
  engine::GameObject* go = engine::CreateGameObject("SFX");
  auto* src = go->AddComponent<AudioSource>();
  src->clip = "music";
  src->Play();
  world.StepSeconds(1);
  src->Play();
  EXPECT_NEAR(src->time(), 0.0f, 1e-6f) << "from its start again";
  go->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  // Set while the object is inactive, so activating it again is what starts playback, with no call
  // to Play.
  src->playOnAwake = true;
  go->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  // The source is still playing "music" here. Play with an unknown clip must leave it silent
  // rather than let the old clip run on.
  src->clip = "missing clip";
  src->Play();
  EXPECT_FALSE(src->isPlaying());
}

}  // namespace
