/*
 * Shared helpers of the menu and the run, mostly working on the one DataCtrl instance: a call
 * changes a value there, writes it to the local save, and then refreshes the part of the scene
 * that shows it. Scene objects are optional, so a pop-up or money bar that is absent is skipped
 * while the data change stands. The wheel's spin times form a queue of slots from which the spin
 * count is recomputed. Text and number formatting keeps no state. Scene changes and the run timer
 * work in pairs: preload before change, start before end.
 */
#include "game/core/services/UtilsCtrl.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/services/UIRewads.h"
#include "game/meta/RedDotTips.h"
#include "game/meta/UIChest.h"
#include "game/meta/UIDrops.h"
#include "game/meta/UIMoney.h"
#include "game/meta/UITrial.h"

namespace game {

engine::Instance<UtilsCtrl> UtilsCtrl::Instance;

ENGINE_REGISTER(UtilsCtrl)

namespace {

using D = DataObject;
using Clock = std::chrono::system_clock;

// Null both when the scene has no money object and when that object carries no UIMoney, so callers
// need one test.
UIMoney* MoneyBar(const engine::Ref<engine::GameObject>& moneyObject) {
  return moneyObject ? moneyObject->GetComponent<UIMoney>() : nullptr;
}

}  // namespace

// The sum is made in 64 bits and then held to the int range: 2147483000 + 1000 gives 2147483647
// with a warning, instead of overflowing. The parameter what only names the caller in that
// warning. b must itself be far from the 64-bit ends, which holds for callers that pass a widened
// int.
int UtilsCtrl::SaturatingAdd(int a, int64_t b, const char* what) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT_MAX || sum < INT_MIN) {
    engine::log::Warn(std::string(what) + ": " + std::to_string(a) + " + " + std::to_string(b) +
                      " leaves the 32-bit range; kept at its end");
    return sum > INT_MAX ? INT_MAX : INT_MIN;
  }
  return static_cast<int>(sum);
}

// ---- currencies -------------------------------------------------------------

void UtilsCtrl::AddCoins(const mpz_class& amount, bool isWriteToLocal, bool isRefreshUI) {
  // Coins are a big integer, so nothing is clamped here, and they are saved as decimal text. With
  // isWriteToLocal false the new amount exists only in memory until something else writes it.
  DataCtrl& data = DataCtrl::Instance();
  data.CoinsAmount += amount;
  if (isWriteToLocal) data.WriteUserLocalStringData(D::COINSAMOUNT, data.CoinsAmount.get_str());
  if (isRefreshUI)
    if (UIMoney* bar = MoneyBar(moneyObject)) bar->RefreshCoins();
}

void UtilsCtrl::AddStones(int amount, bool isWriteToLocal, bool isRefreshUI) {
  DataCtrl& data = DataCtrl::Instance();
  // Spending is a negative amount, and it is also counted for the daily task: -30 lowers the
  // stones by 30 and raises the counter by 30. Gains leave the counter alone.
  if (amount < 0) AddDailyTaskTime(DailyTaskType::CostStone, amount);  // the counter takes the size
  data.StonesAmount = SaturatingAdd(data.StonesAmount, amount, "AddStones");
  if (isWriteToLocal) data.WriteUserLocalIntData(D::STONESAMOUNT, data.StonesAmount);
  if (isRefreshUI)
    if (UIMoney* bar = MoneyBar(moneyObject)) bar->RefreshStones();
}

void UtilsCtrl::AddLife(int amount, bool isWriteToLocal, bool isRefreshUI) {
  DataCtrl& data = DataCtrl::Instance();
  data.LifeAmount = SaturatingAdd(data.LifeAmount, amount, "AddLife");
  if (isWriteToLocal) data.WriteUserLocalIntData(D::LIFEAMOUNT, data.LifeAmount);
  if (isRefreshUI)
    if (UIMoney* bar = MoneyBar(moneyObject)) bar->RefreshLife();
}

