// The desktop stand-in of the platform leaderboards.
#include <nlohmann/json.hpp>

#include "engine/leaderboard.h"
#include "engine/platform.h"
#include "engine/system.h"
#include "engine/time.h"
#include "engine/world.h"
#include "services_internal.h"

namespace engine {

namespace {

// Holds the answers back so that, in a running world, ReportScore never calls done before it
// returns.
class LeaderboardSystem final : public System {
 public:
  struct Done {
    int64_t frame;  // runs on a frame after this one
    bool success;
    std::function<void(bool)> fn;
  };
  std::vector<Leaderboards::Post> posts;
  std::vector<Done> pending;
  int rejected = 0;  // reports rejected so far ("leaderboard.reject_first")

  void FrameBegin() override {
    const int64_t frame = Time::frameCount();
    // Due entries are moved out before any callback runs, because a callback may report again and
    // grow pending. A report made in frame 10 is answered in frame 11 at the earliest.
    std::vector<Done> due;
    for (size_t i = 0; i < pending.size();) {
      if (pending[i].frame < frame) {
        due.push_back(std::move(pending[i]));
        pending.erase(pending.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
    for (Done& d : due)
      if (d.fn) d.fn(d.success);
  }
};

}  // namespace

Leaderboards::LocalUser Leaderboards::localUser() {
  LocalUser u;
  u.authenticated = Platform::settings().leaderboard.signedIn;
  if (u.authenticated) {
    u.userName = "Player";
    u.id = "local";
  }
  return u;
}

void Leaderboards::ReportScore(int64_t score, const std::string& board, std::function<void(bool)> done) {
  if (!World::Current()) {
    // With no world there is no later frame to answer in, so the failure is reported at once.
    if (done) done(false);
    return;
  }
  LeaderboardSystem& sys = GetSystem<LeaderboardSystem>();
  const bool signedIn = authenticated();
  // Only signed-in reports count: with rejectFirst at 2, the first two fail and the third is
  // posted.
  if (signedIn && sys.rejected < Platform::settings().leaderboard.rejectFirst) {
    ++sys.rejected;  // the platform refuses it: nothing is posted, the answer is a failure
    sys.pending.push_back({Time::frameCount(), false, std::move(done)});
    return;
  }
  if (signedIn) {
    Post p{Time::frameCount(), Time::timeAsDouble(), board, score};
    nlohmann::ordered_json line;
    line["frame"] = p.frame;
    line["time"] = p.time;
    line["board"] = p.board;
    line["score"] = p.score;
    detail::AppendDataLine("leaderboard.jsonl",
                           line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    // Moved last, since the data line above still reads p.
    sys.posts.push_back(std::move(p));
  }
  // A signed-out report posts nothing but still gets its answer, a failure, on a later frame.
  sys.pending.push_back({Time::frameCount(), signedIn, std::move(done)});
}

const std::vector<Leaderboards::Post>& Leaderboards::posts() {
  static const std::vector<Post> kNone;
  return World::Current() ? GetSystem<LeaderboardSystem>().posts : kNone;
}

}  // namespace engine
