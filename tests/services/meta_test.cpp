// What the core asks of the meta-progression screens: the offline span, the
// wheel characters' lock, and the menu's character model.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "game/core/services/UIRewads.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeUtils.h"
#include "game/meta/RedDotTips.h"
#include "services_fixture.h"
#include "tests/support/test_assets.h"

namespace {

using services_test::Data;

TEST(Meta, OfflineTimeCount) {
  struct Case {
    const char* name;
    bool gotTime;
    const char* login;
    const char* now;
    float played;  // merge board seconds
    int cap;
    // Hours, minutes, seconds, then the minutes that count, then the whole span in seconds. Only
    // the fourth value is capped and reduced by the played time; the others describe the raw span.
    std::vector<int> want;
  };
  // Worked through for "days count as hours": 26 h 30 min 5 s gives 26 * 60 + 30 = 1590 minutes,
  // under the cap of 5000, and 26 * 3600 + 30 * 60 + 5 = 95405 seconds. Two full days are 2880
  // minutes, cut to the cap of 1800, while the seconds stay at 172800. In the 30 hour case the 150
  // played seconds take 2 whole minutes off 1800, and in the next one 600 seconds take 10 off 5,
  // leaving -5.
  const Case cases[] = {
      {"no server time", false, "2026-12-25 10:00:00", "2026-12-25 13:00:00", 0, 1800, {0, 0, 0, 0, 0}},
      {"login unknown", true, "-", "2026-12-25 13:00:00", 0, 1800, {0, 0, 0, 0, 0}},
      {"three hours", true, "2026-12-25 10:00:00", "2026-12-25 13:00:00", 0, 1800, {3, 0, 0, 180, 10800}},
      {"minutes and seconds", true, "2026-12-25 10:00:00", "2026-12-25 10:09:59", 0, 1800, {0, 9, 59, 9, 599}},
      {"days count as hours", true, "2026-12-24 08:00:00", "2026-12-25 10:30:05", 0, 5000, {26, 30, 5, 1590, 95405}},
      {"two days never pay less than three hours", true, "2026-12-23 10:00:00", "2026-12-25 10:00:00", 0, 1800,
       {48, 0, 0, 1800, 172800}},
      {"30 hours with a cap above: the played minutes come off", true, "2026-12-24 04:00:00",
       "2026-12-25 10:00:00", 150, 2000, {30, 0, 0, 1798, 108000}},
      {"played minutes can make it negative", true, "2026-12-25 10:00:00", "2026-12-25 10:05:00", 600, 1800,
       {0, 5, 0, -5, 300}},
      {"a clock set back counts as no absence", true, "2026-12-25 13:00:00", "2026-12-25 10:00:00", 0, 1800,
       {0, 0, 0, 0, 0}},
      {"across a year end", true, "2026-12-31 23:30:00", "2027-01-01 00:15:00", 0, 1800, {0, 45, 0, 45, 2700}},
      {"not a date", true, "garbage-text", "2026-12-25 10:00:00", 0, 1800, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto g = services_test::Game();
    game::DataCtrl& d = Data();
    d.IsGotTime = c.gotTime;
    d.LoginTime = c.login;
    d.TimeNow = c.now;
    d.CommonData.offlineTimeCountMax = c.cap;
    // GetOfflineTimeCount takes no arguments: the clock strings and the cap come from the data
    // object, the played seconds from this live component, which must therefore exist before the
    // call.
    engine::CreateGameObject("MergeDataCtrl")->AddComponent<game::MergeDataCtrl>()->gamePassedSeconds = c.played;
    EXPECT_EQ(d.GetOfflineTimeCount(), c.want) << c.name;
  }
}

TEST(Meta, CanUnlockCharacterMergeModeWhileAWheelCharacterIsLocked) {
  auto g = services_test::Game();
  game::DataCtrl& d = Data();
  // Rows 1 and 2 have unlockedType 19 and both must be unlocked before the answer turns false. Row
  // 0 has another type; the test never unlocks it, and it does not hold the answer at true.
  d.CharacterLists.resize(3);
  d.CharacterLists[0].secondId = 1;
  d.CharacterLists[0].unlockedType = 1;
  d.CharacterLists[1].secondId = 7;
  d.CharacterLists[1].unlockedType = 19;
  d.CharacterLists[2].secondId = 9;
  d.CharacterLists[2].unlockedType = 19;
  EXPECT_TRUE(d.CanUnlockCharacterMergeMode());
  // The argument is a secondId, not a row index: 7 is row 1. Row 2 is still locked, so the answer
  // stays true.
  d.SetCharacterNewUnlocked(7);
  EXPECT_TRUE(d.CanUnlockCharacterMergeMode());
  d.SetCharacterNewUnlocked(9);
  EXPECT_FALSE(d.CanUnlockCharacterMergeMode());
  d.CharacterLists.clear();
  EXPECT_FALSE(d.CanUnlockCharacterMergeMode());
}

// Digits after the third decimal are cut, not rounded: 1234999 gives 1.234M, not 1.235M. Below
// 1000 the number is printed plain. In the last row the part before the point grows to 12345
// instead of moving on to another suffix. The inputs are strings because the largest do not fit a
// 64-bit integer.
TEST(Meta, BigNumberText) {
  struct Case {
    const char* n;
    const char* text;
  };
  const Case cases[] = {{"0", "0"},           {"999", "999"},         {"1000", "1.000K"},
                        {"1005", "1.005K"},   {"12345", "12.345K"},   {"999999", "999.999K"},
                        {"1005000", "1.005M"}, {"1234999", "1.234M"},
                        {"1000000000000000000000000000", "1.000S"},
                        {"12345000000000000000000000000000", "12345.000S"}};
  for (const Case& c : cases) EXPECT_EQ(game::MergeUtils::ConvertBigIntToString(mpz_class(c.n)), c.text) << c.n;
}

// Three character rows: row i has id i and secondId i + 1.
void MenuCharacters(game::DataCtrl& d) {
  // The secondId is kept one above the row index on purpose, so that code mixing up the two picks
  // a wrong row and fails a check.
  d.CharacterLists.resize(3);
  for (int i = 0; i < 3; ++i) {
    d.CharacterLists[static_cast<size_t>(i)].id = i;
    d.CharacterLists[static_cast<size_t>(i)].secondId = i + 1;
    d.CharacterLists[static_cast<size_t>(i)].motion_bangding = 1;
  }
}

// The menu shows the selected character's model and no other.
TEST(Meta, MenuCharacterModel) {
  auto g = services_test::Game();
  game::DataCtrl& d = Data();
  MenuCharacters(d);
  engine::GameObject* parent = engine::CreateGameObject("charParent");
  // Switched off first, so that finding it on later proves the selection did it.
  parent->SetActive(false);
  auto* utils = engine::CreateGameObject("UtilsCtrl")->AddComponent<game::UtilsCtrl>();
  utils->charParent = parent->transform();
  const char* names[] = {"body_mod_01", "QVR", "body_mod_03"};
  for (const char* n : names) {
    engine::GameObject* m = engine::CreateGameObject(n);
    m->transform()->SetParent(parent->transform());
    // The checks below reach GetChild(3), so every model needs four children.
    for (int c = 0; c < 4; ++c) engine::CreateGameObject("part")->transform()->SetParent(m->transform());
    // A scale that is neither 1 nor the engine's default makes the two rules visible: "QVR" stays
    // at 5, an ordinary model is set back to 1.
    m->transform()->SetLocalScale(engine::Vector3(5, 5, 5));
    utils->charObject.emplace_back(m);
  }
  auto* dots = engine::CreateGameObject("RedDotTips")->AddComponent<game::RedDotTips>();

  utils->ChangeSelectedCharacter(1);
  EXPECT_EQ(d.SelectedCharacter, 1);
  // What is stored is the row's secondId, not its index: row 1 is saved as 2.
  EXPECT_EQ(engine::Prefs::GetInt("selectedCharacterId", -1), 2);
  EXPECT_EQ(dots->selectionRefreshCount, 1);
  EXPECT_TRUE(parent->activeSelf());
  EXPECT_FALSE(utils->charObject[0]->activeSelf());
  EXPECT_TRUE(utils->charObject[1]->activeSelf());
  EXPECT_FALSE(utils->charObject[2]->activeSelf());
  // For this model the root is moved and turned but not scaled, while two of its children get
  // scales of their own.
  engine::Transform* qvr = utils->charObject[1]->transform();
  EXPECT_FLOAT_EQ(qvr->localPosition().z, -1.54f);
  EXPECT_NEAR(qvr->localEulerAngles().y, 180.0f, 0.01f);
  EXPECT_FLOAT_EQ(qvr->localScale().x, 5.0f);  // the special model keeps its own scale
  EXPECT_FLOAT_EQ(qvr->GetChild(1)->localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(qvr->GetChild(3)->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(qvr->GetChild(3)->localPosition().y, 2.81f);

  // Shows a row's model without choosing it: SelectedCharacter is still 1 further down, although
  // row 2 is on display.
  utils->ShowMenuMod(2);
  EXPECT_TRUE(utils->charObject[2]->activeSelf());
  EXPECT_FLOAT_EQ(utils->charObject[2]->transform()->localScale().x, 1.0f);

  // A row outside the list changes nothing.
  utils->ChangeSelectedCharacter(17);
  EXPECT_EQ(d.SelectedCharacter, 1);  // still the last chosen row

  // A model list too short for the character is a warning; a scene without
  // the menu's models (the list not set) is not.
  utils->charObject.pop_back();
  engine::log::StartCapture();
  utils->ShowMenuMod(2);
  EXPECT_TRUE(engine::log::CapturedContains("charObject has no element 2"));
  engine::log::StopCapture();
  utils->charObject.clear();
  engine::log::StartCapture();
  // The choice must go through even with no models to show, and without a line in the log.
  utils->ChangeSelectedCharacter(0);
  EXPECT_EQ(d.SelectedCharacter, 0);
  EXPECT_TRUE(engine::log::CapturedLines().empty());
  engine::log::StopCapture();
}

// The menu's model takes its row's animation controller from the registry,
// element motion_bangding - 1; the models "QVR" and "body_mod_38" keep their own.
TEST(Meta, MenuCharacterModelTakesItsControllerFromTheRegistry) {
  // Three controllers with the same content under different paths; the path is what the final
  // check compares. They are written before the game starts on this folder.
  testsupport::TestAssets assets;
  for (const char* c : {"Anim/Own", "Anim/M1", "Anim/M2"})
    assets.Write(std::string(c) + ".controller.json", R"({"states": [{"name": "Idle"}], "default": "Idle"})");
  testsupport::TestGameOptions o;
  // Without the first scene the test's own registry object is the one that registers as Instance,
  // which the assertion below makes sure of.
  o.loadFirstScene = false;
  o.assetsDir = assets.path();
  testsupport::TestGame g(o);
  game::DataCtrl& d = Data();
  // motion counts from 1: "body_mod_01" has 2 and gets element 1, "Anim/M2", while "body_mod_04"
  // has 1 and gets element 0, "Anim/M1". The two exceptions also carry 1, which would give them
  // "Anim/M1" if their names were not looked at.
  struct Model {
    const char* name;
    int motion;              // the row's motion_bangding
    const char* controller;  // what the model holds once shown
  } models[] = {
      {"body_mod_01", 2, "Anim/M2"},
      {"QVR", 1, "Anim/Own"},
      {"body_mod_38", 1, "Anim/Own"},
      {"body_mod_04", 1, "Anim/M1"},
  };
  auto* registry = engine::CreateGameObject("UIRewads")->AddComponent<game::UIRewads>();
  registry->runtimeAnimatorControllers = {"Anim/M1", "Anim/M2"};
  ASSERT_EQ(game::UIRewads::Instance.get(), registry);
  engine::GameObject* parent = engine::CreateGameObject("charParent");
  auto* utils = engine::CreateGameObject("UtilsCtrl")->AddComponent<game::UtilsCtrl>();
  utils->charParent = parent->transform();
  d.CharacterLists.resize(std::size(models));
  for (size_t i = 0; i < std::size(models); ++i) {
    d.CharacterLists[i].id = static_cast<int>(i);
    d.CharacterLists[i].secondId = static_cast<int>(i) + 1;
    d.CharacterLists[i].motion_bangding = models[i].motion;
    engine::GameObject* m = engine::CreateGameObject(models[i].name);
    m->transform()->SetParent(parent->transform());
    auto* animator = m->AddComponent<engine::Animator>();
    // Every model starts with the same controller, which no registry element names, so a replaced
    // controller can be told from a kept one.
    animator->SetRuntimeAnimatorController(engine::AnimatorController::Load("Anim/Own"));
    ASSERT_TRUE(animator->hasController());
    utils->charObject.emplace_back(m);
  }
  for (size_t i = 0; i < std::size(models); ++i) {
    SCOPED_TRACE(models[i].name);
    utils->ShowMenuMod(static_cast<int>(i));
    EXPECT_TRUE(utils->charObject[i]->activeSelf());
    auto c = utils->charObject[i]->GetComponent<engine::Animator>()->runtimeAnimatorController();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->path, models[i].controller);
  }
}

// When the utilities start, the menu shows the stored character unless one
// is on trial; without the menu's models nothing changes.
TEST(Meta, MenuCharacterWhenTheUtilitiesStart) {
  struct Case {
    const char* name;
    bool models;
    int trialCharId;
    int selectedAfter;  // row index
    bool shown;         // charParent switched on, the row's model the only one on
  };
  // The stored value 3 is the secondId of row 2, so the first case moves the selection from 1 to
  // 2. With a trial id set the stored value is passed over and row 1 stays selected, yet the
  // parent is still switched on and that row's model shown. With an empty model list neither the
  // selection nor the parent is touched.
  const Case cases[] = {
      {"the stored choice", true, -1, 2, true},
      {"a character on trial keeps the selection", true, 2, 1, true},
      {"no menu models: nothing", false, -1, 1, false},
  };
  for (const Case& c : cases) {
    auto g = services_test::Game();
    game::DataCtrl& d = Data();
    MenuCharacters(d);
    d.SelectedCharacter = 1;
    d.TrialCharId = c.trialCharId;
    // Must be in place before the first frame, because the stored choice is read in Start.
    engine::Prefs::SetInt("selectedCharacterId", 3);
    engine::GameObject* parent = engine::CreateGameObject("charParent");
    parent->SetActive(false);
    auto* utils = engine::CreateGameObject("UtilsCtrl")->AddComponent<game::UtilsCtrl>();
    utils->charParent = parent->transform();
    if (c.models) {
      for (const char* n : {"body_mod_01", "body_mod_02", "body_mod_03"}) {
        engine::GameObject* m = engine::CreateGameObject(n);
        m->transform()->SetParent(parent->transform());
        utils->charObject.emplace_back(m);
      }
    }
    g->Step();  // Start
    EXPECT_EQ(d.SelectedCharacter, c.selectedAfter) << c.name;
    EXPECT_EQ(parent->activeSelf(), c.shown) << c.name;
    // Exactly one model may be on, the selected row's. In the case without models the list is
    // empty and the loop checks nothing.
    for (size_t i = 0; i < utils->charObject.size(); ++i)
      EXPECT_EQ(utils->charObject[i]->activeSelf(), static_cast<int>(i) == c.selectedAfter) << c.name << " " << i;
  }
}

}  // namespace