void UtilsCtrl::ShowCoinsParticle() {
  if (!coinsParticle) return;
  if (auto* ps = coinsParticle->GetComponent<engine::ParticleSystem>()) {
    // Stopped before it is played, so a call during a running burst begins from a stopped system.
    ps->Stop();
    ps->Play();
  }
}

// ---- the reward funnel: the reward pop-up ------------------------------------

void UtilsCtrl::ShowDrop(const std::vector<DropData>& list, bool /*isChest*/) {
  // Removes repeats while keeping the order of first appearance. Amounts are not added up: two
  // drops that compare equal are shown as one. Each drop is searched for among those kept so far,
  // which suits short lists.
  std::vector<DropData> merged;
  merged.reserve(list.size());
  for (const DropData& d : list)
    if (std::find(merged.begin(), merged.end(), d) == merged.end()) merged.push_back(d);
  if (merged.empty()) {
    engine::log::Info("ShowDrop: an empty list opens nothing");
    return;
  }
  UIDrops* popup = dropObject ? dropObject->gameObject()->GetComponent<UIDrops>() : nullptr;
  if (!popup) {
    engine::log::Warn("ShowDrop: the scene has no reward pop-up; " + std::to_string(merged.size()) +
                      " drops are not shown");
    return;
  }
  popup->ShowDrop(merged, true);
}

// Offers one thing at a time: newly unlocked characters open the reward pop-up and end the call,
// and the trial is asked for only when there are none.
void UtilsCtrl::CheckDropList() {
  DataCtrl& data = DataCtrl::Instance();
  std::vector<DropData> unlocked = data.CheckAutoUnlocked();
  if (!unlocked.empty()) {
    engine::log::Info("CheckDropList: " + std::to_string(unlocked.size()) + " characters unlocked");
    ShowDrop(unlocked);
    return;
  }
  engine::log::Info("CheckDropList: no character unlocked; the trial offer is asked");
  // Done before ShowTrial, so that code already finds MENU as the current view. Outside the menu
  // state the view is left as it is.
  if (data.GameState == GameStatus::MENU && data.currUIType == UIType::OFFLINE) data.currUIType = UIType::MENU;
  ShowTrial();
}

void UtilsCtrl::ShowTrial() {
  if (UITrial* trial = trialObj ? trialObj->GetComponent<UITrial>() : nullptr) trial->ShowTrail();
  else engine::log::Info("ShowTrial: the scene has no trial offer");
}

void UtilsCtrl::ShowChest(int score) {
  if (UIChest* chest = chestObject ? chestObject->GetComponent<UIChest>() : nullptr) chest->ShowChest(score);
  else engine::log::Info("ShowChest: the scene has no chest pop-up");
}

// ---- end of the reward funnel ------------------------------------------------

void UtilsCtrl::AddDailyTaskTime(DailyTaskType type, int nums) {
  DataCtrl& data = DataCtrl::Instance();
  // The member and its save key are chosen together, so the count in memory and the stored one
  // stay paired. A new counter type needs both in its case; a type without a case leaves member
  // null and changes nothing.
  int DataCtrl::*member = nullptr;
  const std::string* key = nullptr;
  switch (type) {
    case DailyTaskType::shootObs: member = &DataCtrl::DayShootFallObsNums; key = &D::DAYSHOOTOBS; break;
    case DailyTaskType::ThroughLevel: member = &DataCtrl::DayThroughLevelNums; key = &D::DAYTHROUGHLEVEL; break;
    case DailyTaskType::LookAd: member = &DataCtrl::DayLookADNums; key = &D::DAYLOOKAD; break;
    case DailyTaskType::CostStone: member = &DataCtrl::DayCostStoneNums; key = &D::DAYCOSTSTONE; break;
    case DailyTaskType::SpecialModePlayTime:
      member = &DataCtrl::DayPlaySuperAndEndlessNums;
      key = &D::DAYSPECIALMODEPLAYTIME;
      break;
    case DailyTaskType::Relive: member = &DataCtrl::DayReliveNums; key = &D::DAYRELIVE; break;
  }
  if (!member) return;  // not a counter
  // Widened before the sign is turned, because the negative of the smallest int doesn't fit in an
  // int.
  int64_t add = nums;
  if (type == DailyTaskType::CostStone && add < 0) add = -add;  // stones spent count by their size
  data.*member = SaturatingAdd(data.*member, add, "AddDailyTaskTime");
  engine::Prefs::SetInt(*key, data.*member);
}

