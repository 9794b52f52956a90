// The firing cadence on the real game scene: volleys counted per second of
// game time at 60 frames a second, the patterns and their muzzles, the fire
// bomb, the shot sound, the pool's first request, and the mended volley and
// age rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/core/services/AudioCtrl.h"
#include "tests/player/player_fixture.h"

namespace {

using game::CarState;
using player_test::kFrame;
using player_test::PlayerRun;

// A started run whose player is in `state`, its weapon's key known to the pool
// (no volley is lost to the first request); the key.
std::string ReadyToFire(PlayerRun& r, CarState state) {
  // The run must be started before the key is asked of the pool and the state is set. The request
  // on the pool is thrown away: it registers the key and parks one copy, so the first volley due
  // finds something to fire.
  r.Start();
  const std::string key = r.WeaponKey();
  r.pool()->GetGameObjectInDic(key);
  r.player()->state = state;
  return key;
}

// Frames of `frames` in which a volley of `key` left.
std::vector<int> VolleyFrames(PlayerRun& r, const std::string& key, int frames) {
  // Frame numbers start at 1, and a volley of several shots gives one entry. ShotsThisFrame
  // compares each copy's age with its last look, so it has to be called after every single frame,
  // or a relaunch could be missed.
  std::vector<int> out;
  for (int i = 1; i <= frames; ++i) {
    r.Frames(1);
    if (r.ShotsThisFrame(key) > 0) out.push_back(i);
  }
  return out;
}

struct CadenceCase {
  const char* what;
  CarState state;
  // True stops the firing, despite the field's name.
  bool paused;     // isFireBullet
  bool canMove;    // isCanMove
  // A volley needs 14 frame times, as 13/60 s is 0.217 and 14/60 s is 0.233. 420 frames therefore
  // give 30 volleys, or 60 in Run, where two frame times are added per frame.
  int volleys;     // in 7 s (420 frames) with a fire interval of 0.22 s
};

TEST(Fire, VolleysPerSecondFollowTheStateAtSixtyFramesASecond) {
  const CadenceCase cases[] = {
      // In Run on the ground the timer gains two frame times a frame: 14 calls, 7 frames.
      {"Run on the ground", CarState::Run, false, true, 60},
      {"Invincible", CarState::Invincible, false, true, 30},
      {"TestInvincible", CarState::TestInvincible, false, true, 30},
      {"SprintInvincible, steering locked", CarState::SprintInvincible, false, false, 0},
      {"Run with firing paused", CarState::Run, true, true, 0},
      {"stay", CarState::stay, false, true, 0},
  };
  for (const CadenceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new run for each case, so that no timer, pool copy or recorded age carries over from the
    // state before.
    PlayerRun r;
    ASSERT_TRUE(r.ok);
    const std::string key = ReadyToFire(r, c.state);
    ASSERT_FLOAT_EQ(r.tuning()->BulletInstance, 0.22f) << "the first weapon's fire interval";
    r.board()->isFireBullet = c.paused;
    r.player()->isCanMove = c.canMove;
    const std::vector<int> volleys = VolleyFrames(r, key, 420);
    EXPECT_EQ(static_cast<int>(volleys.size()), c.volleys);
    // Starting at 1 and comparing with size() also suits the cases that fire nothing, since the
    // loop then does not run at all.
    for (size_t i = 1; i < volleys.size(); ++i)
      EXPECT_EQ(volleys[i] - volleys[i - 1], c.state == CarState::Run ? 7 : 14);
  }
}

struct PatternCase {
  int type;
  std::vector<const char*> muzzles;
  // Not normalised: at a speed of 10, {0.12, 0, 1} flies at (1.2, 0, 10), so the outer shots keep
  // the same forward speed as the middle one.
  std::vector<engine::Vector3> directions;  // times BulletSpeed; empty: the player's forward
};

TEST(Fire, EachPatternPutsItsShotsAtItsMuzzlesAndLaunchesThem) {
  const PatternCase cases[] = {
      {1, {"BulletPos"}, {}},
      {2, {"BulletPos_1", "BulletPos_2"}, {}},
      {3, {"BulletPos_3", "BulletPos_4", "BulletPos_5"}, {}},
      {5,
       {"BulletPos_1", "BulletPos_2", "BulletPos_3", "BulletPos_4", "BulletPos_5"},
       {{0.05f, 0, 1}, {-0.05f, 0, 1}, {0, 0, 1}, {0.12f, 0, 1}, {-0.12f, 0, 1}}},
      {4, {}, {}},  // any other value fires nothing
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.type);
    PlayerRun r;
    ASSERT_TRUE(r.ok);
    const std::string key = ReadyToFire(r, CarState::Invincible);
    r.player()->BulletFirePosType = c.type;
    const float speed = r.tuning()->BulletSpeed;
    int shots = 0;
    // Two seconds at most, which covers the fan's 0.7 s of accumulation. The pattern that fires
    // nothing runs through the whole bound and leaves shots at 0.
    for (int i = 0; i < 120 && shots == 0; ++i) {
      r.Frames(1);
      shots = r.ShotsThisFrame(key);
    }
    ASSERT_EQ(shots, static_cast<int>(c.muzzles.size()));
    if (c.muzzles.empty()) continue;
    // This frame's shots, in the pool's order (the order they were fetched in).
    const std::vector<game::bullet*> fresh = r.Launched(key);
    // Launched picks active copies younger than one and a half frames. The sizes have to agree
    // before index i can stand for both the shot and its muzzle.
    ASSERT_EQ(fresh.size(), c.muzzles.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
      const engine::Vector3 dir = c.directions.empty() ? r.body()->forward() : c.directions[i];
      const engine::Vector3 v = dir * speed;
      EXPECT_NEAR(engine::Distance(PlayerRun::Flight(fresh[i]), v), 0, 1e-3f) << i;
      // At most one frame of flight since the launch, sideways from its muzzle.
      const float dx = fresh[i]->transform()->position().x - r.body()->Find(c.muzzles[i])->position().x;
      // A shot may or may not have moved in its launch frame, so its offset is either nothing or
      // one frame of sideways flight. With v.x at 3.6 that is 0.06.
      EXPECT_TRUE(std::abs(dx) < 1e-3f || std::abs(dx - v.x * kFrame) < 1e-3f) << c.muzzles[i] << " " << dx;
      EXPECT_FALSE(fresh[i]->isWingMan);
    }
  }
}

