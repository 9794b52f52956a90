// Audio sources and clips. Playback is tracked here, frame by frame; the
// window's back-end only makes it heard.
#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/system.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

// Plays clips as voices whose positions advance here in real time, whether or not a back-end is
// set. AudioSource calls go to the world's AudioSystem, which reads a clip's length from its WAV
// header on first use, starts or ends voices, passes the change to the back-end and records an
// event. FrameBegin moves the positions and ends finished voices; AfterLateUpdate sends volume
// changes. A source has at most one main voice, whose id is in voice_ (0 for none), and any number
// of one-shots that only the system tracks.
ENGINE_REGISTER(AudioSource)

namespace {

// Little-endian whatever the host: bytes 44 AC 00 00 (hex) give 44100. The top byte is widened to
// unsigned first, as shifting it as an int could overflow.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Reads a PCM WAV file's format and length; false with the reason.
bool ReadWavHeader(const std::string& path, AudioClip& clip, std::string& why) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = "missing";
    return false;
  }
  // Closes the file on every return below.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, &std::fclose);
  unsigned char riff[12];
  if (std::fread(riff, 1, 12, f) != 12 || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    why = "not a WAV file";
    return false;
  }
  int bits = 0;
  bool haveFormat = false;
  unsigned char head[8];
  // Walks the chunks, each an 8-byte head with a name and a size, until the data chunk. Unknown
  // chunks are skipped, and fmt must come before data because the length depends on it.
  while (std::fread(head, 1, 8, f) == 8) {
    const uint32_t size = Le32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || std::fread(fmt, 1, 16, f) != 16) break;
      if (Le16(fmt) != 1) {
        why = "not PCM";
        return false;
      }
      clip.channels = Le16(fmt + 2);
      clip.frequency = static_cast<int>(Le32(fmt + 4));
      bits = Le16(fmt + 14);
      haveFormat = clip.channels > 0 && clip.frequency > 0 && (bits == 8 || bits == 16);
      if (!haveFormat) {
        why = "unsupported format";
        return false;
      }
      // Skips what is left of a longer fmt chunk, plus the pad byte that follows an odd-sized
      // chunk; a size of 18 skips 2.
      if (std::fseek(f, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR) != 0) break;
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!haveFormat) break;
      // Counts one sample per channel: 176400 bytes of 16-bit stereo make 44100 samples, 1 s at
      // 44100 Hz. The sound data itself is not read.
      clip.samples = size / (clip.channels * (bits / 8));
      clip.length = static_cast<float>(static_cast<double>(clip.samples) / clip.frequency);
      return true;
    } else if (std::fseek(f, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
      break;
    }
  }
  why = "no format or data chunk";
  return false;
}

float Effective(const AudioSource& s, float scale = 1.0f) {
  // The product is clamped, so volume 0.8 with scale 2 gives 1, not 1.6.
  return s.mute ? 0.0f : std::clamp(s.volume * scale, 0.0f, 1.0f);
}

}  // namespace

// The running world's playback.
class AudioSystem final : public System {
 public:
  struct Voice {
    uint64_t id;
    Ref<AudioSource> source;
    // Not owned: it points into clips, whose unique_ptr values keep their address when the map
    // grows. Removing a clip while a voice uses it would leave this dangling.
    const AudioClip* clip;
    double position = 0;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    float scale = 1.0f;  // one-shots: volumeScale
    float sent = -1.0f;  // the volume the back-end has
  };

  AudioBackend* backend = nullptr;
  std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips;
  std::unordered_set<std::string> missing;
  std::vector<Voice> voices;
  std::vector<AudioEvent> events;
  // Starts at 1 so that 0 can mean no voice.
  uint64_t nextVoice = 1;

