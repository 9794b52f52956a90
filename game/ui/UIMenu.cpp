/*
 * Builds the main menu from the values held in DataCtrl and the stage rows in InitData. Start sets
 * the menu state and then runs each part once; afterwards only the mode buttons and the debug
 * level input change anything. BtnMode stores the new mode and calls the same two refresh methods
 * as Start, which read CurrentMode from the store and not from an argument, so the store has to be
 * written first. Scene objects that are not set are skipped, and a bad level number falls back to
 * a normal level or to no override, with a warning in the log.
 */
#include "game/ui/UIMenu.h"

#include <string>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/SystemLanguage.h"
#include "game/core/store/UserDataManager.h"
#include "game/core/tables/CsvReader.h"
#include "game/meta/RedDotTips.h"
#include "game/meta/UIOffline.h"
#include "game/run/InitData.h"

namespace game {

ENGINE_REGISTER(UIMenu)

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->text = value;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Gives 0 while the stage table is not loaded; GetDebugLevel then rejects every number.
int StageRows() { return InitData::stageData ? static_cast<int>(InitData::stageData->StageList.size()) : 0; }

// A typed text for a log line: at most 40 bytes, cut on a character boundary.
std::string Quoted(const std::string& text) {
  constexpr size_t kMost = 40;
  if (text.size() <= kMost) return "\"" + text + "\"";
  // In UTF-8 every byte after the first of a character has the form 10xxxxxx, so the loop steps
  // back until the cut lands on a first byte. With a three-byte character at bytes 39 to 41, byte
  // 40 is a continuation, the cut moves to 39, and the character is left out whole.
  size_t cut = kMost;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + text.substr(0, cut) + "...\"";
}

}  // namespace

// Resumes the time count when the menu is enabled. Its counterpart is OnDestroy, so switching the
// menu object off does not pause the count from here.
void UIMenu::OnEnable() { ZilManager::Instance().TimeStatisticalResume(); }

void UIMenu::OnDestroy() { ZilManager::Instance().TimeStatisticalPause(); }

void UIMenu::Start() {
  DataCtrl& data = DataCtrl::Instance();
  // The state is set before the calls below, some of which can open pop-ups over the menu.
  data.GameState = GameStatus::MENU;
  data.currUIType = UIType::MENU;
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlayBgm(data.GetRandomBGM());
  RefreshOffline();
  ShowModeButton();
  FirstGameSendGift();
  ShowABTestVersion();
  ShowLogo();
  ShowModeAndScore();
}

// ---- the greeting chain ---------------------------------------------------------

void UIMenu::RefreshOffline() {
  DataCtrl& data = DataCtrl::Instance();
  if (RedDotTips* dots = RedDotTips::Instance) dots->RefreshDailyTips(true);
  // During the new-user guide no pop-up greets the player.
  if (!data.UserGuideDone) return;
  UtilsCtrl* utils = UtilsCtrl::Instance;
  // The guide's early return above leaves InitGame set. A launch that begins in the guide
  // therefore still makes its offline offer on the first menu after the guide is done.
  if (data.InitGame) {
    // The first menu of a launch offers the offline income; the pop-up goes
    // on with the chain itself (at once when there is nothing to offer).
    data.InitGame = false;
    UIOffline* offline = utils && utils->offlineObj ? utils->offlineObj->GetComponent<UIOffline>() : nullptr;
    if (offline) {
      offline->ShowOffline(data.GetOfflineTimeCount());
      // The pop-up carries the chain on by itself, so falling through to CheckDropList here would
      // start the rest a second time.
      return;
    }
    engine::log::Warn("UIMenu: the scene has no offline-income pop-up; the greeting chain goes on without it");
  }
  // Reached on later menus of the same launch, or when the scene has no offline pop-up. Without
  // UtilsCtrl the chain ends here.
  if (utils) utils->CheckDropList();
}

// ---- the start button -------------------------------------------------------------

int UIMenu::NormalVariant() const {
  const int level = DataCtrl::Instance().CurrentLevel;
  // CurrentLevel counts from 1. A level with no row, for example one past the end of the list,
  // gives null and gets the normal button, so the player can still start a run.
  const StageModle* next = InitData::StageRow(level);
  if (!next) {
    engine::log::Warn("UIMenu: level " + std::to_string(level) + " is outside the stage list (1.." +
                      std::to_string(StageRows()) + "); the start button starts a normal level");
    return kLevel;
  }
  // Types 1 and 3 share the normal button, 2 is a coin stage and 4 a boss stage. A new stage type
  // needs its own case here, or it is logged and shown as a normal level.
  switch (next->type) {
    case 1:
    case 3: return kLevel;
    case 2: return kReward;
    case 4: return kBoss;
    default:
      engine::log::Warn("UIMenu: level " + std::to_string(level) + " has stage type " + std::to_string(next->type) +
                        "; the start button starts a normal level");
      return kLevel;
  }
}

void UIMenu::ShowModeButton() {
  DataCtrl& data = DataCtrl::Instance();
  const Localization& l = data.LocalizationData;
  // Matches no button index, so a mode other than 0 to 2 switches all the start buttons off.
  int variant = -1;
  // Mode numbers and button indexes do not run in parallel: mode 1 is the dark button at index 4,
  // and mode 2 the super button at index 3.
  switch (data.CurrentMode) {
    case 0: variant = NormalVariant(); break;
    case 1: variant = kEndless; break;
    case 2: variant = kSuper; break;
    default: break;
  }
  // The order must follow the ModeButton enum, since the loop uses one index for both the button
  // and its caption.
  const std::string* captions[kModeButtons] = {&l.modeLevel, &l.rewardLevel, &l.bossLevel, &l.modeSuper,
                                               &l.modeEndless};
  // Exactly one variant: after a mode switch the one shown before goes off.
  for (int i = 0; i < static_cast<int>(modeBtns.size()); ++i) {
    engine::GameObject* btn = modeBtns[i].get();
    if (!btn) continue;
    const bool on = i == variant;
    btn->SetActive(on);
    // The button list is filled from outside and may be longer than the captions, so the index is
    // checked against kModeButtons. The child count is checked because the caption is read from
    // child 1.
    if (on && i < kModeButtons && btn->transform()->childCount() > 1)
      if (auto* text = btn->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>())
        text->text = *captions[i];
  }
}