// ---- the menu's character -------------------------------------------------------

void UtilsCtrl::Start() {
  // Nothing is selected or shown unless the current row has a model in this scene, which also
  // covers scenes with no menu models at all.
  DataCtrl& data = DataCtrl::Instance();
  const CharacterList* row = UIRewads::At(data.CharacterLists, data.SelectedCharacter, "CharacterLists");
  if (charObject.empty() || !row) return;
  const engine::Ref<engine::GameObject>* model = UIRewads::At(charObject, row->secondId - 1, "charObject");
  if (!model || !*model) return;
  // A TrialCharId of zero or more keeps the current selection; otherwise the locally stored choice
  // replaces it. Either way the value is used as a row index by ShowMenuMod.
  if (data.TrialCharId < 0) data.SelectedCharacter = data.GetLocalCharSecondId();
  ShowMenuMod(data.SelectedCharacter);
}

// selectedId is a row index of CharacterLists, while the save and the selection mark take that
// row's secondId. An index outside the list is warned about by At and changes nothing.
void UtilsCtrl::ChangeSelectedCharacter(int selectedId) {
  DataCtrl& data = DataCtrl::Instance();
  const CharacterList* row = UIRewads::At(data.CharacterLists, selectedId, "CharacterLists");
  if (!row) return;
  data.SelectedCharacter = selectedId;
  data.WriteUserLocalIntData(D::SELECTEDCHARACTERID, row->secondId);
  data.SetCharacterSelectDone(row->secondId);
  // Comes after SetCharacterSelectDone, so the refreshed tips can take the new mark into account.
  if (RedDotTips::Instance) RedDotTips::Instance->RefreshSelectionTips();
  ShowMenuMod(data.SelectedCharacter);
}

// Shows one model and hides the others. Models sit at secondId - 1, so a row with secondId 3
// switches on charObject[2]. Empty slots are skipped, and if the wanted slot is empty the others
// are still hidden.
void UtilsCtrl::ShowMenuMod(int selectedCharacter) {
  DataCtrl& data = DataCtrl::Instance();
  if (charParent) charParent->gameObject()->SetActive(true);
  const CharacterList* row = UIRewads::At(data.CharacterLists, selectedCharacter, "CharacterLists");
  if (!row) return;
  const int k = row->secondId;
  for (size_t i = 0; i < charObject.size(); ++i)
    if (charObject[i]) charObject[i]->SetActive(static_cast<int>(i) + 1 == k);
  if (charObject.empty()) return;  // a scene without the menu's models
  const engine::Ref<engine::GameObject>* slot = UIRewads::At(charObject, k - 1, "charObject");
  engine::GameObject* model = slot ? slot->get() : nullptr;
  if (!model) return;
  // These two models keep the controller they have; the others get the one their row names.
  if (model->name != "QVR" && model->name != "body_mod_38" && UIRewads::Instance)
    UIRewads::Instance->SetController(model, row->motion_bangding);
  engine::Transform* t = model->transform();
  t->SetLocalPosition(engine::Vector3(0, 0, -1.54f));
  t->SetLocalEulerAngles(engine::Vector3(0, 180, 0));
  if (model->name == "QVR") {
    // Each child index is checked against the count first: GetChild(1) needs at least two children
    // and GetChild(3) at least four. The scale of the model itself is left alone in this branch.
    if (t->childCount() > 1) t->GetChild(1)->SetLocalScale(engine::Vector3(2, 2, 2));
    if (t->childCount() > 3) {
      t->GetChild(3)->SetLocalScale(engine::Vector3(1.5f, 1.5f, 1.5f));
      t->GetChild(3)->SetLocalPosition(engine::Vector3(0.9f, 2.81f, 0.61f));
    }
  } else {
    t->SetLocalScale(engine::Vector3(1, 1, 1));
  }
}

