// The desktop stand-in of the publisher SDK's bridge.
#include <nlohmann/json.hpp>

#include <memory>
#include <unordered_map>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/platform.h"
#include "engine/sdk.h"
#include "engine/system.h"
#include "engine/time.h"
#include "engine/world.h"
#include "services_internal.h"

namespace engine {

namespace {

namespace cb = sdk_callback;

// A callback waiting for its frame (and, for the A/B answer, its game time).
struct Pending {
  std::string callback;
  std::string arg;
  int frames = 0;         // frame ends to let pass before it is sent
  double time = 0;        // ...and game time it waits for
  std::function<void()> then;
};

struct Receiver {
  std::string object;
  std::string method;
};

class SdkSystem final : public System {
 public:
  SdkStandIn standIn;
  std::unordered_map<std::string, Receiver> receivers;
  std::vector<Pending> queue;
  SdkStandIn::VideoOverlay overlay;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // read by overlay callbacks

  ~SdkSystem() override { *alive = false; }

  void Queue(std::string callback, std::string arg, int frames, double time = 0, std::function<void()> then = {}) {
    queue.push_back({std::move(callback), std::move(arg), frames, time, std::move(then)});
  }

  // Messages sent at the end of a frame arrive at the start of the next.
  void FrameEnd() override {
    const double now = Time::timeAsDouble();
    std::vector<Pending> due;
    for (size_t i = 0; i < queue.size();) {
      Pending& p = queue[i];
      if (p.frames == 0 && p.time <= now) {
        due.push_back(std::move(p));
        queue.erase(queue.begin() + static_cast<long>(i));
        continue;
      }
      if (p.frames > 0) --p.frames;
      ++i;
    }
    for (Pending& p : due) {
      Send(p.callback, p.arg);
      if (p.then) p.then();
    }
  }

  void Send(const std::string& callback, const std::string& arg) {
    auto it = receivers.find(callback);
    if (it == receivers.end() || it->second.object.empty()) {
      log::Warn("sdk: no receiver for " + callback + "; dropped");
      return;
    }
    PostMessage(it->second.object, it->second.method.empty() ? callback : it->second.method, arg);
  }

  // The video's endings once it has been shown (or the overlay said so), one
  // a frame from the next frame on, the first not before game time `notBefore`.
  void QueueAfterShow(const std::string& placement, bool watched, double notBefore = 0) {
    if (!watched) {
      Queue(cb::PlayStateClose, placement, 0, notBefore);
      return;
    }
    Queue(cb::PlayStateRewardVerify, placement, 0, notBefore, [this, placement] {
      Queue(cb::PlayStateEnd, placement, 0, 0, [this, placement] { Queue(cb::PlayStateClose, placement, 0); });
    });
  }
};

SdkSystem& Sys() { return GetSystem<SdkSystem>(); }

}  // namespace

SdkBridge* SdkBridge::GetInstance() {
  if (!World::Current()) return nullptr;
  SdkStandIn& s = Sys().standIn;
  s.Record("GetInstance", {});
  return Platform::settings().sdk.available ? &s : nullptr;
}

void SdkBridge::SetReceiver(const std::string& callback, const std::string& objectName, const std::string& method) {
  if (!World::Current()) return;
  Sys().receivers[callback] = Receiver{objectName, method};
}

SdkStandIn& SdkStandIn::Current() {
  if (!World::Current()) {
    static SdkStandIn* outside = new SdkStandIn();
    return *outside;
  }
  return Sys().standIn;
}

void SdkStandIn::SetVideoOverlay(VideoOverlay overlay) { Sys().overlay = std::move(overlay); }

void SdkStandIn::Record(const std::string& call, std::vector<std::string> args) {
  using nlohmann::ordered_json;
  const bool inWorld = World::Current() != nullptr;
  Call c{inWorld ? Time::frameCount() : 0, inWorld ? Time::timeAsDouble() : 0.0, call, std::move(args)};
  ordered_json line;
  line["frame"] = c.frame;
  line["time"] = c.time;
  line["call"] = c.call;
  line["args"] = c.args;
  if (call == "SendEvent" && c.args.size() == 2) {
    line["event"] = c.args[0];
    ordered_json params = ordered_json::parse(c.args[1], nullptr, /*allow_exceptions=*/false);
    if (!params.is_object()) {
      log::Warn("sdk: SendEvent " + c.args[0] + ": its parameters are not a JSON object: " + c.args[1]);
      params = nullptr;
    }
    line["params"] = std::move(params);
  }
  calls_.push_back(std::move(c));
  detail::AppendDataLine("sdk.jsonl", line.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

void SdkStandIn::FetchABConfig() {
  Record("FetchABConfig", {});
  const Settings::Sdk& cfg = Platform::settings().sdk;
  if (!cfg.abConfig) return;  // this SDK never answers
  SdkSystem& sys = Sys();
  sys.Queue(cb::ABConfigFetched, *cfg.abConfig, 0, Time::timeAsDouble() + cfg.abDelay);
}

void SdkStandIn::CheckPermissions() { Record("CheckPermissions", {}); }

void SdkStandIn::ShowRewardAd(const std::string& placement) {
  Record("ShowRewardAd", {placement});
  SdkSystem& sys = Sys();
  const std::string& video = Platform::settings().sdk.video;
  if (video == "fail") {
    sys.Queue(cb::PlayStateFailed, placement, 0);
    return;
  }
  if (video == "ask" && sys.overlay) {
    // Shown now; the overlay's watch or close decides the rest.
    std::weak_ptr<bool> alive = sys.alive;
    SdkStandIn::VideoOverlay overlay = sys.overlay;
    sys.Queue(cb::PlayStateSuccess, placement, 0, 0, [alive, overlay, placement] {
      overlay(placement, [alive, placement](bool watched) {
        auto a = alive.lock();
        if (!a || !*a) return;  // the world has gone
        Sys().QueueAfterShow(placement, watched);
      });
    });
    return;
  }
  // "sdk.video_delay" counts from the show.
  const bool watched = video != "close";
  sys.Queue(cb::PlayStateSuccess, placement, 0, 0, [placement, watched] {
    Sys().QueueAfterShow(placement, watched, Time::timeAsDouble() + Platform::settings().sdk.videoDelay);
  });
}

void SdkStandIn::SendEvent(const std::string& eventName, const std::string& paramsJson) {
  Record("SendEvent", {eventName, paramsJson});
}

}  // namespace engine