// The gaps are taken in Invincible, where the timer gains one frame time per frame, so 0.7 s is 42
// frames and one fire interval is 14.
TEST(Fire, TheFanFiresBurstsOfThreeOneIntervalApartAfterSevenTenthsOfASecond) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  const std::string key = ReadyToFire(r, CarState::Invincible);
  r.player()->BulletFirePosType = 5;
  // Two bursts need at least 42 + 28 + 42 + 28 = 140 frames, so 330 leave ample room for the six
  // volleys asked for.
  const std::vector<int> volleys = VolleyFrames(r, key, 330);
  ASSERT_GE(volleys.size(), 6u);
  EXPECT_GE(volleys[0], 42) << "0.7 s of accumulation first";
  for (size_t i = 1; i < 6; ++i) {
    const int gap = volleys[i] - volleys[i - 1];
    // Volleys 0 to 2 are the first burst and 3 to 5 the second, so of the five gaps only the one
    // at i = 3 lies between bursts.
    if (i % 3 == 0) EXPECT_GE(gap, 42) << "a new burst waits for the accumulator";
    else EXPECT_EQ(gap, 14) << "one fire interval within a burst";
  }
}

// Counts since the last ClearEvents, so a test clears the list just before the stretch it
// measures.
int ShootPlays(const std::string& clip) {
  int n = 0;
  for (const engine::AudioEvent& e : engine::Audio::events())
    if (e.kind == engine::AudioEvent::Play && e.clip == clip) ++n;
  return n;
}

TEST(Fire, TheShotSoundIsAskedAtEveryCallAndTheFireBombIsSilentEveryQuarterSecond) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  auto& sources = game::AudioCtrl::Instance->audioSFXSources;
  // Checked first, because the enum value is used as an index into the list on the next line.
  ASSERT_GT(sources.size(), static_cast<size_t>(game::AudioSFXType::SHOOT));
  const std::string clip = sources[static_cast<size_t>(game::AudioSFXType::SHOOT)]->clip;
  r.player()->BulletFirePosType = 4;  // no volley at all
  engine::Audio::ClearEvents();
  r.Frames(30);
  EXPECT_EQ(ShootPlays(clip), 60) << "twice a frame in Run on the ground, with or without a volley";
  EXPECT_EQ(r.ActiveCopies(r.WeaponKey()), 0);

  r.player()->BulletFirePosType = 1;
  r.player()->isBoomBullet = true;
  // Registers the bomb's key ahead of time, since a first request would park a copy and fire
  // nothing.
  r.pool()->GetGameObjectInDic("BulletBoom");
  engine::Audio::ClearEvents();
  const std::vector<int> bombs = VolleyFrames(r, "BulletBoom", 120);
  EXPECT_EQ(ShootPlays(clip), 0) << "fire bombs are silent";
  ASSERT_GE(bombs.size(), 10u);
  // The limit has to be exceeded: 15 calls make 0.25 s, which is not more, so the 16th fires. At
  // two calls a frame in Run that is frame 8.
  for (size_t i = 1; i < bombs.size(); ++i)
    EXPECT_EQ(bombs[i] - bombs[i - 1], 8) << "more than 0.25 s: 16 calls, 8 frames in Run";
  EXPECT_EQ(r.ActiveCopies(r.WeaponKey()), 0) << "the bombs replace the pattern";
}

TEST(Fire, TheFirstRequestOfAKeyLosesItsVolleyButResetsTheTimer) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  const std::string key = r.WeaponKey();
  // Asked with count, because indexing the map would itself add the key.
  ASSERT_EQ(r.pool()->m_dic.count(key), 0u);
  r.player()->state = CarState::Invincible;
  r.Frames(14);  // the first volley is due
  EXPECT_EQ(r.ActiveCopies(key), 0);
  EXPECT_EQ(r.pool()->m_dic[key].size(), 1u) << "the key is registered with a parked copy";
  // Had the timer kept its value, the next volley would come on the following frame and not 14
  // frames later, as checked below.
  EXPECT_FLOAT_EQ(r.player()->times, 0) << "the timer was reset";
  r.Frames(14);
  EXPECT_EQ(r.ActiveCopies(key), 1);
}