// ---- texts ------------------------------------------------------------------

std::string UtilsCtrl::GetSkillName(int skillID) {
  // Texts come from the localization data currently held by DataCtrl. Ids outside 1 to 9 give the
  // "no skills" text rather than an empty one.
  const Localization& l = DataCtrl::Instance().LocalizationData;
  switch (skillID) {
    case 1: return l.bullettext;
    case 2: return l.Morebullets;
    case 3: return l.RapidFire;
    case 4: return l.Scatteringbullets;
    case 5: return l.flashBeforeOne;
    case 6: return l.pressanattack;
    case 7: return l.Psyesis;
    case 8: return l.Annihilate;
    case 9: return l.Implosion;
    default: return l.noSkills;
  }
}

namespace {

// Every `mark` of `text` replaced by `value`, in one pass.
void ReplaceAll(std::string& text, char mark, std::string_view value) {
  size_t at = text.find(mark);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text.size() + value.size() * 2);
  size_t from = 0;
  for (; at != std::string::npos; at = text.find(mark, from)) {
    out.append(text, from, at - from);
    out.append(value);
    from = at + 1;
  }
  out.append(text, from, std::string::npos);
  text.swap(out);
}

// A short decimal text held without allocating.
struct Digits {
  // Large enough for the longest int (11 characters) and for the shortest form of a float, so the
  // error code of to_chars isn't looked at.
  char buf[32];
  size_t len = 0;
  explicit Digits(int v) { len = static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf); }
  // The shortest text that reads back as the same float ("1.5", "0.1", "1e+20").
  explicit Digits(float v) {
    // Written by hand because to_chars has its own spelling of NaN, which may also carry a sign.
    if (std::isnan(v)) { len = 3; buf[0] = 'N'; buf[1] = 'a'; buf[2] = 'N'; return; }
    len = static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
  }
  // Points into buf, so it is valid only while this object lives. A temporary passed as an
  // argument lives until the full call has returned, which is long enough for Localize to copy the
  // text.
  std::string_view view() const { return {buf, len}; }
};

// Fills '@' with a, '#' with b and '*' with c, in that order, each pass working on the result of
// the one before. "@ of #" with 3 and 10 gives "3 of 10". A null b or c leaves its mark standing
// in the text.
std::string Localize(std::string_view text, std::string_view a, const std::string_view* b,
                     const std::string_view* c) {
  std::string out(text);
  ReplaceAll(out, '@', a);
  if (b) ReplaceAll(out, '#', *b);
  if (c) ReplaceAll(out, '*', *c);
  return out;
}

}  // namespace

std::string UtilsCtrl::GetLocalizeData(std::string_view text, std::string_view a) {
  return Localize(text, a, nullptr, nullptr);
}
std::string UtilsCtrl::GetLocalizeData(std::string_view text, std::string_view a, std::string_view b) {
  return Localize(text, a, &b, nullptr);
}
std::string UtilsCtrl::GetLocalizeData(std::string_view text, std::string_view a, std::string_view b,
                                       std::string_view c) {
  return Localize(text, a, &b, &c);
}
std::string UtilsCtrl::GetLocalizeData(std::string_view text, int a) {
  return GetLocalizeData(text, Digits(a).view());
}
std::string UtilsCtrl::GetLocalizeData(std::string_view text, int a, int b) {
  return GetLocalizeData(text, Digits(a).view(), Digits(b).view());
}
std::string UtilsCtrl::GetLocalizeData(std::string_view text, int a, int b, int c) {
  return GetLocalizeData(text, Digits(a).view(), Digits(b).view(), Digits(c).view());
}
std::string UtilsCtrl::GetLocalizeData(std::string_view text, float a) {
  return GetLocalizeData(text, Digits(a).view());
}
std::string UtilsCtrl::GetLocalizeData(std::string_view text, float a, float b) {
  return GetLocalizeData(text, Digits(a).view(), Digits(b).view());
}
std::string UtilsCtrl::GetLocalizeData(std::string_view text, float a, float b, float c) {
  return GetLocalizeData(text, Digits(a).view(), Digits(b).view(), Digits(c).view());
}

