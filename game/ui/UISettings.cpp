/*
 * Binds the settings panel to the int settings of the data store. A press goes through Toggle,
 * which changes the store's own field, saves it and calls the matching Show method; that method
 * reads the field again and redraws the row. Awake calls the same Show methods, so stored settings
 * and fresh presses are drawn by one path.
 */
#include "game/ui/UISettings.h"

#include "engine/registry.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/merge/MergeBase.h"

namespace game {

ENGINE_REGISTER(UISettings)

namespace {

void Click() {
  if (AudioCtrl* audio = AudioCtrl::Instance.get()) audio->PlaySfx(AudioSFXType::SELECT);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
  if (engine::Text* text = t.get()) text->text = value;
}

// The board's stage effect (nothing without a board).
void ShowStageParticle(bool show) {
  if (MergeBase* board = MergeBase::Board()) board->ShowStageParticle(show);
}

}  // namespace

void UISettings::Awake() {
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  SetText(titleLocal, texts.settings);
  SetText(soundLocal, texts.sound);
  SetText(sfxLocal, texts.sfx);
  SetText(vibrateLocal, texts.vibrate);
  ShowSoundState();
  ShowSfxState();
  ShowVibrateState();
}

void UISettings::OnBtnSettings() {
  Click();
  gameObject()->SetActive(true);
  ShowStageParticle(false);
}

void UISettings::OnBtnBack() {
  Click();
  gameObject()->SetActive(false);
  ShowStageParticle(true);
}

void UISettings::BtnSound() { Toggle(DataCtrl::Instance().SoundOff, DataObject::SOUNDOFF, &UISettings::ShowSoundState); }

void UISettings::BtnSfx() { Toggle(DataCtrl::Instance().SfxOff, DataObject::SFXOFF, &UISettings::ShowSfxState); }

void UISettings::BtnVibrate() { Toggle(DataCtrl::Instance().Vibrate, DataObject::VIBRATE, &UISettings::ShowVibrateState); }

// The setting is a reference into the data store, so the flip must come before the show call,
// which reads the store and not an argument.
void UISettings::Toggle(int& setting, const std::string& key, void (UISettings::*show)()) {
  Click();
  // Any nonzero value counts as set and becomes 0, so repeated presses alternate between 0 and 1.
  setting = setting == 0 ? 1 : 0;
  DataCtrl::Instance().WriteUserLocalIntData(key, setting);
  (this->*show)();
}

void UISettings::ShowState(int setting, const engine::Ref<engine::GameObject>& toggle,
                           const engine::Ref<engine::Text>& caption) {
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  // Reduces the setting to a sprite index: 0 gives stateSprites[0] and the "on" text, 1 gives
  // stateSprites[1] and the "off" text.
  const size_t state = setting != 0 ? 1 : 0;
  if (engine::GameObject* go = toggle.get())
    if (auto* image = go->GetComponent<engine::Image>(); image && state < stateSprites.size())
      image->sprite = stateSprites[state];
  SetText(caption, state ? texts.off : texts.on);
}

void UISettings::ShowSoundState() {
  const int off = DataCtrl::Instance().SoundOff;
  ShowState(off, soundOn, soundOnLocal);
  // Awake also comes through here, so a stored "off" stops the music without a press.
  if (AudioCtrl* audio = AudioCtrl::Instance.get()) {
    if (off != 0) {
      audio->StopBgm();
    } else {
      audio->ResetBgm();
    }
  }
}

void UISettings::ShowSfxState() { ShowState(DataCtrl::Instance().SfxOff, sfxOn, sfxOnLocal); }

void UISettings::ShowVibrateState() { ShowState(DataCtrl::Instance().Vibrate, vibrateOn, vibrateOnLocal); }

}  // namespace game