TEST(Fire, AShortVolleyLaunchesWhatItGotAndLeavesNoCopyOutUnlaunched) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  const std::string key = r.WeaponKey();
  r.player()->state = CarState::Invincible;
  // Of the three requests the first yields nothing, so the volley goes out with two shots where
  // the pattern expects three.
  r.player()->BulletFirePosType = 3;  // three copies asked of a key the pool has not met
  r.Frames(14);
  ASSERT_EQ(r.pool()->m_dic[key].size(), 2u) << "the first request parked one, the second took it, the third made one";
  for (const auto& copy : r.pool()->m_dic[key]) {
    ASSERT_TRUE(copy->activeSelf());
    // A copy taken from the pool but never launched would stand still with no velocity, so a speed
    // above 1 tells the two apart.
    EXPECT_GT(engine::Distance(PlayerRun::Flight(copy->GetComponent<game::bullet>()), engine::vec::zero), 1)
        << "every copy taken out flies";
  }
}

TEST(Fire, APooledShotsAgeStartsAtZeroOnEveryLaunch) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  const std::string key = ReadyToFire(r, CarState::Invincible);
  r.Frames(14);
  ASSERT_EQ(r.ActiveCopies(key), 1);
  // The pool's list owns the copy. This plain pointer is kept to follow the same object through
  // its second launch.
  engine::GameObject* shot = r.pool()->m_dic[key].front().get();
  auto* b = shot->GetComponent<game::bullet>();
  // A hit hides the copy early, with most of its life spent.
  b->times = 1.0f;
  shot->SetActive(false);
  r.Frames(14);
  ASSERT_TRUE(shot->activeSelf()) << "the next volley takes the same copy";
  // One frame of age at most. Had the old age stayed, it would be above 1.0 here, and the shot
  // would vanish about a second too soon in the check that follows.
  EXPECT_LT(b->times, 1.5f * kFrame);
  r.Seconds(r.tuning()->BulletDestroyTime - 0.2f);
  EXPECT_TRUE(shot->activeSelf()) << "it lives its whole lifetime again";
  r.Seconds(0.3f);
  EXPECT_FALSE(shot->activeSelf()) << "and goes back to the pool after it";
}

TEST(Fire, TheShotKeyFollowsTheModelAndTheWeapon) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  r.player()->state = CarState::Invincible;
  const struct {
    const char* model;
    std::string key;
  } cases[] = {{"body_mod_16", "Green_mod16"}, {"body_mod_08", "Green_mod08"}, {"body_mod_21", "Green_mod21"},
               {"body_mod_37", "GreenSBD"},    {"body_mod_05", r.WeaponKey()}, {"QVR", r.WeaponKey()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    r.SelectModel(c.model);
    // One frame more than the 14 a volley needs, so at least one shot has been requested under the
    // new model before the name is read. The last two models have no key of their own and fall
    // back to the weapon's.
    r.Frames(15);
    EXPECT_EQ(r.pool()->g_ButtleName, c.key);
  }
  // WeaponKey goes by the selected ammo, so this also ties the fallback to the first entry of the
  // ammo list.
  EXPECT_EQ(r.WeaponKey(), "Green" + std::to_string(game::DataCtrl::Instance().AmmoLists[0].secondId - 1));
}

TEST(Fire, BodyMod37LobsItsShotUpAndDown) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  r.player()->state = CarState::Invincible;
  r.SelectModel("body_mod_37");
  r.pool()->GetGameObjectInDic("GreenSBD");
  // A value set on purpose, so that the check below can tell that the lob replaced it.
  r.tuning()->BulletDestroyTime = 3;
  // 20 frames cover the 14 of one fire interval. The loop stops at the launch, which leaves nearly
  // the whole flight still to be observed.
  for (int i = 0; i < 20 && r.ActiveCopies("GreenSBD") == 0; ++i) r.Frames(1);
  ASSERT_EQ(r.ActiveCopies("GreenSBD"), 1);
  engine::GameObject* shot = r.pool()->m_dic["GreenSBD"].front().get();
  EXPECT_FLOAT_EQ(r.tuning()->BulletDestroyTime, game::DataCtrl::Instance().AmmoLists[0].Bullet_fadetime)
      << "each lob sets the weapon's fade time";
  EXPECT_FALSE(r.player()->isRomanesque);
  ASSERT_TRUE(r.game->RunUntil([&] { return r.player()->isRomanesque; }, 0.6f)) << "set when the shot is up";
  EXPECT_NEAR(shot->transform()->position().y, 30, 0.5f);
  // The shot falls from about 30 back to 3 within this time, as the way up had to be done within
  // 0.6 s.
  r.Seconds(0.55f);
  EXPECT_NEAR(shot->transform()->position().y, 3, 0.05f);
}

}  // namespace
