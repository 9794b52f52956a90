// The desktop window: SDL2 events in, one fixed step of the world and one
// drawn frame per display frame out.
#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_ttf.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "engine/window.h"
#include "engine/world.h"
#include "window_internal.h"

namespace engine {

bool WindowAvailable() { return true; }

namespace {

using Clock = std::chrono::steady_clock;

struct Pointer {
  // The window's pixel scale: SDL reports points, the screen is in drawable pixels.
  float sx = 1, sy = 1;
  int height = 0;  // drawable height, to turn y upwards
  std::map<SDL_FingerID, int> fingers;  // SDL's finger ids to ours (0 is the primary)
  bool mouseDown = false;

  // With a scale of 2 and a drawable height of 1200, the mouse at (100, 50) becomes (200, 1100).
  Vector2 FromMouse(int x, int y) const { return {static_cast<float>(x) * sx, static_cast<float>(height) - static_cast<float>(y) * sy}; }
  // Gives a finger the smallest number not in use, so with 0 and 2 on the screen a new finger gets
  // 1. Without make, an unknown finger gives -1 and nothing is stored.
  int FingerOf(SDL_FingerID id, bool make) {
    if (auto it = fingers.find(id); it != fingers.end()) return it->second;
    if (!make) return -1;
    int n = 0;
    for (bool taken = true; taken; ++n) {
      taken = false;
      for (auto& [k, v] : fingers) taken |= v == n;
      if (!taken) break;
    }
    fingers[id] = n;
    return n;
  }
};

// Run once before the first frame and again on each size change, so that the pointer scale, the
// drawing size and the input's screen size stay in step. A window 800 points wide with 1600 pixels
// gives sx = 2.
void Resize(SDL_Window* win, Pointer& p, int& width, int& height) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(win, &ww, &wh);
  SDL_GL_GetDrawableSize(win, &width, &height);
  // A window without area keeps its old scale, which avoids a division by zero.
  if (ww > 0 && wh > 0) {
    p.sx = static_cast<float>(width) / static_cast<float>(ww);
    p.sy = static_cast<float>(height) / static_cast<float>(wh);
  }
  p.height = height;
  if (width > 0 && height > 0) Input::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

// Handles one event; false when the window is to close.
bool HandleEvent(const SDL_Event& e, World& world, SDL_Window* win, Pointer& p, int& width, int& height) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: Resize(win, p, width, height); break;
        case SDL_WINDOWEVENT_MINIMIZED: world.SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED: world.SetPaused(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: world.SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: world.SetFocus(false); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL makes out of touches are left out here and below; the finger events
      // already report them, and one touch would count twice.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        p.mouseDown = true;
        Input::Feed({PointerEventKind::Down, 0, p.FromMouse(e.button.x, e.button.y)});
      }
      break;
    case SDL_MOUSEMOTION:
      // Movement counts only while the left button is held, so a hovering mouse feeds nothing.
      if (p.mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
        Input::Feed({PointerEventKind::Move, 0, p.FromMouse(e.motion.x, e.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && p.mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
        p.mouseDown = false;
        Input::Feed({PointerEventKind::Up, 0, p.FromMouse(e.button.x, e.button.y)});
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down gets a new number. A move or lift of a finger that is not in the
      // map is ignored.
      const int id = p.FingerOf(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      // SDL gives finger positions as fractions of the window, so they are scaled by the drawable
      // size rather than by sx and sy. At a height of 1000, y = 0.25 from the top becomes 750 from
      // the bottom.
      const Vector2 at{e.tfinger.x * static_cast<float>(width), (1 - e.tfinger.y) * static_cast<float>(height)};
      const PointerEventKind kind = e.type == SDL_FINGERDOWN   ? PointerEventKind::Down
                                    : e.type == SDL_FINGERUP   ? PointerEventKind::Up
                                                               : PointerEventKind::Move;
      Input::Feed({kind, id, at});
      // The number is given up only after the Up event has been fed with it; the next finger may
      // then take it.
      if (e.type == SDL_FINGERUP) p.fingers.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_TEXTINPUT: UI::TypeText(e.text.text); break;
    case SDL_KEYDOWN:
      // Only editing keys are handled here. Typed characters arrive as SDL_TEXTINPUT, with the
      // keyboard layout already applied.
      if (e.key.keysym.sym == SDLK_BACKSPACE) UI::Backspace();
      else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) UI::Submit();
      break;
    default: break;
  }
  return true;
}

// Call this after Draw and before the buffers are swapped: it reads the back buffer, whose
// contents are undefined after a swap.
bool Screenshot(const std::string& path, int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  // By default OpenGL pads each row to a multiple of 4 bytes. A row 5 pixels wide would take 16
  // bytes instead of 15 and overrun the tightly sized buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL reads bottom-up; pictures go top-down.
  std::vector<uint8_t> rows(pixels.size());
  const size_t stride = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.begin() + static_cast<long>(stride * static_cast<size_t>(height - 1 - y)), stride,
                rows.begin() + static_cast<long>(stride * static_cast<size_t>(y)));
  std::string error;
  if (!window::WritePng(path, width, height, rows, error)) {
    log::Error("--screenshot: " + error);
    return false;
  }
  log::Info("screenshot written: " + path);
  return true;
}

}  // namespace

// Runs the world in a window until it is closed, the world quits, beforeFrame refuses or maxFrames
// is reached. It returns false only if SDL, the window or the OpenGL context fails; without texts
// or sound it warns and goes on.
bool RunWindow(World& world, const WindowOptions& o) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as fingers, not as a mouse too
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  // The context attributes take effect only if set before the window is created.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) {
    log::Error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_Quit();
    return false;
  }
  SDL_GLContext gl = SDL_GL_CreateContext(win);
  if (!gl) {
    log::Error(std::string("cannot open a window (no OpenGL): ") + SDL_GetError());
    SDL_DestroyWindow(win);
    SDL_Quit();
    return false;
  }
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  if (TTF_Init() != 0) log::Warn(std::string("no texts: ") + TTF_GetError());
  std::unique_ptr<AudioBackend> sound = window::OpenSound();
  // The backend is handed over as a plain pointer while sound keeps ownership, so it has to be
  // withdrawn before sound is reset.
  if (sound) Audio::SetBackend(sound.get());
  SDL_StartTextInput();

