// The legacy components beside the utilities.
#include <gtest/gtest.h>

#include "engine/prefs.h"
#include "engine/ui_widgets.h"
#include "game/core/store/AllKeyCtrl.h"
#include "game/core/services/LiaoJiTest.h"
#include "game/core/services/OnLineCtrl.h"
#include "game/core/services/testtest.h"
#include "game/ui/UserUIManager.h"
#include "services_fixture.h"

namespace {

// A behaviour to run the legacy routine on (nothing in the game starts it).
class Runner : public engine::Behaviour {};

// The shown amount only decides whether anything happens; the ten is added to the stored amount.
// With 500 shown and 40 stored, 500 is below 1000, so both become 40 + 10 = 50, not 510. With 1000
// shown nothing changes, whatever is stored.
TEST(Legacy, OnlineEarningsRiseByTenBelowAThousand) {
  struct Case {
    int shown, stored, after;
  };
  const Case cases[] = {{0, 0, 10}, {500, 40, 50}, {999, 990, 1000}, {1000, 0, 1000}, {1500, 7, 1500}};
  for (const Case& c : cases) {
    auto g = services_test::Game();
    engine::GameObject* go = engine::CreateGameObject("UserUIManager");
    auto* panel = go->AddComponent<game::UserUIManager>();
    panel->OnLineMoneyNum = c.shown;
    panel->BtnEarnText = engine::CreateGameObject("BtnEarnText")->AddComponent<engine::Text>();
    engine::Prefs::SetInt(game::AllKeyCtrl::User_BtnEarnNum_Key, c.stored);
    auto* runner = go->AddComponent<Runner>();
    // The routine does its adding inside StartRoutine: the checks below see the result before any
    // frame has run.
    engine::RoutineHandle h = runner->StartRoutine("AddMony", game::OnLineCtrl::_instance().AddMony());
    EXPECT_EQ(panel->OnLineMoneyNum, c.after) << c.shown;
    if (c.shown < 1000) {
      EXPECT_EQ(panel->BtnEarnText->text, std::to_string(c.after));
      EXPECT_EQ(engine::Prefs::GetInt(game::AllKeyCtrl::User_BtnEarnNum_Key), c.after);
    }
    // Runs long enough for a repeated payment to show up as another ten in the stored amount.
    g->RunSeconds(5.1f);  // the panel's first frame shows what is stored
    EXPECT_EQ(engine::Prefs::GetInt(game::AllKeyCtrl::User_BtnEarnNum_Key), c.shown < 1000 ? c.after : c.stored)
        << "runs once";
    (void)h;
  }
}

TEST(Legacy, TheWandererDriftsInsideItsBoxAtItsSpeed) {
  auto g = services_test::Game();
  engine::GameObject* go = engine::CreateGameObject("testtest");
  engine::GameObject* fz = engine::CreateGameObject("FZ");
  fz->transform()->SetParent(go->transform());
  auto* w = go->AddComponent<game::testtest>();
  w->FZ = fz;
  for (int frame = 0; frame < 600; ++frame) {
    const engine::Vector3 before = fz->transform()->localPosition();
    g->Step();
    const engine::Vector3 now = fz->transform()->localPosition();
    // A frame lasts 1/60 s, so one step may cover at most speed / 60; the small extra absorbs
    // float rounding.
    EXPECT_LE(engine::Distance(before, now), w->speed / 60.0f + 1e-4f);
    EXPECT_GE(w->RandomPos.x, w->LeftPos);
    EXPECT_LE(w->RandomPos.x, w->RightPos);
    EXPECT_GE(w->RandomPos.y, w->DownPos);
    EXPECT_LE(w->RandomPos.y, w->UpPos);
    EXPECT_FLOAT_EQ(w->RandomPos.z, 0);
  }
  // The square is above zero for a drift to either side, so this only asks that the object has
  // left x = 0.
  EXPECT_GT(fz->transform()->localPosition().x * fz->transform()->localPosition().x, 0.0f);
  auto* l = engine::CreateGameObject("LiaoJiTest")->AddComponent<game::LiaoJiTest>();
  l->AllMan.emplace_back(fz);
  l->AddParent();  // walks the list, changes nothing
  EXPECT_EQ(fz->transform()->parent(), go->transform());
}

}  // namespace