// ---- formatting -------------------------------------------------------------------

namespace {

// num / 1000 with `decimals` decimals (0 to 3), rounded in decimal with ties
// away from zero, as the formats "0.00" and "#.##" round: 1005 -> "1.01".
// Binary floating point would take 1.005 for 1.00499999... and round it down.
std::string Thousandths(int num, int decimals, bool dropTrailingZeros) {
  // With 2 decimals unit is 10, so 1005 becomes (1005 + 5) / 10 = 101, which prints as 1.01. With
  // 1 decimal unit is 100, and 12345 becomes 123, printed as 12.3.
  int64_t unit = 1;
  for (int i = decimals; i < 3; ++i) unit *= 10;  // thousandths per last digit
  const int64_t n = num;
  // Rounding works on the size and the sign is put back afterwards, which sends ties away from
  // zero. In 64 bits even the smallest int can be negated.
  const int64_t magnitude = n < 0 ? -n : n;
  const int64_t scaled = (magnitude + unit / 2) / unit;  // in units of the last digit
  int64_t denominator = 1;
  for (int i = 0; i < decimals; ++i) denominator *= 10;
  std::string s = (n < 0 ? "-" : "") + std::to_string(scaled / denominator);
  if (decimals > 0) {
    std::string fraction = std::to_string(scaled % denominator);
    // Restores leading zeros lost in the number: 1050 scales to 105, whose remainder 5 must print
    // as "05" to give 1.05 and not 1.5.
    fraction.insert(fraction.begin(), static_cast<size_t>(decimals) - fraction.size(), '0');
    if (dropTrailingZeros) {
      while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    }
    if (!fraction.empty()) s += "." + fraction;
  }
  return s;
}

std::string TwoDigits(int64_t v) {
  std::string s = std::to_string(v);
  if (s.size() < 2) s.insert(s.begin(), '0');
  return s;
}

}  // namespace

// The number of decimals is chosen from the unrounded value, which is why 9995 still prints with
// two. From 10000 there is one: 12345 gives 12.3k. Values below 1000, negative ones included,
// print in full.
std::string UtilsCtrl::FormatNum(int num) {
  if (num < 1000) return std::to_string(num);
  if (num < 10000) return Thousandths(num, 2, false) + "k";  // "0.00": 9995 -> 10.00k
  return Thousandths(num, 1, false) + "k";                   // "0.0"
}

std::string UtilsCtrl::FormatNumber(int num) {
  if (num < 1000) return std::to_string(num);
  return Thousandths(num, 2, true) + "K";  // "#.##": 1500 -> 1.5K, 1000 -> 1K
}

