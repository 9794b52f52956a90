// The small widgets: the picture picker and the spin on small fixtures; the
// scene-name caption, the selection entry and the counters' holder on the
// real game.
#include <gtest/gtest.h>

#include <string>

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/world.h"
#include "game/ui/ChoseCarUI.h"
#include "game/ui/GameMessage.h"
#include "game/ui/SceneName.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRotate.h"
#include "game/ui/UISelectItem.h"
#include "tests/engine_ui/ui_test_util.h"
#include "tests/mainview/mainview_fixture.h"

namespace {

using namespace mainview_test;

TEST(ChoseCarUI, TheCursorNeverLeavesThePictures) {
  engine::World world(uitest::Options());
  engine::Canvas* canvas = uitest::MakeCanvas("Canvas");
  engine::GameObject* go = engine::CreateGameObject("Picker");
  // The object stays inactive while its fields are filled, because activation binds the buttons
  // and they must be assigned by then.
  go->SetActive(false);
  auto* picker = go->AddComponent<game::ChoseCarUI>();
  picker->CirCarSprite = uitest::MakeWidget(canvas, "Car", {0, 0}, {300, 300});
  picker->CirCarSprite->sprite = "car_0";
  picker->AllCarSpr = {"car_0", "car_1", "car_2"};
  picker->BtnLeft = uitest::MakeWidget<engine::Button>(canvas, "Left", {-400, 0}, {150, 150});
  picker->BtnRight = uitest::MakeWidget<engine::Button>(canvas, "Right", {400, 0}, {150, 150});
  go->SetActive(true);  // created: the buttons bound
  // A press to the left at index 0 must change neither the index nor the picture.
  picker->BtnLeft->Press();  // at the first picture
  EXPECT_EQ(picker->num, 0);
  EXPECT_EQ(picker->CirCarSprite->sprite.name, "car_0");
  // Four presses over three pictures: the index goes 1, 2, 2, 2.
  for (int i = 0; i < 4; ++i) picker->BtnRight->Press();
  EXPECT_EQ(picker->num, 2) << "the last picture";
  EXPECT_EQ(picker->CirCarSprite->sprite.name, "car_2");
  // One press back must land on 1 at once; had the extra presses been counted past the end, the
  // index would still be 2 or more.
  picker->BtnLeft->Press();
  EXPECT_EQ(picker->num, 1);
  EXPECT_EQ(picker->CirCarSprite->sprite.name, "car_1");
}

TEST(UIRotate, SpinsAboutItsForwardAxis) {
  engine::World world(uitest::Options());
  // This one keeps the default direction; the other is switched to Shun before the first step.
  auto* ni = engine::CreateGameObject("Ni")->AddComponent<game::UIRotate>();
  auto* shun = engine::CreateGameObject("Shun")->AddComponent<game::UIRotate>();
  shun->rotates = game::RotateTypes::Shun;
  for (int i = 0; i < 30; ++i) world.Step();  // half a second
  // 45 degrees in half a second is 90 degrees a second.
  EXPECT_NEAR(ni->transform()->localEulerAngles().z, 45, 0.05f);
  // Shun turns the other way at 120 degrees a second: -60 degrees, which reads as 300 because the
  // angle is reported within 0 to 360.
  EXPECT_NEAR(shun->transform()->localEulerAngles().z, 360 - 60, 0.05f);
  EXPECT_NEAR(ni->transform()->localEulerAngles().x, 0, 1e-3f);
}

// The caption flies to "SceneNamePos" and hands over to the menu; without
// that object the menu comes at once.
TEST(SceneName, FliesToItsPlaceThenShowsTheMenu) {
  Launch run;
  ASSERT_TRUE(run.ok);
  game::UIManager* board = run.board();
  engine::GameObject* holder = engine::CreateGameObject("SceneNameParent");
  holder->transform()->SetParent(engine::Find("Canvas/UIMenu")->transform(), false);
  // The board needs to know the holder, since the end of the flight hides it and shows the menu.
  board->SceneNameParent = holder;
  engine::GameObject* caption = engine::CreateGameObject("Caption");
  caption->transform()->SetParent(holder->transform(), false);
  caption->transform()->SetPosition({540, 400, 0});
  auto* animator = caption->AddComponent<engine::Animator>();
  auto* name = caption->AddComponent<game::SceneName>();
  // The target is already found when the component is added, before any flight is asked for.
  ASSERT_EQ(name->SceneNamePos.get(), engine::Find("SceneNamePos"));
  // The menu is hidden first, so finding it active later proves that the flight showed it.
  board->MenuUI->SetActive(false);
  name->SceneNameFly();
  // The animator is switched off as soon as the flight starts, so it cannot drive the caption's
  // transform against it.
  EXPECT_FALSE(animator->enabled());
  // Partway through, the caption has shrunk to 0.4 but the menu must still wait.
  run.Seconds(0.35f);
  EXPECT_NEAR(caption->transform()->localScale().x, 0.4f, 1e-4f);
  EXPECT_FALSE(board->MenuUI->activeSelf());
  // By 0.75 s in total the caption has arrived and the menu has taken over.
  run.Seconds(0.4f);
  const engine::Vector3 place = name->SceneNamePos->transform()->position();
  EXPECT_NEAR(caption->transform()->position().x, place.x, 0.01f);
  EXPECT_NEAR(caption->transform()->position().y, place.y, 0.01f);
  EXPECT_TRUE(board->MenuUI->activeSelf());
  EXPECT_FALSE(holder->activeSelf());

  // Without its place.
  board->MenuUI->SetActive(false);
  // The first flight left the holder hidden, so it is shown again to make the second hiding
  // visible.
  holder->SetActive(true);
  // The place is deactivated before the new component is added, because the lookup happens then
  // and passes over an inactive object.
  name->SceneNamePos->SetActive(false);
  auto* lost = engine::CreateGameObject("Lost")->AddComponent<game::SceneName>();
  EXPECT_EQ(lost->SceneNamePos.get(), nullptr);
  lost->SceneNameFly();
  // No time passes between the call and this check: the handover happens within SceneNameFly
  // itself.
  EXPECT_TRUE(board->MenuUI->activeSelf());
  EXPECT_FALSE(holder->activeSelf());
  // Exactly one line for both flights, so the first, which had its place, logged nothing.
  EXPECT_EQ(Launch::LogLines("no \"SceneNamePos\" to fly to"), 1);
}

TEST(UISelectItem, CaptionsNumbersAndTheUpgradeHint) {
  Launch run;
  ASSERT_TRUE(run.ok);
  engine::Component* canvas = engine::Find("Canvas/AllUIspecial")->transform();
  engine::GameObject* go = engine::CreateGameObject("Entry");
  // Kept inactive until both texts are assigned; the captions are filled in on activation.
  go->SetActive(false);
  auto* item = go->AddComponent<game::UISelectItem>();
  item->commingSoon = uitest::MakeWidget<engine::Text>(canvas, "Soon", {0, 0}, {100, 40});
  item->tring = uitest::MakeWidget<engine::Text>(canvas, "Trying", {0, 0}, {100, 40});
  go->SetActive(true);
  const game::Localization& l = run.data().LocalizationData;
  EXPECT_EQ(item->commingSoon->text, l.comingSoon);
  EXPECT_EQ(item->tring->text, l.trying);
  // Two different numbers, so that swapped arguments or getters would show.
  item->SetData(3, 7);
  EXPECT_EQ(item->GetIdx(), 3);
  EXPECT_EQ(item->GetChildId(), 7);
  item->UpgradeTip();
  // The hint is compared with fixed text, not with an entry of the localization data.
  EXPECT_EQ(TextAt(kToast), "点击界面下方按钮强化角色!");
}

// The holder of the task counters comes with the loading scene and survives
// into the game scene; a second one removes itself.
TEST(GameMessage, TheFirstKeepsTheInstanceASecondRemovesItself) {
  Launch run;
  ASSERT_TRUE(run.ok);
  // The instance is already there after the launch; the test creates only the second holder.
  game::GameMessage* first = game::GameMessage::_instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name, "GameMessage");
  EXPECT_EQ(first->Finish_LevelNum, 0);
  engine::GameObject* other = engine::CreateGameObject("GameMessage2");
  other->AddComponent<game::GameMessage>();
  // The removal is checked after two frames rather than straight after the component is added.
  run.Frames(2);
  EXPECT_EQ(game::GameMessage::_instance.get(), first);
  // The second component must be gone while the static instance still points to the first, so the
  // counters are not replaced.
  EXPECT_EQ(other->GetComponent<game::GameMessage>(), nullptr);
  EXPECT_NE(engine::Find("GameMessage2"), nullptr) << "only the component goes";
  EXPECT_EQ(Launch::LogLines("a second holder of the task counters removes itself"), 1);
}

}  // namespace
