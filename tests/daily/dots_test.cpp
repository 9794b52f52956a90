// The dots the shop and the weapon list show, on stored states: the shop's
// groups by unlock kind, the random buy and its discount, the new local day
// until the shop's achievement tab clears it, the weapon list's new weapon;
// and that the start and RefreshAllDots leave the daily panel's dots alone.
#include <gtest/gtest.h>

#include <set>

#include "game/meta/UICharacterList.h"
#include "tests/daily/daily_fixture.h"

namespace daily_test {
namespace {

// The device day of Launch, stored as the day the shop's daily dot was cleared.
const StoredTexts kClearedToday = {{"CharacterTipsDatetime", "2026-12-25 00:00:00"}};

// Checks each dot's own active flag, not its visibility on screen, so a dot counts as lit even
// while the screen that holds it is closed. Returning the whole set lets one comparison catch both
// a missing dot and one lit by mistake.
std::set<std::string> Lit() {
  game::RedDotTips& d = Dots();
  // The strings are the names that the expected sets below use. A dot left out of this table could
  // light in some state without any case noticing.
  const std::pair<const char*, const engine::Ref<engine::GameObject>*> dots[] = {
      {"selectionTips", &d.selectionTips},         {"selectionStoneTips", &d.selectionStoneTips},
      {"selectionAchiTips", &d.selectionAchiTips}, {"selectionWheelTips", &d.selectionWheelTips},
      {"selectionDailyTips", &d.selectionDailyTips}, {"selectionBuyTips", &d.selectionBuyTips},
      {"selectionDiscountTips", &d.selectionDiscountTips}, {"selectionAmmoTips", &d.selectionAmmoTips}};
  std::set<std::string> lit;
  for (const auto& [name, dot] : dots) {
    EXPECT_TRUE(*dot) << name << " is not in the scene";
    if (*dot && (*dot)->activeSelf()) lit.insert(name);
  }
  return lit;
}

TEST(Dots, TheShopsAndTheWeaponListsDotsOverStoredStates) {
  using S = std::set<std::string>;
  // With clearedToday false no CharacterTipsDatetime is stored, so the launch counts as a new
  // local day and lights the day's dots on top of whatever `stored` lights. The other cases set it
  // to keep those two dots out of their result.
  struct Case {
    const char* name;
    Stored stored;
    bool clearedToday;
    S lit;
  };
  // The price cases sit on the boundary: 150 stones are enough while no discount buy is stored,
  // and after one the price is 300, so 300 lights the buy dot and 299 does not. With 999 stones
  // and characters 3 and 12 owned and looked at, money is not the obstacle, so darkness there
  // comes from having nothing to buy. selectionTips accompanies every other shop dot but not the
  // weapon list's.
  const Case cases[] = {
      {"nothing new", {}, true, {}},
      {"a new local day", {}, false, {"selectionTips", "selectionAchiTips"}},
      {"stones for the random buy, none bought yet", {{"stonesAmountMerge", 150}}, true,
       {"selectionTips", "selectionStoneTips", "selectionBuyTips", "selectionDiscountTips"}},
      {"the discount used: the full price", {{"stonesAmountMerge", 300}, {"CharacterDiscountBuyTimes", 1}}, true,
       {"selectionTips", "selectionStoneTips", "selectionBuyTips"}},
      {"short of the full price", {{"stonesAmountMerge", 299}, {"CharacterDiscountBuyTimes", 1}}, true, {}},
      {"nothing left to buy at random", {{"stonesAmountMerge", 999}, {"characterStateNew3", 1},
                                         {"charSelectedDone3", 1}, {"characterStateNew12", 1},
                                         {"charSelectedDone12", 1}}, true, {}},
      {"a new stone character", {{"characterStateNew3", 1}}, true, {"selectionTips", "selectionStoneTips"}},
      {"a new achievement character", {{"characterStateNew4", 1}}, true, {"selectionTips", "selectionAchiTips"}},
      {"a new wheel character", {{"characterStateNew11", 1}}, true, {"selectionTips", "selectionWheelTips"}},
      {"a new sign-in character", {{"characterStateNew2", 1}}, true, {"selectionTips", "selectionDailyTips"}},
      {"the sign-in character looked at", {{"characterStateNew2", 1}, {"charSelectedDone2", 1}}, true, {}},
      {"a new weapon", {{"ammoState102", 1}}, true, {"selectionAmmoTips"}},
      {"the new weapon looked at", {{"ammoState102", 1}, {"AMMOSelectedDone102", 1}}, true, {}},
  };
  for (const Case& c : cases) {
    // Each case gets its own launch, because the dots are worked out from the values stored before
    // the game starts.
    Launch run(Returning(c.stored), {}, Registered(c.clearedToday ? kClearedToday : StoredTexts{}));
    ASSERT_TRUE(run.ok) << c.name;
    EXPECT_EQ(Lit(), c.lit) << c.name;
  }
}

// No cleared day is stored, so both dots of the new day are lit first; without that check an empty
// set at the end would prove nothing.
TEST(Dots, TheShopsAchievementTabClearsTheNewDaysDots) {
  Launch run(Returning(), {}, Registered());
  ASSERT_TRUE(run.ok);
  EXPECT_EQ(Lit(), (std::set<std::string>{"selectionTips", "selectionAchiTips"}));
  game::UICharacterList& shop = On<game::UICharacterList>("Canvas/UIMenu/UICharacterList");
  shop.OnBtnList();
  run.Frames(2);
  // Opening the list alone is not what is tested: the dots are read after type 1, the achievement
  // tab, has been selected.
  shop.OnBtnType(1);
  run.Frames(1);
  EXPECT_EQ(Lit(), std::set<std::string>{});
}

// The stored 20 lights the task dot, then the counter is zeroed in memory so that a refresh of the
// daily panel would have to turn the dot off. RefreshAllDots leaves it lit, and RefreshDailyTips
// then clears it, which shows that the zero was there to be seen and that only the second call
// looks at it.
TEST(Dots, TheStartAndRefreshAllDotsLeaveTheDailyPanelsDots) {
  Launch run(Returning({{"dayCostStone", 20}}), {}, Registered({{"localLastLoginTime", "2026-12-25 00:00:00"}}));
  ASSERT_TRUE(run.ok);
  game::RedDotTips& dots = Dots();
  ASSERT_TRUE(dots.taskViewdailyTaskTips->activeSelf());  // the menu's refresh lit it
  run.data().DayCostStoneNums = 0;
  dots.RefreshAllDots();
  EXPECT_TRUE(dots.taskViewdailyTaskTips->activeSelf());
  EXPECT_TRUE(dots.dailyTips->activeSelf());
  dots.RefreshDailyTips(false);
  EXPECT_FALSE(dots.taskViewdailyTaskTips->activeSelf());
}

}  // namespace
}  // namespace daily_test
