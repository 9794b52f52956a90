#pragma once
// Audio: clips by name from assets/audio/<name>.wav and sources that play them.
//
//   auto* src = go->AddComponent<engine::AudioSource>();
//   src->clip = "coin";
//   src->Play();
//
// Playback is kept as data in the world (what plays, from when, at what
// volume), so headless runs and tests see exactly what the window would play;
// the window hands the sound itself to an AudioBackend (SDL2_mixer). Sources
// play in real time: a clip that does not loop stops after its length of
// unscaled game time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"

namespace engine {

class AudioClip {
 public:
  std::string name;
  std::string path;      // the WAV file
  float length = 0;      // seconds
  int frequency = 0;     // samples per second
  int channels = 0;
  int64_t samples = 0;   // per channel

  // The clip assets/audio/<name>.wav, read once per world. Null (with a
  // warning naming it, once) when missing, not a PCM WAV file, or when the
  // name leaves the audio folder.
  static const AudioClip* Find(const std::string& name);
};

// The window's sound output. Voices are numbered by the engine; a voice plays
// one clip once or in a loop until stopped.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(uint64_t voice) = 0;
  virtual void SetPaused(uint64_t voice, bool paused) = 0;
  virtual void SetVolume(uint64_t voice, float volume) = 0;
};

// What a headless run played, for tests: the newest 2048 to 4096 events
// (the older half is dropped when 4096 are kept). The names are the world's
// own copies, kept for the world's life, so recording a sound allocates
// nothing once its names have been met.
struct AudioEvent {
  enum Kind { Play, Stop, Pause, UnPause, OneShot, Ended };
  Kind kind = Play;
  int64_t frame = 0;
  double time = 0;         // unscaled game time
  std::string_view object; // the source's object
  std::string_view clip;
  float volume = 0;     // the effective volume (0 when muted)
  bool loop = false;
};

class Audio {
 public:
  // The running world's output (null: silent). The window clears it before it goes.
  static void SetBackend(AudioBackend* backend);
  static const std::vector<AudioEvent>& events();
  static void ClearEvents();
  // The folder clips are read from.
  static std::string Folder();
};

class AudioSource : public Behaviour {
 public:
  std::string clip;          // clip name
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;  // plays whenever the source is enabled
  float volume = 1.0f;       // 0 to 1; changes while playing are heard at once

  template <class V> void Fields(V& v) {
    v("clip", clip);
    v("loop", loop);
    v("mute", mute);
    v("playOnAwake", playOnAwake);
    v("volume", volume);
  }

  // Plays the clip from its start (restarting it if it plays).
  void Play();
  void Stop();
  // Holds the clip where it is; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Plays a clip once beside the source's own, at volume * volumeScale.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
  // The clip plays (not paused, not ended).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  uint64_t voice_ = 0;  // the playing voice, 0 when none
  bool paused_ = false;
};

}  // namespace engine
