// The typed layouts of GameDataManager, the older key table and the two small
// singletons beside the data store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/started_world.h"
#include "engine/prefs.h"
#include "game/core/store/AllKeyCtrl.h"
#include "game/core/store/GameData.h"
#include "game/core/store/GameDataManager.h"
#include "game/core/store/UserDataManager.h"

namespace {

using engine::Prefs;
using game::GameDataManager;

// Reads each type before anything is stored, then writes and reads it back. The bool is written
// both ways, because false is also the default and would prove nothing by itself.
TEST(GameDataManager, ScalarRoundTripsAndMissingDefaults) {
  engine::World w(testsupport::QuietWorld());
  EXPECT_EQ(GameDataManager::GetString("s"), "");
  EXPECT_EQ(GameDataManager::GetFloat("f"), 0.0f);
  EXPECT_EQ(GameDataManager::GetInt("i"), 0);
  EXPECT_FALSE(GameDataManager::GetBool("b"));

  GameDataManager::SetString("s", "第一关 1");
  // 0.1 has no exact binary form, so the equality below holds only when the very same float comes
  // back.
  GameDataManager::SetFloat("f", 0.1f);
  // The lowest 32-bit value shows that the sign and the full range survive.
  GameDataManager::SetInt("i", INT32_MIN);
  GameDataManager::SetBool("b", true);
  EXPECT_EQ(Prefs::Store().pendingChanges(), 0u) << "each setter flushes";
  EXPECT_EQ(GameDataManager::GetString("s"), "第一关 1");
  EXPECT_EQ(GameDataManager::GetFloat("f"), 0.1f);
  EXPECT_EQ(GameDataManager::GetInt("i"), INT32_MIN);
  EXPECT_TRUE(GameDataManager::GetBool("b"));
  // A bool is kept as text under the name followed by Bool, so "b" is stored as bBool with the
  // capitalised word True or False.
  EXPECT_EQ(Prefs::GetString("bBool"), "True");
  GameDataManager::SetBool("b", false);
  EXPECT_EQ(Prefs::GetString("bBool"), "False");
  EXPECT_FALSE(GameDataManager::GetBool("b"));
}

// Only the word true counts as true, in any mix of upper and lower case. Nothing is trimmed or
// converted: a leading space, an extra letter and the digit 1 all give false.
TEST(GameDataManager, BoolTextRules) {
  const std::pair<const char*, bool> cases[] = {
      {"True", true},   {"true", true},   {"TRUE", true},   {"tRuE", true}, {"False", false},
      {"FALSE", false}, {"", false},      {"1", false},     {"yes", false}, {" True", false},
      {"Truex", false}, {"真", false},
  };
  engine::World w(testsupport::QuietWorld());
  for (const auto& [text, value] : cases) {
    Prefs::SetString("flagBool", text);
    EXPECT_EQ(GameDataManager::GetBool("flag"), value) << '"' << text << '"';
  }
  // An integer entry under the bool's key reads as false; it is neither converted to true nor
  // treated as an error.
  Prefs::SetInt("flagBool", 1);  // not a text at all
  EXPECT_FALSE(GameDataManager::GetBool("flag"));
}

// A list keeps its count under the name followed by IntList, and item i under that key followed by
// i. For {4, 9} that makes a count of 2, then 4 at index 0 and 9 at index 1.
TEST(GameDataManager, IntListLayoutAndStaleItems) {
  engine::World w(testsupport::QuietWorld());
  EXPECT_TRUE(GameDataManager::GetIntList("CharacterTrialList").empty());

  GameDataManager::SetIntList("CharacterTrialList", {4, 9});
  EXPECT_EQ(Prefs::Store().pendingChanges(), 0u);
  EXPECT_EQ(Prefs::GetInt("CharacterTrialListIntList"), 2);
  EXPECT_EQ(Prefs::GetInt("CharacterTrialListIntList0"), 4);
  EXPECT_EQ(Prefs::GetInt("CharacterTrialListIntList1"), 9);

  GameDataManager::SetIntList("CharacterTrialList", {4, 9, 11});
  // Shrinking rewrites the count and the items it still has. After {4, 9, 11}, storing {5} leaves
  // count 1, item 0 as 5, and the old 9 and 11 at indexes 1 and 2. The getter stops at the count,
  // so code reading the item keys directly must check the count too.
  GameDataManager::SetIntList("CharacterTrialList", {5});
  EXPECT_EQ(Prefs::GetInt("CharacterTrialListIntList1"), 9);  // stale items stay stored...
  EXPECT_EQ(Prefs::GetInt("CharacterTrialListIntList2"), 11);
  EXPECT_EQ(GameDataManager::GetIntList("CharacterTrialList"), std::vector<int>{5});  // ...and are never read

  // An empty list reads back empty, unlike the arrays in the next test.
  GameDataManager::SetIntList("CharacterTrialList", {});
  EXPECT_TRUE(GameDataManager::GetIntList("CharacterTrialList").empty());
}

// Arrays use the list's layout, with the count under the base key and the items numbered from 0,
// and the element type is part of the key. The int, float and string arrays named "a" can
// therefore exist side by side.
TEST(GameDataManager, ArrayRoundTripsStaleItemsAndOneElementDefaults) {
  engine::World w(testsupport::QuietWorld());
  // No count, and a count of 0: one element holding the default.
  EXPECT_EQ(GameDataManager::GetIntArray("a"), std::vector<int>{0});
  EXPECT_EQ(GameDataManager::GetFloatArray("a"), std::vector<float>{0.0f});
  EXPECT_EQ(GameDataManager::GetStringArray("a"), std::vector<std::string>{""});
  GameDataManager::SetIntArray("z", {});
  GameDataManager::SetFloatArray("z", {});
  GameDataManager::SetStringArray("z", {});
  // The default of -1 tells a stored 0 from a missing key: setting an empty array does write its
  // count.
  EXPECT_EQ(Prefs::GetInt("zIntArray", -1), 0);
  // An empty array thus reads the same as one holding a single default value. Callers that must
  // tell the two apart cannot rely on the size of the result.
  EXPECT_EQ(GameDataManager::GetIntArray("z"), std::vector<int>{0});
  EXPECT_EQ(GameDataManager::GetFloatArray("z"), std::vector<float>{0.0f});
  EXPECT_EQ(GameDataManager::GetStringArray("z"), std::vector<std::string>{""});

  GameDataManager::SetIntArray("a", {3, -1, 8});
  GameDataManager::SetFloatArray("a", {0.5f, -2.25f});
  GameDataManager::SetStringArray("a", {"x", "", "关卡"});
  EXPECT_EQ(Prefs::Store().pendingChanges(), 0u);
  // This 3 is the count, which happens to equal the first item; that item is at aIntArray0.
  EXPECT_EQ(Prefs::GetInt("aIntArray"), 3);
  EXPECT_EQ(Prefs::GetInt("aIntArray2"), 8);
  EXPECT_EQ(Prefs::GetFloat("aFloatArray1"), -2.25f);
  EXPECT_EQ(Prefs::GetString("aStringArray2"), "关卡");
  EXPECT_EQ(GameDataManager::GetIntArray("a"), (std::vector<int>{3, -1, 8}));
  EXPECT_EQ(GameDataManager::GetFloatArray("a"), (std::vector<float>{0.5f, -2.25f}));
  EXPECT_EQ(GameDataManager::GetStringArray("a"), (std::vector<std::string>{"x", "", "关卡"}));

  // Going from three items to one lowers the count to 1, and the old text at index 2 stays stored
  // but is not returned.
  GameDataManager::SetIntArray("a", {7});
  GameDataManager::SetStringArray("a", {"y"});
  EXPECT_EQ(GameDataManager::GetIntArray("a"), std::vector<int>{7});
  EXPECT_EQ(GameDataManager::GetStringArray("a"), std::vector<std::string>{"y"});
  EXPECT_EQ(Prefs::GetString("aStringArray2"), "关卡");

  // A stored count with missing items: the items read as their defaults.
  Prefs::SetInt("gIntArray", 2);
  // The count alone sets the length of the result. With a count of 2 and only index 1 stored, the
  // gap at index 0 reads as an empty text and "b" keeps its place.
  Prefs::SetInt("gStringArray", 2);
  Prefs::SetString("gStringArray1", "b");
  EXPECT_EQ(GameDataManager::GetIntArray("g"), (std::vector<int>{0, 0}));
  EXPECT_EQ(GameDataManager::GetStringArray("g"), (std::vector<std::string>{"", "b"}));
}

// Each component has its own float entry, keyed by name, type and axis letter, such as pVector2X.
// The type in the key lets all three kinds share the name "p" without overwriting each other.
TEST(GameDataManager, VectorAndQuaternionLayouts) {
  engine::World w(testsupport::QuietWorld());
  EXPECT_EQ(GameDataManager::GetVector2("p"), engine::Vector2(0, 0));
  EXPECT_EQ(GameDataManager::GetVector3("p"), engine::Vector3(0, 0, 0));
  engine::Quaternion none = GameDataManager::GetQuaternion("p");
  EXPECT_EQ(none.x, 0.0f);
  // A missing quaternion is all zeros, not the identity rotation, whose w is 1. Callers have to
  // allow for that before using it as a rotation.
  EXPECT_EQ(none.w, 0.0f);

  GameDataManager::SetVector2("p", {1.5f, -2});
  GameDataManager::SetVector3("p", {3, 4, 5.25f});
  engine::Quaternion q;
  q.x = 0.1f;
  q.y = 0.2f;
  q.z = 0.3f;
  q.w = 0.9f;
  GameDataManager::SetQuaternion("p", q);
  EXPECT_EQ(Prefs::Store().pendingChanges(), 0u);
  EXPECT_EQ(Prefs::GetFloat("pVector2X"), 1.5f);
  EXPECT_EQ(Prefs::GetFloat("pVector2Y"), -2.0f);
  EXPECT_EQ(Prefs::GetFloat("pVector3Z"), 5.25f);
  EXPECT_EQ(Prefs::GetFloat("pQuaternionX"), 0.1f);
  EXPECT_EQ(Prefs::GetFloat("pQuaternionW"), 0.9f);
  EXPECT_EQ(GameDataManager::GetVector2("p"), engine::Vector2(1.5f, -2));
  EXPECT_EQ(GameDataManager::GetVector3("p"), engine::Vector3(3, 4, 5.25f));
  engine::Quaternion back = GameDataManager::GetQuaternion("p");
  EXPECT_EQ(back.x, 0.1f);
  EXPECT_EQ(back.y, 0.2f);
  EXPECT_EQ(back.z, 0.3f);
  EXPECT_EQ(back.w, 0.9f);

  // Components are read one by one, so losing y leaves x at 3 and z at 5.25 instead of resetting
  // the whole vector.
  Prefs::DeleteKey("pVector3Y");  // a missing component reads 0
  EXPECT_EQ(GameDataManager::GetVector3("p"), engine::Vector3(3, 0, 5.25f));
}

TEST(GameDataManager, GettersNeverWrite) {
  engine::World w(testsupport::QuietWorld());
  GameDataManager::GetBool("k");
  GameDataManager::GetIntList("k");
  GameDataManager::GetIntArray("k");
  GameDataManager::GetStringArray("k");
  GameDataManager::GetQuaternion("k");
  // The defaults are returned without being stored, so asking for an absent key does not make it
  // exist.
  EXPECT_EQ(Prefs::Store().size(), 0u);
}

// Each text repeats its field's name letter for letter, odd spellings such as User_IsFirest_Key
// included. Tidying up a text would separate it from the values already saved under it.
TEST(AllKeyCtrl, EveryKeyIsItsOwnName) {
  using game::AllKeyCtrl;
  // All 52, in declaration order.
  const std::pair<const std::string&, const char*> keys[] = {
      {AllKeyCtrl::User_Level_Key, "User_Level_Key"},
      {AllKeyCtrl::User_IsFirest_Key, "User_IsFirest_Key"},
      {AllKeyCtrl::User_MoneyNum_Key, "User_MoneyNum_Key"},
      {AllKeyCtrl::User_BatteryMoneyNum_Key, "User_BatteryMoneyNum_Key"},
      {AllKeyCtrl::User_BtnEarnNum_Key, "User_BtnEarnNum_Key"},
      {AllKeyCtrl::Finish_LevelNum_Key, "Finish_LevelNum_Key"},
      {AllKeyCtrl::NoFinish_LevelNum_Key, "NoFinish_LevelNum_Key"},
      {AllKeyCtrl::Break_HP_BarrierNum_Key, "Break_HP_BarrierNum_Key"},
      {AllKeyCtrl::Break_BarrierNum_Key, "Break_BarrierNum_Key"},
      {AllKeyCtrl::Break_BoomNum_Key, "Break_BoomNum_Key"},
      {AllKeyCtrl::Unlock_GunNum_Key, "Unlock_GunNum_Key"},
      {AllKeyCtrl::Unlock_ActionNum_Key, "Unlock_ActionNum_Key"},
      {AllKeyCtrl::All_LoginNum_Key, "All_LoginNum_Key"},
      {AllKeyCtrl::Unlock_ManNum_Key, "Unlock_ManNum_Key"},
      {AllKeyCtrl::Finish_Level_ClassNow_Key, "Finish_Level_ClassNow_Key"},
      {AllKeyCtrl::NoFinish_Level_ClassNow_Key, "NoFinish_Level_ClassNow_Key"},
      {AllKeyCtrl::Break_HP_Barrier_ClassNow_Key, "Break_HP_Barrier_ClassNow_Key"},
      {AllKeyCtrl::Break_Barrier_ClassNow_Key, "Break_Barrier_ClassNow_Key"},
      {AllKeyCtrl::Break_Boom_ClassNow_Key, "Break_Boom_ClassNow_Key"},
      {AllKeyCtrl::Unlock_Gun_ClassNow_Key, "Unlock_Gun_ClassNow_Key"},
      {AllKeyCtrl::Unlock_Man_ClassNow_Key, "Unlock_Man_ClassNow_Key"},
      {AllKeyCtrl::Unlock_Action_ClassNow_Key, "Unlock_Action_ClassNow_Key"},
      {AllKeyCtrl::All_Login_ClassNow_Key, "All_Login_ClassNow_Key"},
      {AllKeyCtrl::TaskType_0_Key, "TaskType_0_Key"},
      {AllKeyCtrl::TaskType_1_Key, "TaskType_1_Key"},
      {AllKeyCtrl::TaskType_2_Key, "TaskType_2_Key"},
      {AllKeyCtrl::TaskType_3_Key, "TaskType_3_Key"},
      {AllKeyCtrl::TaskType_4_Key, "TaskType_4_Key"},
      {AllKeyCtrl::TaskType_5_Key, "TaskType_5_Key"},
      {AllKeyCtrl::TaskType_6_Key, "TaskType_6_Key"},
      {AllKeyCtrl::TaskType_7_Key, "TaskType_7_Key"},
      {AllKeyCtrl::TaskType_8_Key, "TaskType_8_Key"},
      {AllKeyCtrl::ManValue_Key, "ManValue_Key"},
      {AllKeyCtrl::GunValue_Key, "GunValue_Key"},
      {AllKeyCtrl::Animator_Key, "Animator_Key"},
      {AllKeyCtrl::ManUnlock_Key, "ManUnlock_Key"},
      {AllKeyCtrl::AnimatorUnlock_Key, "AnimatorUnlock_Key"},
      {AllKeyCtrl::GunUnlock_Key, "GunUnlock_Key"},
      {AllKeyCtrl::IsFirstChose, "IsFirstChose"},
      {AllKeyCtrl::ShowManGet_Key, "ShowManGet_Key"},
      {AllKeyCtrl::ShowAnimatorGet_Key, "ShowAnimatorGet_Key"},
      {AllKeyCtrl::ShowGunGet_Key, "ShowGunGet_Key"},
      {AllKeyCtrl::ManAdc_Key_1, "ManAdc_Key_1"},
      {AllKeyCtrl::ManAdc_Key_2, "ManAdc_Key_2"},
      {AllKeyCtrl::ManAdc_Key_3, "ManAdc_Key_3"},
      {AllKeyCtrl::ManAdc_Key_4, "ManAdc_Key_4"},
      {AllKeyCtrl::ManAdc_Key_5, "ManAdc_Key_5"},
      {AllKeyCtrl::ManAdc_Key_6, "ManAdc_Key_6"},
      {AllKeyCtrl::AnimatorAdc_Key_1, "AnimatorAdc_Key_1"},
      {AllKeyCtrl::AnimatorAdc_Key_2, "AnimatorAdc_Key_2"},
      {AllKeyCtrl::AnimatorAdc_Key_3, "AnimatorAdc_Key_3"},
      {AllKeyCtrl::GunAdc_Key_1, "GunAdc_Key_1"},
  };
  for (const auto& [field, text] : keys) EXPECT_EQ(field, text);
  // Counts the rows of the table above, so a new key needs both a row and a new total here.
  EXPECT_EQ(std::size(keys), 52u);
}

// LevelNum and BatteryCoins are overloaded pairs: without an argument they read, with one they
// write. The test follows one value through the cache, the store and the pending changes.
TEST(UserDataManager, CachesAndPlainSets) {
  engine::World w(testsupport::QuietWorld());
  Prefs::SetInt("User_Level_Key", 4);
  game::UserDataManager& u = game::UserDataManager::Instance();
  EXPECT_EQ(&u, &game::UserDataManager::Instance());
  EXPECT_EQ(u.DebugLevel, 0);
  EXPECT_EQ(u.SceneID, 9);
  EXPECT_EQ(u.LevelNum(), 4);
  // Changes the store behind the manager's back: the store now holds 5 while the manager keeps
  // answering 4. Code that writes this key directly is not seen by a manager that has already read
  // it.
  Prefs::SetInt("User_Level_Key", 5);
  EXPECT_EQ(u.LevelNum(), 4) << "cached after the first read";
  // Clears the changes left by the direct sets above, so that the single pending change counted
  // below is the one made by LevelNum(8).
  ASSERT_TRUE(Prefs::Save());
  u.LevelNum(8);
  // The write updates the cache as well as the store; with the store alone updated, this would
  // still give 4.
  EXPECT_EQ(u.LevelNum(), 8);
  EXPECT_EQ(Prefs::GetInt("User_Level_Key"), 8);
  EXPECT_EQ(Prefs::Store().pendingChanges(), 1u) << "a plain set, no flush";
  EXPECT_EQ(u.BatteryCoins(), 0);  // missing
  u.SaveDataToLocal("User_MoneyNum_Key", 12);
  EXPECT_EQ(u.GetDataFormLocal("User_MoneyNum_Key"), 12);
  EXPECT_EQ(u.GetDataFormLocal("missing"), 0);
}

TEST(UserDataManager, ConstructorReadsTheBatteryCoinsWhenStored) {
  {
    engine::World w(testsupport::QuietWorld());
    Prefs::SetInt("User_BatteryMoneyNum_Key", 33);
    // The first Instance() call builds the manager, whose constructor picks up 33. The 34 stored
    // afterwards comes before the first BatteryCoins() call and is still not seen, which shows
    // that the value was taken at construction.
    game::UserDataManager& u = game::UserDataManager::Instance();
    Prefs::SetInt("User_BatteryMoneyNum_Key", 34);
    EXPECT_EQ(u.BatteryCoins(), 33);
    u.BatteryCoins(40);
    EXPECT_EQ(u.BatteryCoins(), 40);
    EXPECT_EQ(Prefs::GetInt("User_BatteryMoneyNum_Key"), 40);
  }
  // The first world ended with its block, so Instance() has to be fetched again here; the
  // reference u belonged to the earlier world.
  engine::World w(testsupport::QuietWorld());
  EXPECT_EQ(game::UserDataManager::Instance().DebugLevel, 0) << "a fresh world starts a fresh manager";
  EXPECT_EQ(game::GameData::Instance().levelIndex, 1);
}

}  // namespace
