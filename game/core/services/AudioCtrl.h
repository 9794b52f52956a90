#pragma once
// The game scene's audio: one music track at a time and any number of sound
// effects, each a prepared audio source addressed by its index. The music
// sources are those of the child `BGM`, the effect sources those of `SFX`, in
// the order they are attached. The data store's SoundOff ("soundOff") keeps
// music from starting and SfxOff ("sfxOff") keeps effects from starting.
//
// An index outside its list is a warning naming it; nothing plays.
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "game/core/services/AudioBGMType.h"
#include "game/core/services/AudioSFXType.h"

namespace game {

class AudioCtrl : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> BGM;
  engine::Ref<engine::GameObject> SFX;
  std::vector<engine::Ref<engine::AudioSource>> audioBGMSources;  // the music list
  std::vector<engine::Ref<engine::AudioSource>> audioSFXSources;  // the effect list
  // The first live audio component; a later one changes nothing while it lives.
  static engine::Instance<AudioCtrl> Instance;
  AudioBGMType preBGM = AudioBGMType::BGMNORMALGOLD;  // the track before a preview

  template <class V> void Fields(V& v) {
    v("BGM", BGM);
    v("SFX", SFX);
    v("preBGM", preBGM);
  }

  void Awake() override;

  // Plays music index `audioType` (any index of the music list) from its start.
  void PlayBgm(AudioBGMType audioType);
  void PlayBgm(int index) { PlayBgm(static_cast<AudioBGMType>(index)); }
  void StopBgm();
  void PauseBgm();
  void ResumeBgm();
  // Starts the current track again if it is not playing (after music was switched on).
  void ResetBgm();
  void RecoredPreBGM();
  // Back to the remembered track, faded in from 0 to 1 over 2 s.
  void ResumePreBgm();
  void PlaySfx(AudioSFXType audioType);
  void StopSfx(AudioSFXType audioType);

  // Seconds of the fade back to the remembered track.
  static constexpr float kResumeFadeSeconds = 2.0f;

 private:
  engine::AudioSource* Music(int index, const char* what) const;
  engine::AudioSource* Effect(int index, const char* what) const;
  engine::AudioSource* CurrentMusic(const char* what) const;
};

}  // namespace game