  const AudioClip* Clip(const std::string& name) {
    if (auto it = clips.find(name); it != clips.end()) return it->second.get();
    // A failed name is remembered, so its warning comes once and the disk isn't tried again; a
    // file added later is not noticed by this system.
    if (missing.count(name)) return nullptr;
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->path = Audio::Folder() + "/" + name + ".wav";
    std::string why = "the name leaves the audio folder";
    // The name is checked before the file is opened. ReadWavHeader replaces the reason when it
    // fails, so the text set above remains only for a refused name.
    if (name.empty() || !Resources::IsSafePath(name) || !ReadWavHeader(clip->path, *clip, why)) {
      log::Warn("audio: no clip \"" + name + "\" (" + clip->path + ": " + why + ")");
      missing.insert(name);
      return nullptr;
    }
    return (clips[name] = std::move(clip)).get();
  }

  void Record(AudioEvent::Kind kind, const AudioSource& s, const std::string& clip, float volume, bool loop) {
    // A long run keeps the newest events only: the older half goes when the
    // list is full, in place, so a warm list allocates nothing (a shot sound
    // twice a frame would otherwise grow it for ever).
    if (events.capacity() < kMaxEvents) events.reserve(kMaxEvents);
    if (events.size() >= kMaxEvents) events.erase(events.begin(), events.begin() + kMaxEvents / 2);
    events.push_back({kind, Time::frameCount(), Time::unscaledTimeAsDouble(), Name(s.gameObject()->name), Name(clip),
                      volume, loop});
  }
  // The world's copy of a name (made the first time it is met).
  std::string_view Name(const std::string& n) {
    auto it = names.find(n);
    if (it == names.end()) it = names.insert(n).first;
    return *it;
  }
  // Recorded events hold views into these strings. Set elements stay in place when the set grows,
  // but erasing one would break the events that name it.
  std::unordered_set<std::string> names;
  static constexpr size_t kMaxEvents = 4096;

  Voice* Find(uint64_t id) {
    for (Voice& v : voices)
      if (v.id == id) return &v;
    return nullptr;
  }

  // Adds a voice without ending the source's earlier one; Play does that itself. sent starts as
  // the volume given to the back-end, so AfterLateUpdate stays quiet until it changes.
  uint64_t Start(AudioSource& s, const AudioClip& clip, bool loop, bool oneShot, float scale) {
    Voice v{nextVoice++, Ref<AudioSource>(&s), &clip};
    v.loop = loop;
    v.oneShot = oneShot;
    v.scale = scale;
    v.sent = Effective(s, scale);
    if (backend) backend->Play(v.id, clip, v.sent, loop);
    voices.push_back(v);
    return v.id;
  }

  // Erasing shifts the later voices, so pointers and references into voices are invalid
  // afterwards. An unknown id does nothing.
  void End(uint64_t id) {
    auto it = std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices.end()) return;
    if (backend) backend->Stop(id);
    voices.erase(it);
  }

  // Stops a source's voice and its one-shots.
  void StopAll(AudioSource& s) {
    // Ids are gathered first because End changes the list being walked.
    std::vector<uint64_t> ids;
    for (const Voice& v : voices)
      if (v.source.get() == &s) ids.push_back(v.id);
    for (uint64_t id : ids) End(id);
    s.voice_ = 0;
    s.paused_ = false;
  }

  // Clips advance in real time; ended clips and voices of gone sources go.
  void FrameBegin() override {
    const double dt = Time::unscaledDeltaTime();
    for (size_t i = 0; i < voices.size();) {
      Voice& v = voices[i];
      AudioSource* s = v.source.get();
      if (!s) {
        End(v.id);
        // No step forward: after the erase, the next voice is at index i.
        continue;
      }
      // A looping voice's position grows past the clip's length; time() wraps it.
      if (!v.paused) v.position += dt;
      if (!v.loop && v.position >= v.clip->length) {
        // Only the main voice reports Ended and clears voice_. Both happen before End, which
        // destroys v.
        if (!v.oneShot) {
          Record(AudioEvent::Ended, *s, v.clip->name, v.sent, false);
          s->voice_ = 0;
        }
        End(v.id);
        continue;
      }
      ++i;
    }
  }

  // Volume and mute changes made during the frame reach the back-end.
  void AfterLateUpdate() override {
    for (Voice& v : voices) {
      AudioSource* s = v.source.get();
      if (!s) continue;
      const float e = Effective(*s, v.scale);
      if (e != v.sent) {
        v.sent = e;
        if (backend) backend->SetVolume(v.id, e);
      }
      // One-shots never loop, whatever the source's setting.
      if (!v.oneShot) v.loop = s->loop;
    }
  }
};

