// Sound through SDL2_mixer: each engine voice plays on a mixer channel.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "engine/log.h"
#include "window_internal.h"

namespace engine::window {

namespace {

class MixerOutput final : public AudioBackend {
 public:
  ~MixerOutput() override {
    // Channels play straight from the chunks' memory, so they must be silent before the chunks are
    // freed.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
  }

  void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) override {
    // A voice that is started again gives up its old channel first; otherwise its entry would be
    // overwritten and the old sound could no longer be stopped.
    Stop(voice);
    Mix_Chunk* chunk = ChunkOf(clip.path);
    if (!chunk) return;
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) return;  // every channel busy: this sound is skipped
    Mix_Volume(ch, Volume(volume));
    voices_[voice] = {ch, chunk};
  }
  void Stop(uint64_t voice) override {
    if (const int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
    voices_.erase(voice);
  }
  void SetPaused(uint64_t voice, bool paused) override {
    if (const int ch = Channel(voice); ch >= 0) {
      if (paused) Mix_Pause(ch);
      else Mix_Resume(ch);
    }
  }
  void SetVolume(uint64_t voice, float volume) override {
    if (const int ch = Channel(voice); ch >= 0) Mix_Volume(ch, Volume(volume));
  }

 private:
  struct Playing {
    int channel;
    Mix_Chunk* chunk;
  };
  // Clamps, then rounds to the nearest mixer step: with a maximum of 128, 0.7 gives 89.6 and so
  // 90.
  static int Volume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
  // The voice's channel while it still plays that voice's sound, else -1.
  int Channel(uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    const Playing p = it->second;
    // The mixer reuses a channel number once its sound has ended, so the chunk is compared as
    // well. A stale entry is dropped here, and calls for that voice then leave the channel's new
    // sound alone.
    if (!Mix_Playing(p.channel) || Mix_GetChunk(p.channel) != p.chunk) {
      voices_.erase(it);
      return -1;
    }
    return p.channel;
  }
  // Loads a sound on first use and keeps it until the output is destroyed. A failed load is kept
  // as null too, so it warns once and the file is not tried again.
  Mix_Chunk* ChunkOf(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) log::Warn("sound " + path + " cannot be played: " + Mix_GetError());
    return chunks_[path] = c;
  }
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<uint64_t, Playing> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSound() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warn(std::string("no sound: ") + SDL_GetError());
    return nullptr;
  }
  // If the device does not open, the subsystem started above is shut down again, so a null result
  // leaves nothing for CloseSound to undo.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::Warn(std::string("no sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(32);
  return std::make_unique<MixerOutput>();
}

void CloseSound() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine::window
