/*
 * Turns an index into one of the audio sources gathered in Awake and starts, stops or fades it.
 * The current track is held in DataCtrl's currBgmType, and stopping, pausing, resuming and
 * resetting find their source through it, so it may change only after the old track was stopped.
 * Both lists are read through one checked lookup that warns and gives null, so callers just test
 * the pointer. RecoredPreBGM has to run before the track changes for ResumePreBgm to return to it.
 */
#include "game/core/services/AudioCtrl.h"

#include <string>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/tween.h"
#include "game/core/store/DataCtrl.h"

namespace game {

engine::Instance<AudioCtrl> AudioCtrl::Instance;

ENGINE_REGISTER(AudioCtrl)

namespace {

// Without a holder the list stays empty, and every later index into it is warned about.
void ReadSources(const engine::Ref<engine::GameObject>& holder, std::vector<engine::Ref<engine::AudioSource>>& out) {
  out.clear();
  if (!holder) return;
  std::vector<engine::AudioSource*> found;
  holder->GetComponents(found);
  for (engine::AudioSource* s : found) out.emplace_back(s);
}

engine::AudioSource* At(const std::vector<engine::Ref<engine::AudioSource>>& list, int index, const char* listName,
                        const char* what) {
  // Tested while still signed, since -1 cast to size_t would become a huge position. With 3
  // sources, 0 to 2 pass.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::log::Warn(std::string("AudioCtrl.") + what + ": " + listName + " index " + std::to_string(index) +
                      " is outside the list of " + std::to_string(list.size()));
    return nullptr;
  }
  engine::AudioSource* s = list[static_cast<size_t>(index)].get();
  if (!s) engine::log::Warn(std::string("AudioCtrl.") + what + ": " + listName + " source " + std::to_string(index) +
                            " is gone");
  return s;
}

}  // namespace

void AudioCtrl::Awake() {
  if (Instance) return;  // the live audio component stays
  Instance = this;
  ReadSources(BGM, audioBGMSources);
  ReadSources(SFX, audioSFXSources);
  engine::Tween::Init();
}

engine::AudioSource* AudioCtrl::Music(int index, const char* what) const {
  return At(audioBGMSources, index, "music", what);
}
engine::AudioSource* AudioCtrl::Effect(int index, const char* what) const {
  return At(audioSFXSources, index, "effect", what);
}
engine::AudioSource* AudioCtrl::CurrentMusic(const char* what) const {
  return Music(static_cast<int>(DataCtrl::Instance().currBgmType), what);
}

void AudioCtrl::PlayBgm(AudioBGMType audioType) {
  DataCtrl& data = DataCtrl::Instance();
  if (data.SoundOff == 1) return;
  const int index = static_cast<int>(audioType);
  engine::log::Debug("初始游戏播放音乐 " + std::to_string(index));
  engine::AudioSource* next = Music(index, "PlayBgm");
  if (!next) return;  // the current track keeps playing
  // Must come before the write to currBgmType, through which StopBgm finds the old track. If the
  // requested track is already playing, it is stopped here and Play starts it over.
  StopBgm();
  next->Play();
  data.currBgmType = audioType;
}

void AudioCtrl::StopBgm() {
  if (engine::AudioSource* s = CurrentMusic("StopBgm"); s && s->isPlaying()) s->Stop();
}

void AudioCtrl::PauseBgm() {
  if (engine::AudioSource* s = CurrentMusic("PauseBgm"); s && s->isPlaying()) s->Pause();
}

void AudioCtrl::ResumeBgm() {
  if (engine::AudioSource* s = CurrentMusic("ResumeBgm"); s && s->isPaused()) s->UnPause();
}

void AudioCtrl::ResetBgm() {
  engine::AudioSource* s = CurrentMusic("ResetBgm");
  // Going through PlayBgm keeps the SoundOff test in force.
  if (s && !s->isPlaying()) PlayBgm(DataCtrl::Instance().currBgmType);
}

void AudioCtrl::RecoredPreBGM() { preBGM = DataCtrl::Instance().currBgmType; }

void AudioCtrl::ResumePreBgm() {
  DataCtrl& data = DataCtrl::Instance();
  if (preBGM == data.currBgmType) return;
  engine::AudioSource* back = Music(static_cast<int>(preBGM), "ResumePreBgm");
  if (!back) return;
  if (engine::AudioSource* s = CurrentMusic("ResumePreBgm")) s->Stop();
  data.currBgmType = preBGM;
  // Silenced before Play, so the track is not heard at its former volume ahead of the fade.
  back->volume = 0.0f;
  back->Play();
  // The fade outlives this call and the source may be destroyed meanwhile, so the callbacks hold a
  // Ref and test it at each step.
  engine::Ref<engine::AudioSource> ref(back);
  engine::Tween::To([ref] { return ref ? ref->volume : 1.0f; },
                    [ref](float v) { if (ref) ref->volume = v; }, 1.0f, kResumeFadeSeconds)
      .SetTarget(back);
}

void AudioCtrl::PlaySfx(AudioSFXType audioType) {
  if (DataCtrl::Instance().SfxOff == 1) return;
  if (engine::AudioSource* s = Effect(static_cast<int>(audioType), "PlaySfx")) s->Play();
}

void AudioCtrl::StopSfx(AudioSFXType audioType) {
  if (engine::AudioSource* s = Effect(static_cast<int>(audioType), "StopSfx")) s->Stop();
}

}  // namespace game