namespace {
AudioSystem& Sys() { return GetSystem<AudioSystem>(); }
}  // namespace

const AudioClip* AudioClip::Find(const std::string& name) {
  if (!World::Current()) return nullptr;
  return Sys().Clip(name);
}

void Audio::SetBackend(AudioBackend* backend) { Sys().backend = backend; }
const std::vector<AudioEvent>& Audio::events() { return Sys().events; }
void Audio::ClearEvents() { Sys().events.clear(); }

std::string Audio::Folder() {
  const World* w = World::Current();
  std::string root = w ? w->options().assetsDir : std::string();
  // Falls back to the directory fixed at build time when there is no world or its option is empty.
  if (root.empty()) root = RUNNER_ASSETS_DIR;
  return root + "/audio";
}

void AudioSource::Play() {
  AudioSystem& sys = Sys();
  // A restart ends only the main voice, without a Stop event; one-shots play on. If the clip can't
  // be found, the source is left silent with voice_ at 0.
  if (voice_) sys.End(voice_);
  voice_ = 0;
  paused_ = false;
  const AudioClip* c = sys.Clip(clip);
  if (!c) return;
  voice_ = sys.Start(*this, *c, loop, false, 1.0f);
  sys.Record(AudioEvent::Play, *this, clip, Effective(*this), loop);
}

void AudioSource::Stop() {
  AudioSystem& sys = Sys();
  // Read before StopAll clears voice_. One-shots are cut either way, but only a main voice gives a
  // Stop event.
  const bool had = voice_ != 0;
  sys.StopAll(*this);
  if (had) sys.Record(AudioEvent::Stop, *this, clip, Effective(*this), loop);
}

void AudioSource::Pause() {
  AudioSystem& sys = Sys();
  // Only the main voice pauses, and a repeated call returns without a second event.
  AudioSystem::Voice* v = voice_ ? sys.Find(voice_) : nullptr;
  if (!v || v->paused) return;
  v->paused = paused_ = true;
  if (sys.backend) sys.backend->SetPaused(v->id, true);
  sys.Record(AudioEvent::Pause, *this, clip, Effective(*this), loop);
}

void AudioSource::UnPause() {
  AudioSystem& sys = Sys();
  AudioSystem::Voice* v = voice_ ? sys.Find(voice_) : nullptr;
  if (!v || !v->paused) return;
  v->paused = paused_ = false;
  if (sys.backend) sys.backend->SetPaused(v->id, false);
  sys.Record(AudioEvent::UnPause, *this, clip, Effective(*this), loop);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  AudioSystem& sys = Sys();
  const AudioClip* c = sys.Clip(clipName);
  if (!c) return;
  // The returned id is dropped, so one-shots don't count in isPlaying() or time() and can't be
  // stopped singly.
  sys.Start(*this, *c, false, true, volumeScale);
  sys.Record(AudioEvent::OneShot, *this, clipName, Effective(*this, volumeScale), false);
}

bool AudioSource::isPlaying() const { return voice_ != 0 && !paused_; }

float AudioSource::time() const {
  if (!voice_) return 0;
  AudioSystem::Voice* v = Sys().Find(voice_);
  if (!v) return 0;
  double len = v->clip->length;
  double pos = v->position;
  // For a 1.5 s loop, a position of 3.5 reads as 0.5.
  if (v->loop && len > 0) pos = std::fmod(pos, len);
  return static_cast<float>(pos);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // With no main voice, one-shots ring out after a disable; OnDestroy cuts them.
  if (voice_) Stop();
}

void AudioSource::OnDestroy() { Sys().StopAll(*this); }

}  // namespace engine