  {
    // The inner block ends the drawer's life while the OpenGL context still exists, so that its
    // destructor can still release what it holds there.
    window::FrameDrawer drawer;
    drawer.Init();
    Pointer pointer;
    int width = o.width, height = o.height;
    // Replaces the requested size with the real drawable size, which can be larger on a
    // high-density display.
    Resize(win, pointer, width, height);
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(world.options().frameTime));
    auto due = Clock::now();
    int64_t frames = 0;
    bool open = true;
    while (open) {
      SDL_Event e;
      while (open && SDL_PollEvent(&e)) open = HandleEvent(e, world, win, pointer, width, height);
      if (!open) break;
      if (o.beforeFrame && !o.beforeFrame()) break;
      world.Step();
      drawer.Draw(width, height);
      ++frames;
      // Decided before the swap, while the back buffer still holds this frame for the screenshot.
      // A negative maxFrames means no limit.
      const bool last = world.quitRequested() || (o.maxFrames >= 0 && frames >= o.maxFrames);
      if (last && !o.screenshot.empty()) Screenshot(o.screenshot, width, height);
      SDL_GL_SwapWindow(win);
      if (o.afterFrame) o.afterFrame();
      if (last) break;
      // One step per frame time: a slow machine slows the game, it skips nothing.
      if (o.vsync) {
        // Adding to due instead of to the current time evens out small delays: with 16 ms frames,
        // being 10 ms late shortens the next sleep. When more than one frame late, due moves up to
        // now, so no burst of hurried frames follows.
        due += frameTime;
        const auto now = Clock::now();
        if (due > now) std::this_thread::sleep_until(due);
        else if (now - due > frameTime) due = now;
      }
    }
    // Runs that ended by quitting or at the frame limit took their picture in the loop. Here the
    // last frame has already been swapped away, so it is drawn again without stepping the world.
    if (!o.screenshot.empty() && !world.quitRequested() && (o.maxFrames < 0 || frames < o.maxFrames)) {
      // Closed by the player: the picture of the frame on the screen.
      drawer.Draw(width, height);
      Screenshot(o.screenshot, width, height);
    }
  }
  SDL_StopTextInput();
  if (sound) {
    // The order matters: the engine lets go of the backend, the backend halts its channels and
    // frees its chunks, and only then does the mixer close.
    Audio::SetBackend(nullptr);
    sound.reset();
    window::CloseSound();
  }
  TTF_Quit();
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return true;
}

}  // namespace engine
