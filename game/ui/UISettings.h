#pragma once
// The settings panel: three toggles, music, sound effects and vibration, each
// an int of the data store that is 1 when the feature is switched off
// (SoundOff "soundOff", SfxOff "sfxOff", Vibrate "vibrate"), stored and
// flushed at each press. The component sits on the panel itself, which the
// settings button shows (OnBtnSettings) and the panel's back button hides;
// its captions are set when the panel is first shown. While the panel is
// open the merge board's stage effect is hidden.
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UISettings : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> titleLocal, soundLocal, sfxLocal, vibrateLocal;  // title and row captions
  engine::Ref<engine::Text> soundOnLocal, sfxOnLocal, vibrateOnLocal;      // each toggle's state caption
  engine::Ref<engine::GameObject> soundOn, sfxOn, vibrateOn;               // the toggles (an image each)
  std::vector<engine::Sprite> stateSprites;                                // [0] on, [1] off

  template <class V> void Fields(V& v) {
    v("titleLocal", titleLocal); v("soundLocal", soundLocal); v("sfxLocal", sfxLocal);
    v("vibrateLocal", vibrateLocal); v("soundOnLocal", soundOnLocal); v("sfxOnLocal", sfxOnLocal);
    v("vibrateOnLocal", vibrateOnLocal); v("soundOn", soundOn); v("sfxOn", sfxOn); v("vibrateOn", vibrateOn);
    v("stateSprites", stateSprites);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnSettings", &UISettings::OnBtnSettings);
    v("OnBtnBack", &UISettings::OnBtnBack);
    v("BtnSound", &UISettings::BtnSound);
    v("BtnSfx", &UISettings::BtnSfx);
    v("BtnVibrate", &UISettings::BtnVibrate);
  }

  // Captions, then the three states.
  void Awake() override;

  void OnBtnSettings();  // click; the panel shown; the board's stage effect hidden
  void OnBtnBack();      // click; the panel hidden; the stage effect shown again
  void BtnSound();
  void BtnSfx();
  void BtnVibrate();

  // Each toggle's picture and caption from its setting; the music stops
  // while it is off and the current track starts again (from its start)
  // once it is on and not playing.
  void ShowSoundState();
  void ShowSfxState();
  void ShowVibrateState();

 private:
  // Click, flip, store, show: the click comes before the flip, so switching
  // effects back on makes no click and switching them off still clicks.
  void Toggle(int& setting, const std::string& key, void (UISettings::*show)());
  void ShowState(int setting, const engine::Ref<engine::GameObject>& toggle, const engine::Ref<engine::Text>& caption);
};

}  // namespace game
