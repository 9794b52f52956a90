#pragma once
// HTTP GET on a worker thread, awaited by a routine:
//
//   engine::HttpRequest req = engine::Http::Get(url);
//   co_await req;                      // resumes after the frame's Update
//   if (!req.result().ok()) engine::log::Warn(req.result().error);
//
// The reply (status, body, error text) is handed to the main thread at the
// start of the first frame after it arrives. A URL that is not
// "http://host..." or "https://host..." fails on the next frame without
// touching the network. The request has connect and total timeouts and a cap
// on the body; no signal handlers are installed. A world destroyed while a
// request runs drops its reply.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/routine.h"

namespace engine {

struct HttpResult {
  int status = 0;     // the HTTP status; 0 when no reply came
  std::string body;
  std::string error;  // empty on a 2xx reply; else what went wrong ("HTTP 500", a network error...)
  bool ok() const { return error.empty(); }
};

struct HttpOptions {
  long connectTimeoutMs = 3000;
  long timeoutMs = 8000;               // the whole request
  size_t maxBodyBytes = 1024 * 1024;   // a longer reply fails
};

namespace detail {
struct HttpState;
}

class HttpRequest {
 public:
  HttpRequest() = default;
  explicit HttpRequest(std::shared_ptr<detail::HttpState> s) : s_(std::move(s)) {}

  bool valid() const { return static_cast<bool>(s_); }
  // The reply has been handed to the main thread.
  bool done() const;
  // The reply (empty until done()).
  const HttpResult& result() const;
  const std::string& url() const;

  // Awaitable from a routine; `co_await` gives the result.
  bool await_ready() const { return done(); }
  void await_suspend(Routine::Handle h) const;
  HttpResult await_resume() const { return result(); }

 private:
  std::shared_ptr<detail::HttpState> s_;
};

class Http {
 public:
  static HttpRequest Get(const std::string& url);
  static HttpRequest Get(const std::string& url, const HttpOptions& options);
  // The options of Get(url) in the running world.
  static void SetDefaultOptions(const HttpOptions& options);
  static HttpOptions DefaultOptions();
  // Requests of the running world not yet handed back.
  static int pending();
};

// Wall-clock pacing of a headless loop (the app's and the tests'). A headless
// frame takes a fraction of a millisecond, so a reply that really takes 30 ms
// would land hundreds of frames (seconds of game time) later. While a request
// of the running world is in flight, BeforeFrame() holds each frame until its
// slot on the wall clock (one frame time after the previous one), so the reply
// lands after the game time it really took, as on a phone; with nothing in
// flight it returns at once. `always` paces every frame (--realtime).
//
//   engine::FramePacer pacer;
//   for (;;) { pacer.BeforeFrame(world.options().frameTime); world.Step(); }
class FramePacer {
 public:
  explicit FramePacer(bool always = false) : always_(always) {}
  // Call before each frame's World::Step.
  void BeforeFrame(double frameTime);

 private:
  bool always_;
  bool pacing_ = false;
  int64_t slot_ = 0;  // the coming frame's slot, counted from start_
  std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