// Hours aren't wrapped into days and may grow past two digits: 3725 gives 01:02:05 and 360000
// gives 100:00:00.
std::string UtilsCtrl::FormatTime(int seconds) {
  if (seconds <= 0) return "--:--:--";
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

std::string UtilsCtrl::FormatTimeWithMillisecond(float seconds) {
  // Written as a negated comparison so that NaN also takes this branch.
  if (!(seconds > 0)) return "--:--:--.--";
  const double whole = std::floor(static_cast<double>(seconds));
  // Held to a range int64_t can represent, since converting a larger floating value to an integer
  // is undefined.
  const int64_t s = whole > static_cast<double>(INT64_MAX / 2) ? INT64_MAX / 2 : static_cast<int64_t>(whole);
  // Cut off, not rounded, so the hundredths can't reach 100 and need no carry into the seconds:
  // 61.25 gives 00:01:01.25.
  const int64_t hundredths = static_cast<int64_t>((static_cast<double>(seconds) - whole) * 100.0);
  return TwoDigits(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60) + "." + TwoDigits(hundredths);
}

// Minutes run on past 59, as there is no hour field: 3725 gives 62:05.
std::string UtilsCtrl::FormatTimeNoHour(int seconds) {
  if (seconds <= 0) return "--:--";
  return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

// Reads "r.g.b" with whole numbers on a scale of 255: "255.0.51" gives 1, 0 and 0.2. The outputs
// are written only after the whole text has been read, so a malformed one gives three zeros and
// never a mix.
void UtilsCtrl::SplitSceneCamera_FogColor(const std::string& Parameter, float& R, float& G, float& B) {
  float* out[3] = {&R, &G, &B};
  int values[3] = {0, 0, 0};
  const char* p = Parameter.data();
  const char* end = p + Parameter.size();
  bool ok = true;
  for (int i = 0; i < 3 && ok; ++i) {
    auto [next, ec] = std::from_chars(p, end, values[i]);
    // The first two numbers must be followed by a dot and the third by the end of the text, so
    // both missing and surplus parts are rejected.
    ok = ec == std::errc() && next != p && (i < 2 ? next != end && *next == '.' : next == end);
    p = next + 1;
  }
  if (!ok) {
    engine::log::Warn("SplitSceneCamera_FogColor: \"" + Parameter + "\" is not three numbers r.g.b");
    R = G = B = 0;
    return;
  }
  for (int i = 0; i < 3; ++i) *out[i] = static_cast<float>(values[i]) / 255.0f;
}

// ---- scenes ----------------------------------------------------------------------

engine::AsyncLoad* UtilsCtrl::SceneLoad(SceneID id) {
  switch (static_cast<int>(id)) {
    case static_cast<int>(SceneID::Loading): return &Loading;
    case static_cast<int>(SceneID::Main): return &Main;  // also Normal and Dark
  }
  engine::log::Warn("UtilsCtrl: no scene " + std::to_string(static_cast<int>(id)));
  return nullptr;
}

// Starts loading but holds the scene back until ChangeScene allows it. A second call for the same
// scene replaces the stored handle.
void UtilsCtrl::PreLoadScene(SceneID id) {
  if (engine::AsyncLoad* load = SceneLoad(id))
    *load = engine::Scenes().LoadAsync(static_cast<int>(id), /*allowSceneActivation=*/false);
}

// Needs an earlier PreLoadScene for the same id: an invalid handle only logs a warning, and the
// current scene stays.
void UtilsCtrl::ChangeScene(SceneID id) {
  engine::AsyncLoad* load = SceneLoad(id);
  if (!load) return;
  if (!load->valid()) {
    engine::log::Warn("UtilsCtrl.ChangeScene: scene " + std::to_string(static_cast<int>(id)) + " was not preloaded");
    return;
  }
  load->SetAllowSceneActivation(true);
}

// ---- run timer ----------------------------------------------------------------------

void UtilsCtrl::RecordGameTimeStart() {
  if (isRecord) return;  // the first start holds
  GameStartTime = engine::DeviceClock::Now();
  isRecord = true;
}

// Gives the whole seconds since the start and clears the flag, so a second call without a new
// start gives 0. The clock may have been set back in between, so a negative span counts as 0.
int UtilsCtrl::RecordGameTimeEnd() {
  if (!isRecord) return 0;
  isRecord = false;
  const int64_t s = std::chrono::duration_cast<std::chrono::seconds>(engine::DeviceClock::Now() - GameStartTime).count();
  return static_cast<int>(s < 0 ? 0 : s > INT_MAX ? INT_MAX : s);
}

// ---- the menu wheel's spin slots -------------------------------------------------------

namespace {

// Slot 0 is the front of the queue. The index also selects the save key in DialSlotKey, so the
// order here must stay as it is for stored times to return to their slots.
std::string DataCtrl::*const kDialSlot[UtilsCtrl::kDialSlots] = {
    &DataCtrl::LastMainViewDialRotateTime, &DataCtrl::LastMainViewDialRotateTimeOne,
    &DataCtrl::LastMainViewDialRotateTimeTwo, &DataCtrl::LastMainViewDialRotateTimeThree,
    &DataCtrl::LastMainViewDialRotateTimeFour};

std::string DialSlotKey(int slot) {
  return slot == 0 ? D::LASTOPENMAINVIEWDIALTIME : D::LASTOPENMAINVIEWDIALTIME + std::to_string(slot);
}

std::string& DialSlot(int slot) { return DataCtrl::Instance().*kDialSlot[slot]; }

// At least 4 hours old (or a text that is not a time, which no spin wrote).
bool DialSlotOld(const std::string& text, Clock::time_point now) {
  Clock::time_point t;
  if (!engine::DeviceClock::Parse(text, t)) {
    engine::log::Warn("the wheel spin time \"" + text + "\" is not a date; the slot counts as free");
    return true;
  }
  return now - t >= UtilsCtrl::kDialSlotHold;
}

bool DialSlotInUse(const std::string& text, Clock::time_point now) {
  // The empty test comes first: an empty slot is simply free, and handing it to DialSlotOld would
  // log it as an unreadable date.
  return !text.empty() && !DialSlotOld(text, now);
}

}  // namespace

std::string UtilsCtrl::GetLastNotExpiredMainViewOpenDialTime() {
  const Clock::time_point now = engine::DeviceClock::Now();
  // Searches from the front, so expired or empty slots are passed over and the first spin still
  // within its hold is returned. An empty text means no slot is in use.
  for (int i = 0; i < kDialSlots; ++i)
    if (DialSlotInUse(DialSlot(i), now)) return DialSlot(i);
  return "";
}

void UtilsCtrl::AutoCheckMainViewDialRotateAmountUnlock() {
  const Clock::time_point now = engine::DeviceClock::Now();
  int free = 0;
  for (int i = 0; i < kDialSlots; ++i)
    if (!DialSlotInUse(DialSlot(i), now)) ++free;
  // Stored only when the count changes: the main view recounts every few
  // frames while the spin in slot 0 has run out, and a flush each time would
  // wear the save for nothing.
  DataCtrl& data = DataCtrl::Instance();
  const int inUse = kDialSlots - free;
  // Both the value in memory and the stored one are compared, so a difference in either brings the
  // save up to date.
  const bool changed = data.mainViewOpenDialRotateAmount != inUse ||
                       engine::Prefs::GetInt(D::MainViewOpenDialRotateAmount, 0) != inUse;
  data.mainViewOpenDialRotateAmount = inUse;
  if (changed) data.WriteUserLocalIntData(D::MainViewOpenDialRotateAmount, inUse);
}

// Raises the count without touching the slots. The next AutoCheckMainViewDialRotateAmountUnlock
// replaces it with the count taken from the slots, so the spin time has to be saved as well for
// the increase to last.
void UtilsCtrl::AddMainViewDialRotateAmount() {
  DataCtrl& data = DataCtrl::Instance();
  data.mainViewOpenDialRotateAmount = SaturatingAdd(data.mainViewOpenDialRotateAmount, 1, "AddMainViewDialRotateAmount");
  data.WriteUserLocalIntData(D::MainViewOpenDialRotateAmount, data.mainViewOpenDialRotateAmount);
}

// Gives slot 0 even when its hold has passed; with no spin stored, the present time stands in.
std::string UtilsCtrl::GetLastMainViewOpenDialTime() {
  const std::string& first = DialSlot(0);
  return first.empty() ? engine::DeviceClock::NowText() : first;
}

void UtilsCtrl::SaveLastMainViewOpenDialTime() {
  DataCtrl& data = DataCtrl::Instance();
  const Clock::time_point now = engine::DeviceClock::Now();
  // An expired front slot is dropped and the rest move up by one, all of them saved under their
  // new keys. With A expired and B live, the queue A, B becomes B, and the new time then goes into
  // slot 1. One slot is dropped per call.
  if (!DialSlot(0).empty() && DialSlotOld(DialSlot(0), now)) {
    for (int i = 0; i + 1 < kDialSlots; ++i) DialSlot(i) = DialSlot(i + 1);
    DialSlot(kDialSlots - 1).clear();
    for (int i = 0; i < kDialSlots; ++i) data.WriteUserLocalStringData(DialSlotKey(i), DialSlot(i));
  }
  // The last slot is the fallback: when the four before it are taken, the new time is written
  // there, over whatever it holds.
  int slot = kDialSlots - 1;
  for (int i = 0; i < kDialSlots - 1; ++i) {
    if (DialSlot(i).empty()) {
      slot = i;
      break;
    }
  }
  DialSlot(slot) = engine::DeviceClock::Format(now);
  data.WriteUserLocalStringData(DialSlotKey(slot), DialSlot(slot));
}

// ---- ticket days -------------------------------------------------------------------------

namespace {

std::tm DeviceDate() {
  const std::time_t t = Clock::to_time_t(engine::DeviceClock::Now());
  std::tm out{};
  gmtime_r(&t, &out);  // the device clock's UTC reading is its local time
  return out;
}

}  // namespace

// tm_yday counts from 0, so 1 January gives 1. The year below is likewise shifted, as tm_year
// counts from 1900.
int UtilsCtrl::GetSystemTimeDay() { return DeviceDate().tm_yday + 1; }
int UtilsCtrl::GetSystemTimeYear() { return DeviceDate().tm_year + 1900; }

bool UtilsCtrl::CanGetNewTicket() {
  const DataCtrl& data = DataCtrl::Instance();
  const int day = GetSystemTimeDay();
  const int year = GetSystemTimeYear();
  return (year >= data.LastGetTicketYear && data.LastGetTicketDay < day) ||
         (year > data.LastGetTicketYear && day < data.LastGetTicketDay);
}

// Stores today's date along with the new tickets, after which CanGetNewTicket is false for the
// rest of the day. It doesn't ask CanGetNewTicket itself: each call adds the tickets, so the
// caller has to check first.
void UtilsCtrl::UpdateGetNewTicketTime(int addDarkModeTicketCount, int addSuperModeTicketCount) {
  DataCtrl& data = DataCtrl::Instance();
  data.LastGetTicketDay = GetSystemTimeDay();
  data.LastGetTicketYear = GetSystemTimeYear();
  data.WriteUserLocalIntData(D::LASTGETTICKETDAY, data.LastGetTicketDay);
  data.WriteUserLocalIntData(D::LASTGETTICKETYEAR, data.LastGetTicketYear);
  data.DarkModeTicketCount = SaturatingAdd(data.DarkModeTicketCount, addDarkModeTicketCount, "UpdateGetNewTicketTime");
  data.SuperModeTicketCount =
      SaturatingAdd(data.SuperModeTicketCount, addSuperModeTicketCount, "UpdateGetNewTicketTime");
  data.WriteUserLocalIntData(D::DARKMODETICKETCOUNT, data.DarkModeTicketCount);
  data.WriteUserLocalIntData(D::SUPERMODETICKETCOUNT, data.SuperModeTicketCount);
}

void UtilsCtrl::Vibrate(int /*level*/) {
  (void)DataCtrl::Instance().Vibrate;  // the setting is read; no vibration is made
}

}  // namespace game
