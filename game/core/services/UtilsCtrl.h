#pragma once
// The game scene's shared operations: coins, stones and revive hearts with
// optional storing and money-bar refresh, the day's task counters, the menu's
// character, localized texts with placeholders, number and time formatting,
// skill names, scene preloads, the run timer and the menu wheel's five spin
// slots with their 4-hour window.
//
// To store, below, is WriteUserLocalIntData / WriteUserLocalStringData (set
// and flush); a plain set writes the key without a flush.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "game/core/rules/DailyTaskType.h"
#include "game/meta/DropData.h"

namespace game {

// The build indexes of the scenes (assets/scenes/build.json). The menu, the
// normal run and the dark mode share the game scene.
enum class SceneID : int { Loading = 1, Main = 2, Normal = 2, Dark = 2 };

class UtilsCtrl : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> dropObject;   // the reward pop-up
  engine::Ref<engine::GameObject> chestObject;
  engine::Ref<engine::Transform> charParent;   // parent of the menu's character models
  std::vector<engine::Ref<engine::GameObject>> charObject;  // element = character secondId - 1
  engine::Ref<engine::GameObject> moneyObject;  // the money bar (UIMoney)
  engine::Ref<engine::GameObject> coinsParticle;
  engine::Ref<engine::GameObject> trialObj;
  engine::Ref<engine::GameObject> uiMenuObj;
  engine::Ref<engine::GameObject> offlineObj;
  std::string DateNow;

  // The live component; the last one created wins.
  static engine::Instance<UtilsCtrl> Instance;

  // Held-back preloads: of the loading scene, and of the game scene (Main,
  // Normal and Dark name that one scene, so they share the one load `Main`).
  engine::AsyncLoad Loading, Main;
  std::chrono::system_clock::time_point GameStartTime{};  // device local time
  bool isRecord = false;

  template <class V> void Fields(V& v) {
    v("dropObject", dropObject);
    v("chestObject", chestObject);
    v("charParent", charParent);
    v("charObject", charObject);
    v("moneyObject", moneyObject);
    v("coinsParticle", coinsParticle);
    v("trialObj", trialObj);
    v("uiMenuObj", uiMenuObj);
    v("offlineObj", offlineObj);
    v("DateNow", DateNow);
  }

  void Awake() override { Instance = this; }
  void Start() override;

  // --- currencies -------------------------------------------------------
  // CoinsAmount += amount (no lower bound); stored as decimal text under
  // "coinsAmountMerge" when asked; the money bar's coin label refreshed when asked.
  void AddCoins(const mpz_class& amount, bool isWriteToLocal, bool isRefreshUI);
  // A spend first raises the day's CostStone counter by its size. 32-bit:
  // a sum past the int range saturates at its end, with a warning.
  void AddStones(int amount, bool isWriteToLocal, bool isRefreshUI);
  // a + b within the 32-bit range; a sum past it saturates, with a warning naming `what`.
  static int SaturatingAdd(int a, int64_t b, const char* what);
  void AddLife(int amount, bool isWriteToLocal, bool isRefreshUI);
  void ShowCoinsParticle();

  // --- the reward funnel (UtilsCtrl.cpp, "the reward pop-up") ---
  // Opens the reward pop-up (the UIDrops on dropObject) with `list`, equal
  // drops merged: the first of equals stays, the order is kept. An empty list
  // opens nothing; a list that arrives while drops are on show joins their
  // queue. `isChest` has no effect.
  void ShowDrop(const std::vector<DropData>& list, bool isChest = false);
  // The menu's pop-up chain goes on: the characters whose unlock condition
  // is met now arrive through the pop-up; when there are none, the menu
  // leaves its offline state and the trial offer is asked.
  void CheckDropList();
  void ShowTrial();           // ShowTrail of the UITrial on trialObj
  void ShowChest(int score);  // ShowChest of the UIChest on chestObject
  // --- end reward funnel ---

  // Adds `nums` to one of the day's counters of the data store and writes it
  // with a plain set (no flush). Needs no component: it only touches the data
  // store, so it also works before the game scene is loaded.
  static void AddDailyTaskTime(DailyTaskType type, int nums);

  // --- the menu's character ---------------------------------------------
  void ChangeSelectedCharacter(int selectedId);  // a row index of the character list
  void ShowMenuMod(int selectedCharacter);       // a row index

  // --- texts --------------------------------------------------------------
  static std::string GetSkillName(int skillID);
  // Every "@" becomes the first value, then every "#" the second, then every
  // "*" the third, each pass over the whole text.
  static std::string GetLocalizeData(std::string_view text, int a);
  static std::string GetLocalizeData(std::string_view text, int a, int b);
  static std::string GetLocalizeData(std::string_view text, int a, int b, int c);
  static std::string GetLocalizeData(std::string_view text, float a);
  static std::string GetLocalizeData(std::string_view text, float a, float b);
  static std::string GetLocalizeData(std::string_view text, float a, float b, float c);
  static std::string GetLocalizeData(std::string_view text, std::string_view a);
  static std::string GetLocalizeData(std::string_view text, std::string_view a, std::string_view b);
  static std::string GetLocalizeData(std::string_view text, std::string_view a, std::string_view b,
                                     std::string_view c);
  static std::string GetLocalizeData(std::string_view text, const char* a) {
    return GetLocalizeData(text, std::string_view(a));
  }

  // --- formatting -----------------------------------------------------------
  // Ties round in decimal, away from zero (1005 -> 1.01k).
  static std::string FormatNum(int num);       // 999, 1.23k, 9.99k, 10.00k (9995), 12.3k
  static std::string FormatNumber(int num);    // 999, 1K, 1.5K, 1.01K (1005)
  static std::string FormatTime(int seconds);  // hh:mm:ss, "--:--:--" for <= 0
  static std::string FormatTimeWithMillisecond(float seconds);  // hh:mm:ss.cc
  static std::string FormatTimeNoHour(int seconds);  // mm:ss, "--:--" for <= 0
  // "r.g.b" in 0..255 to three fractions; a malformed text gives 0, 0, 0 and a warning.
  static void SplitSceneCamera_FogColor(const std::string& Parameter, float& R, float& G, float& B);

  // --- scenes -----------------------------------------------------------
  // Starts a held-back load of the scene; ids of no scene above are warned and ignored.
  void PreLoadScene(SceneID id);
  // Lets the held-back load of the scene activate (a warning when none was started).
  void ChangeScene(SceneID id);

  // --- run timer ----------------------------------------------------------
  void RecordGameTimeStart();
  int RecordGameTimeEnd();

  // --- the menu wheel's spin slots ----------------------------------------
  static std::string GetLastNotExpiredMainViewOpenDialTime();
  static void AutoCheckMainViewDialRotateAmountUnlock();
  static void AddMainViewDialRotateAmount();
  static std::string GetLastMainViewOpenDialTime();
  static void SaveLastMainViewOpenDialTime();
  static constexpr int kDialSlots = 5;
  static constexpr std::chrono::hours kDialSlotHold{4};

  // --- ticket days (no screen calls them) --------------------------------
  static int GetSystemTimeDay();
  static int GetSystemTimeYear();
  static bool CanGetNewTicket();
  static void UpdateGetNewTicketTime(int addDarkModeTicketCount, int addSuperModeTicketCount);
  static bool CheckNightModeLimit() { return false; }

  // The vibration hook: reads the setting; phones of this build do not vibrate.
  static void Vibrate(int level);

 private:
  engine::AsyncLoad* SceneLoad(SceneID id);
};

}  // namespace game
