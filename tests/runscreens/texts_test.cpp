// The panel texts, the toast and the win title on the real game scene.
#include <gtest/gtest.h>

#include "engine/transform.h"
#include "game/core/store/DataCtrl.h"
#include "game/ui/Msg.h"
#include "game/ui/UILanguage.h"
#include "game/ui/WinTitleAni.h"
#include "tests/runscreens/screens_fixture.h"

namespace {

using screens_test::ScreenRun;

TEST(PanelTexts, TheLabelsComeFromTheLocalizationRecord) {
  ScreenRun r(1);
  ASSERT_TRUE(r.ok);
  const game::Localization& t = r.data().LocalizationData;
  const game::UILanguage* ui = game::UILanguage::_instance;
  ASSERT_TRUE(ui);
  const struct {
    const engine::Ref<engine::Text>& label;
    const std::string& text;
  } cases[] = {{ui->revive, t.revive},           {ui->nothanks, t.nothanks},   {ui->levelFailed, t.levelFailed},
               {ui->AgainGame, t.againGame},     {ui->DieAgainGame, t.againGame}, {ui->MoneyYouGetMoney, t.collect},
               {ui->IsGoOn, t.ISGoOn},           {ui->NomalVLosetext, t.NomalLVLosetext},
               {ui->MaxScore, t.bestScore},      {ui->currentScore, t.score}};
  for (const auto& c : cases) {
    ASSERT_TRUE(c.label);
    EXPECT_FALSE(c.text.empty());
    EXPECT_EQ(c.label->text, c.text);
  }
  EXPECT_EQ(ui->nothanks->gameObject()->transform()->parent()->gameObject()->name, "BtnNoThank");
}

TEST(Toast, ScalesInAndOutAndANewMessageStartsAgain) {
  ScreenRun r(1);
  ASSERT_TRUE(r.ok);
  game::Msg* msg = game::Msg::Instance();
  ASSERT_TRUE(msg);
  engine::Transform* t = msg->transform();
  EXPECT_EQ(t->localScale().x, 0) << "hidden until a message comes";
  msg->ShowMsg("第一条", false);
  EXPECT_EQ(msg->msgText->text, "第一条");
  r.Seconds(0.4f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1);
  msg->ShowMsg("第二条", false);
  EXPECT_EQ(t->localScale().x, 0) << "from scale zero again";
  EXPECT_EQ(msg->msgText->text, "第二条");
  r.Seconds(0.4f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1);
  r.Seconds(2);
  EXPECT_EQ(t->localScale().x, 0) << "and away";
  // The delayed clip grows later.
  msg->ShowMsg("获得金币关机会！失败会失去这次机会，不要错失机会噢！", true);
  r.Seconds(0.4f);
  EXPECT_EQ(t->localScale().x, 0);
  r.Seconds(0.6f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1);
}

TEST(WinTitle, PopsThenRevealsTheWinsDiamonds) {
  for (const auto type : {game::WinTitleType::Nomrol, game::WinTitleType::Boss}) {
    ScreenRun r(1);
    ASSERT_TRUE(r.ok);
    engine::Transform* found = r.board()->GameSuccess->transform()->Find("WinTitle");
    ASSERT_TRUE(found);
    engine::GameObject* title = found->gameObject();
    auto* ani = title->GetComponent<game::WinTitleAni>();
    ani->CurrentType = type;
    r.board()->GameSuccess->SetActive(true);
    r.Frames(2);
    EXPECT_LT(title->transform()->localScale().x, 1);
    EXPECT_FALSE(ani->NomailLv->activeSelf());
    r.Seconds(0.75f);
    EXPECT_EQ(title->transform()->localScale(), engine::Vector3(1, 1, 0));
    EXPECT_EQ(ani->NomailLv->activeSelf(), type == game::WinTitleType::Nomrol);
    EXPECT_EQ(ani->BossLv->activeSelf(), type == game::WinTitleType::Boss);
  }
}

}  // namespace