// ---- first-game gift and A/B label ----------------------------------------------

std::vector<DropData> UIMenu::GetLifeDropData() {
  DropData gift;
  gift.dropType = DropType::LIFE;
  gift.id = 520;
  gift.secondId = 1;
  gift.amount = 1;
  gift.Amount = 0;
  gift.DropPosition = "第一次游戏赠送一个复活";
  return {gift};
}

void UIMenu::FirstGameSendGift() {
  DataCtrl& data = DataCtrl::Instance();
  // The gift's flag, the charge and what the pop-up credits as it shows the
  // gift reach the disk in one flush: a kill never leaves the flag without
  // the gift.
  DataCtrl::OneFlush flush;
  // FirstGameGift at 0 means the gift was not handed out yet. It is set to 1 before the pop-up is
  // shown, so later menus skip this block.
  if (data.FirstGameGift == 0) {
    data.FirstGameGift = 1;
    data.WriteUserLocalIntData(DataObject::FirstGameGift, 1);
    data.CleanScreenAmount += 1;
    data.WriteUserLocalIntData(DataObject::CLEANSCREENAMOUNT, data.CleanScreenAmount);
    if (UtilsCtrl* utils = UtilsCtrl::Instance) utils->ShowDrop(GetLifeDropData(), false);
  }
  // Does not depend on the gift flag. It is tested at every menu start, but only acts on
  // CurrentLevel 2 while the character is still locked, so coming back to the menu on that level
  // unlocks nothing twice.
  if (data.CurrentLevel == kGiftCharacterLevel && data.GetCharacterNewLocked(kGiftCharacter))
    data.SetCharacterNewUnlocked(kGiftCharacter);
}

void UIMenu::ShowABTestVersion() {
  const DataCtrl& data = DataCtrl::Instance();
  SetText(ABVersionText, "A/B " + std::to_string(static_cast<int>(data.StageListVersion)) + " " +
                             std::to_string(static_cast<int>(data.EndlessListVersion)) + " " +
                             std::to_string(data.ADCachedVersion));
}

// ---- modes, scores, logo, debug level ---------------------------------------------

void UIMenu::BtnMode(int mode) {
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(AudioSFXType::SELECT);
  // Remembered before the range check, so a value such as 5 ends up in currMode while the stored
  // mode and the display stay as they were.
  currMode = mode;
  if (mode < 0 || mode > 2) return;
  DataCtrl& data = DataCtrl::Instance();
  // Must be written before the two refreshes below, which both take the mode from DataCtrl.
  data.CurrentMode = mode;
  data.WriteUserLocalIntData(DataObject::CURRENTMODE, mode);
  ShowModeButton();
  ShowModeAndScore();
}

void UIMenu::ShowModeAndScore() {
  const DataCtrl& data = DataCtrl::Instance();
  const Localization& l = data.LocalizationData;
  // The normal mode shows its block with the best and current streak; the other two share the
  // best-result block, with a distance in M for the dark mode and a plain score for the super
  // mode. An unknown mode leaves both blocks as they are.
  switch (data.CurrentMode) {
    case 0:
      SetActive(levelInfoObj, true);
      SetActive(bestObj, false);
      SetText(bestScoreText, l.bestScore + std::to_string(data.SumPassLVrecord));
      SetText(currScoreText, l.score + std::to_string(data.PassLVrecord));
      break;
    case 1:
      SetActive(levelInfoObj, false);
      SetActive(bestObj, true);
      SetText(bestDisText, l.modeEndless + "\n" + l.bestDistance + std::to_string(data.BestDistance) + "M");
      break;
    case 2:
      SetActive(levelInfoObj, false);
      SetActive(bestObj, true);
      SetText(bestDisText, l.modeSuper + "\n" + l.bestScore + std::to_string(data.BestDistanceSuper));
      break;
    default: break;
  }
}

void UIMenu::ShowLogo() {
  const bool chinese = IsChineseSimplified(engine::Platform::systemLanguage());
  // Each logo is checked against the list size on its own, so a scene with one logo or none still
  // works.
  if (logos.size() > 0) SetActive(logos[0], chinese);
  if (logos.size() > 1) SetActive(logos[1], !chinese);
}

void UIMenu::GetDebugLevel() {
  int level = 0;
  const std::string text = DebugLevel ? DebugLevel->text() : std::string();
  if (!text.empty()) {
    const int rows = StageRows();
    // With 30 stage rows "12" is accepted, while "31", "0" and "abc" are logged and refused. The
    // parse is tested first, so the range is only looked at for a real number.
    if (!CsvReader::ParseInt(text, level) || level < 1 || level > rows) {
      engine::log::Warn("UIMenu: debug level " + Quoted(text) + " is not a level of 1.." + std::to_string(rows) +
                        "; no override");
      // Needed because a number that parsed but is out of range is still in level at this point.
      level = 0;
    }
  }
  // Written on every call, so emptying the field clears an earlier override; 0 stands for none.
  UserDataManager::Instance().DebugLevel = level;
}

}  // namespace game
