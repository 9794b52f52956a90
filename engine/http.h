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
#include <cstddef>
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

}  // namespace engine
