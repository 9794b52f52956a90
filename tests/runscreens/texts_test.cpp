// The panel texts, the toast and the win title on the real game scene.
#include <gtest/gtest.h>

#include "engine/transform.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/InitData.h"
#include "game/ui/Msg.h"
#include "game/ui/UILevelInfo.h"
#include "game/ui/UILanguage.h"
#include "game/ui/WinTitleAni.h"
#include "tests/runscreens/screens_fixture.h"

namespace {

using screens_test::ScreenRun;

// Expected texts come from the loaded record, not from literals here, so the wording can change
// without breaking the test. What is fixed is which record field each label shows.
TEST(PanelTexts, TheLabelsComeFromTheLocalizationRecord) {
  ScreenRun r(1);
  ASSERT_TRUE(r.ok);
  const game::Localization& t = r.data().LocalizationData;
  const game::UILanguage* ui = game::UILanguage::_instance;
  ASSERT_TRUE(ui);
  // Both members are references into the UILanguage object and the record, so each pair reads the
  // live values. The two play-again labels, AgainGame and DieAgainGame, share one text.
  const struct {
    const engine::Ref<engine::Text>& label;
    const std::string& text;
  } cases[] = {{ui->revive, t.revive},           {ui->nothanks, t.nothanks},   {ui->levelFailed, t.levelFailed},
               {ui->AgainGame, t.againGame},     {ui->DieAgainGame, t.againGame}, {ui->MoneyYouGetMoney, t.collect},
               {ui->IsGoOn, t.ISGoOn},           {ui->NomalVLosetext, t.NomalLVLosetext},
               {ui->MaxScore, t.bestScore},      {ui->currentScore, t.score}};
  for (const auto& c : cases) {
    ASSERT_TRUE(c.label);
    // Without this, an empty record and an unfilled label would count as a match.
    EXPECT_FALSE(c.text.empty());
    EXPECT_EQ(c.label->text, c.text);
  }
  // The text alone cannot tell which object the field is bound to; the parent's name does.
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
  // Sent while the first message is still at full scale. The checks below run before another
  // frame, so ShowMsg itself must reset the scale and swap the text.
  msg->ShowMsg("第二条", false);
  EXPECT_EQ(t->localScale().x, 0) << "from scale zero again";
  EXPECT_EQ(msg->msgText->text, "第二条");
  r.Seconds(0.4f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1);
  r.Seconds(2);
  EXPECT_EQ(t->localScale().x, 0) << "and away";
  // The delayed clip grows later.
  msg->ShowMsg("获得金币关机会！失败会失去这次机会，不要错失机会噢！", true);
  // An undelayed message is at full scale by now. This one is still at zero at 0.4 s and full at
  // 1.0 s, so its delay and growth must both fit in that second.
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
    // Set before the panel is activated, so the title already has its type when its animation
    // runs.
    ani->CurrentType = type;
    r.board()->GameSuccess->SetActive(true);
    r.Frames(2);
    // Two frames in, the pop is still under way and the diamonds must not show yet.
    EXPECT_LT(title->transform()->localScale().x, 1);
    EXPECT_FALSE(ani->NomailLv->activeSelf());
    r.Seconds(0.75f);
    // The whole vector is compared: the pop ends with a z scale of 0, not 1.
    EXPECT_EQ(title->transform()->localScale(), engine::Vector3(1, 1, 0));
    EXPECT_EQ(ani->NomailLv->activeSelf(), type == game::WinTitleType::Nomrol);
    EXPECT_EQ(ani->BossLv->activeSelf(), type == game::WinTitleType::Boss);
  }
}

// The strip from each stored level: a slot per level with its number or its
// marker, and the end marker naming the next boss level, or the next coin
// level when a boss is on the strip ("第0关" when there is none).
TEST(LevelStrip, MarksTheNextLevelsAndNamesTheNextBossOrCoinLevel) {
  // Level n is types[n - 1], since level numbers start at 1. The list is filled from a separate
  // launch, which ends with its block before the launches under test begin.
  std::vector<int> types;
  {
    ScreenRun probe(1);
    ASSERT_TRUE(probe.ok);
    for (const auto& row : game::InitData::stageData->StageList) types.push_back(row.type);
  }
  const int count = static_cast<int>(types.size());
  // Takes a zero-based index but returns a level number. Called with level L, it starts at
  // types[L], which is level L + 1, so the current level is never named. For L = 3, a match at
  // types[3] gives "4".
  auto next = [&](int from, int type) {
    for (int i = from; i < count; ++i)
      if (types[static_cast<size_t>(i)] == type) return std::to_string(i + 1);
    return std::string("0");
  };
  // A strip without a boss, one with a boss, and one at the end of the list.
  int plain = 0, withBoss = 0;
  // Keeps the first start level of each kind and stops when both are found. The bound L + 4 <=
  // count holds all five slots inside the list.
  for (int L = 1; L + 4 <= count && (!plain || !withBoss); ++L) {
    bool boss = false;
    for (int i = 0; i < 5; ++i) boss = boss || types[static_cast<size_t>(L - 1 + i)] == 4;
    (boss ? withBoss : plain) = (boss ? withBoss : plain) ? (boss ? withBoss : plain) : L;
  }
  // Zero means the level list has no such strip, and the cases below could not be built.
  ASSERT_GT(plain, 0);
  ASSERT_GT(withBoss, 0);
  // Starting at count - 2, the last two slots lie past the list. With 50 levels the strip would
  // show 48 to 52.
  for (const int L : {plain, withBoss, count - 2}) {
    SCOPED_TRACE(L);
    ScreenRun r(1, {{"currentLevel", L}});
    ASSERT_TRUE(r.ok);
    engine::Transform* strip = r.board()->MenuUI->transform()->Find("LevelStrip");
    ASSERT_TRUE(strip);
    auto* info = strip->gameObject()->GetComponent<game::UILevelInfo>();
    bool boss = false;
    for (int i = 0; i < 5; ++i) {
      const int n = L + i;
      // Past the end the type is 0, so neither marker check below applies, but the slot must still
      // carry its number.
      const int type = n <= count ? types[static_cast<size_t>(n - 1)] : 0;
      boss = boss || type == 4;
      engine::GameObject* number = info->normalLevels[static_cast<size_t>(i)]->transform()->GetChild(0)->gameObject();
      EXPECT_EQ(number->GetComponent<engine::Text>()->text, std::to_string(n));
      if (type == 1) EXPECT_FALSE(info->specialLevels[static_cast<size_t>(i)]->activeSelf()) << n;
      if (type >= 2 && type <= 4) {
        EXPECT_FALSE(number->activeSelf()) << n;
        EXPECT_TRUE(info->specialLevels[static_cast<size_t>(i)]->activeSelf()) << n;
      }
    }
    // The search starts just after L, so a coin level named here may itself be on the strip. A
    // boss level named here lies beyond it, because that branch is taken when the strip has none.
    const std::string named = "第" + (boss ? next(L, 2) : next(L, 4)) + "关";
    engine::GameObject* end = info->specialLevels.back().get();
    EXPECT_TRUE(end->activeSelf());
    EXPECT_EQ(end->transform()->GetChild(2)->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, named);
    const game::Localization& t = r.data().LocalizationData;
    EXPECT_EQ(info->specialDesc.back()->text, boss ? t.coins : t.boss);
    EXPECT_EQ(game::UILevelInfo::GetNextBossLevelID(count), "0") << "none after the last level";
    EXPECT_EQ(game::UILevelInfo::GetNextCoinLevelID(count), "0");
  }
}

}  // namespace
