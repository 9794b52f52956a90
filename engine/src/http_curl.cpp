// HTTP GET over libcurl, one worker thread per request. The worker only
// touches the request's shared state; the world's system hands finished
// replies to the main thread at the start of a frame.
#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/http.h"
#include "engine/system.h"
#include "engine/world.h"

namespace engine {

namespace detail {
// One request, shared by the worker thread, the HttpRequest handles and the world's pending list,
// so it lives until the last of them lets go. url and options are set before the thread starts and
// only read afterwards, which is why they need no lock.
struct HttpState {
  std::string url;
  HttpOptions options;
  std::atomic<bool> cancel{false};  // the world went away: stop soon
  std::mutex mutex;
  bool finished = false;            // the worker is done (guarded by mutex)
  HttpResult pendingResult;         // the worker's result (guarded by mutex)
  bool delivered = false;           // main thread only
  HttpResult result;                // main thread only
};
}  // namespace detail

namespace {

using detail::HttpState;

// Called by the worker, or by Http::Get when a request fails before a worker runs. It fills only
// the pending slot; a handle sees nothing until HttpSystem::FrameBegin moves the result over.
void Finish(HttpState& s, HttpResult r) {
  std::lock_guard<std::mutex> lock(s.mutex);
  s.pendingResult = std::move(r);
  s.finished = true;
}

bool LooksLikeHttpUrl(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string p = scheme;
    if (url.compare(0, p.size(), p) == 0) return url.size() > p.size() && url[p.size()] != '/';
  }
  return false;
}

// Lives on the worker's stack, so the body can grow without the lock and reaches the shared state
// only through Finish.
struct Transfer {
  HttpState* state;
  std::string body;
  bool tooLong = false;
};

// Any return value other than len tells curl to stop. The limit is checked before appending, so
// the body never exceeds maxBodyBytes: with a limit of 10 and 8 bytes held, 2 more fit and 3 end
// the transfer.
size_t OnBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t len = size * n;
  if (t->body.size() + len > t->state->options.maxBodyBytes) {
    t->tooLong = true;
    return 0;  // makes curl stop with a write error
  }
  t->body.append(data, len);
  return len;
}

// A non-zero return aborts the transfer, so a cancel takes effect the next time curl calls this,
// not at once.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<HttpState*>(user)->cancel.load() ? 1 : 0;
}

// Takes the shared_ptr by value: the thread is detached, and its own copy keeps the state alive
// after the world and the handles are gone.
void Run(std::shared_ptr<HttpState> s) {
  HttpResult r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "cannot start a request";
    Finish(*s, std::move(r));
    return;
  }
  Transfer t{s.get(), {}, false};
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, s->url.c_str());
  // Keeps curl from using signals for its timeouts, which does not work well with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, s->options.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, s->options.timeoutMs);
  // Stops early when the server announces the size; OnBody enforces the same limit when it does
  // not.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s->options.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // Progress reporting is off by default, and OnProgress would then never be called to see the
  // cancel flag.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, s.get());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  r.status = static_cast<int>(status);
  // Tested first because a stop by OnBody also comes back as a curl error and would otherwise be
  // reported as a plain write failure.
  if (t.tooLong || rc == CURLE_FILESIZE_EXCEEDED) {
    r.error = "reply body larger than " + std::to_string(s->options.maxBodyBytes) + " bytes";
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    r.error = "timed out (" + std::string(errbuf[0] ? errbuf : curl_easy_strerror(rc)) + ")";
  } else if (rc != CURLE_OK) {
    r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
  } else if (status < 200 || status >= 300) {
    // The body is kept with the error, so a 404 gives "HTTP 404" and the page the server sent.
    r.error = "HTTP " + std::to_string(status);
    r.body = std::move(t.body);
  } else {
    r.body = std::move(t.body);
  }
  Finish(*s, std::move(r));
}

// The running world's requests: hands finished ones over at each frame's start.
class HttpSystem final : public System {
 public:
  HttpOptions defaults;
  std::vector<std::shared_ptr<HttpState>> pending;

  ~HttpSystem() override {
    for (auto& s : pending) s->cancel = true;  // workers drop their replies
  }

  void FrameBegin() override {
    // The index moves on only when nothing was erased, since erasing shifts the next request into
    // slot i.
    for (size_t i = 0; i < pending.size();) {
      HttpState& s = *pending[i];
      bool finished;
      {
        std::lock_guard<std::mutex> lock(s.mutex);
        finished = s.finished;
        if (finished) s.result = std::move(s.pendingResult);
      }
      if (finished) {
        s.delivered = true;
        pending.erase(pending.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  }
};

// Http::Get runs this before it starts a worker, so curl's global setup is complete before any
// thread creates a handle.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool HttpRequest::done() const { return s_ && s_->delivered; }

const HttpResult& HttpRequest::result() const {
  static const HttpResult kNone;
  return s_ ? s_->result : kNone;
}

const std::string& HttpRequest::url() const {
  static const std::string kNone;
  return s_ ? s_->url : kNone;
}

// The condition holds its own shared_ptr, so the wait does not depend on this HttpRequest staying
// alive. An empty handle is ready at once.
void HttpRequest::await_suspend(Routine::Handle h) const {
  std::shared_ptr<HttpState> s = s_;
  detail::SetWait(h, WaitKind::Until, 0, [s] { return !s || s->delivered; });
}

HttpRequest Http::Get(const std::string& url) { return Get(url, DefaultOptions()); }

HttpRequest Http::Get(const std::string& url, const HttpOptions& options) {
  auto s = std::make_shared<HttpState>();
  s->url = url;
  s->options = options;
  // Without a world no system would deliver the result, so the request is completed on the spot.
  if (!World::Current()) {
    s->result.error = "no running world";
    s->delivered = true;
    return HttpRequest(s);
  }
  // Listed before the URL check, so a bad URL or a failed thread start is delivered at a frame's
  // start like a real reply.
  GetSystem<HttpSystem>().pending.push_back(s);
  if (!LooksLikeHttpUrl(url)) {
    Finish(*s, HttpResult{0, {}, "no server address (\"" + url + "\" is not an http URL)"});
    return HttpRequest(s);
  }
  GlobalInit();
  try {
    std::thread(Run, s).detach();
  } catch (const std::system_error& e) {
    Finish(*s, HttpResult{0, {}, std::string("cannot start a worker thread: ") + e.what()});
  }
  return HttpRequest(s);
}

void Http::SetDefaultOptions(const HttpOptions& options) { GetSystem<HttpSystem>().defaults = options; }
HttpOptions Http::DefaultOptions() { return World::Current() ? GetSystem<HttpSystem>().defaults : HttpOptions{}; }
int Http::pending() { return World::Current() ? static_cast<int>(GetSystem<HttpSystem>().pending.size()) : 0; }

// Sleeps until the frame's slot is due. Each due time is computed from start_, so errors do not
// add up: with a frame time of 0.02, slot 3 is due 60 ms after the start. A late frame does not
// sleep at all.
void FramePacer::BeforeFrame(double frameTime) {
  if (!always_ && Http::pending() == 0) {
    pacing_ = false;
    return;
  }
  if (!pacing_) {
    // A request was made during the frame that just ran (a fraction of a
    // millisecond ago): the coming frame is one frame time after it.
    // --realtime starts with its first frame at once.
    pacing_ = true;
    start_ = std::chrono::steady_clock::now();
    slot_ = always_ ? 0 : 1;
  }
  const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(static_cast<double>(slot_) * frameTime));
  ++slot_;
  std::this_thread::sleep_until(due);
}

}  // namespace engine
