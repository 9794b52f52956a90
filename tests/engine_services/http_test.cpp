// The HTTP client against a local server started by the test.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "engine/behaviour.h"
#include "engine/http.h"
#include "engine/objects.h"
#include "engine/time.h"
#include "services_util.h"

namespace {

using engine::Http;
using engine::HttpOptions;
using engine::HttpRequest;
using testsupport::QuietWorld;
using services_test::TimeServer;

// Steps frames until the request is handed back, measuring the longest frame.
struct Waited {
  bool done = false;
  int frames = 0;
  double longestFrameMs = 0;
};
Waited StepUntilDone(engine::World& world, const HttpRequest& req, double limitSeconds = 20) {
  Waited w;
  const auto start = std::chrono::steady_clock::now();
  while (!req.done()) {
    const auto before = std::chrono::steady_clock::now();
    world.Step();
    const auto after = std::chrono::steady_clock::now();
    w.longestFrameMs = std::max(w.longestFrameMs, std::chrono::duration<double, std::milli>(after - before).count());
    ++w.frames;
    if (std::chrono::duration<double>(after - start).count() > limitSeconds) return w;
    if (!req.done()) usleep(1000);  // let the worker run; frames stay short either way
  }
  w.done = true;
  return w;
}

TEST(Http, GoodReplyErrorStatusAndOversizedBody) {
  TimeServer server({"--body", "2026-12-25 10:00:00"});
  engine::World world(QuietWorld());
  struct Case {
    std::string pathAndQuery;
    int status;
    std::string body;
    std::string errorHas;  // empty: ok
  } cases[] = {
      {"/time.php", 200, "2026-12-25 10:00:00", ""},
      {"/time.php?status=500", 500, "2026-12-25 10:00:00", "HTTP 500"},
      {"/time.php?status=404&body=", 404, "", "HTTP 404"},
      {"/time.php?size=10485760", 200, "", "larger than 1048576 bytes"},
      {"/time.php?body=%E6%97%B6%E9%97%B4", 200, "时间", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pathAndQuery);
    HttpRequest req = Http::Get(server.url(c.pathAndQuery));
    EXPECT_FALSE(req.done()) << "a reply is handed over at a frame's start, never at once";
    Waited w = StepUntilDone(world, req);
    ASSERT_TRUE(w.done);
    const engine::HttpResult& r = req.result();
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    if (c.errorHas.empty()) {
      EXPECT_TRUE(r.ok()) << r.error;
    } else {
      EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
    }
  }
  EXPECT_EQ(Http::pending(), 0);
}

TEST(Http, AServerThatNeverAnswersTimesOutWithoutBlockingFrames) {
  TimeServer server({"--never"});
  engine::World world(QuietWorld());
  HttpOptions o;
  o.connectTimeoutMs = 500;
  o.timeoutMs = 700;
  HttpRequest req = Http::Get(server.url(), o);
  Waited w = StepUntilDone(world, req, 10);
  ASSERT_TRUE(w.done) << "the timeout never fired";
  EXPECT_FALSE(req.result().ok());
  EXPECT_NE(req.result().error.find("timed out"), std::string::npos) << req.result().error;
  EXPECT_GT(w.frames, 100) << "frames went on while the request waited";
  EXPECT_LT(w.longestFrameMs, 100) << "a frame waited for the network";
}

TEST(Http, NoServerAddressFailsOnTheNextFrame) {
  engine::World world(QuietWorld());
  for (const std::string url : {"/time.php", "", "ftp://127.0.0.1/time.php", "http:///time.php"}) {
    SCOPED_TRACE(url);
    HttpRequest req = Http::Get(url);
    EXPECT_FALSE(req.done());
    world.Step();
    ASSERT_TRUE(req.done());
    EXPECT_FALSE(req.result().ok());
    EXPECT_EQ(req.result().status, 0);
  }
}

TEST(Http, AClosedPortFailsWithANetworkError) {
  // A port that was free a moment ago and has nobody listening.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  const int port = ntohs(addr.sin_port);
  close(fd);

  engine::World world(QuietWorld());
  HttpRequest req = Http::Get("http://127.0.0.1:" + std::to_string(port) + "/time.php");
  ASSERT_TRUE(StepUntilDone(world, req).done);
  EXPECT_FALSE(req.result().ok());
  EXPECT_EQ(req.result().status, 0);
  EXPECT_FALSE(req.result().error.empty());
}

// A routine awaits the request as the game's time routine does.
class TimeAsker : public engine::Behaviour {
 public:
  std::string url;
  std::vector<std::string> log;
  engine::Routine Ask() {
    log.push_back("asked at " + std::to_string(engine::Time::frameCount()));
    engine::HttpResult r = co_await engine::Http::Get(url);
    log.push_back(r.ok() ? "body " + r.body : "error " + r.error);
  }
  void Start() override { StartRoutine("Ask", Ask()); }
};

TEST(Http, ARoutineAwaitsTheReply) {
  TimeServer server({"--body", "2026-01-02 03:04:05"});
  engine::World world(QuietWorld());
  auto* asker = engine::CreateGameObject("asker")->AddComponent<TimeAsker>();
  asker->url = server.url();
  ASSERT_TRUE(world.StepUntil(
      [&] {
        usleep(500);
        return asker->log.size() == 2;
      },
      20000));
  EXPECT_EQ(asker->log[1], "body 2026-01-02 03:04:05");
}

// The headless loops' pacing: while a request is in flight the frames follow
// the wall clock, so a reply that takes 0.3 s lands after about 0.3 s of game
// time (not hundreds of fast frames later, nor before); with nothing in flight
// frames run at once.
TEST(FramePacer, InFlightFramesFollowTheWallClockOthersRunAtOnce) {
  TimeServer server({"--delay", "0.3"});
  engine::World world(QuietWorld());
  engine::FramePacer pacer;
  const float frameTime = world.options().frameTime;
  auto fast = std::chrono::steady_clock::now();
  for (int i = 0; i < 600; ++i) {
    pacer.BeforeFrame(frameTime);
    world.Step();
  }
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - fast).count(), 2.0)
      << "10 s of game time with nothing in flight";

  HttpRequest req = Http::Get(server.url());
  const double asked = engine::Time::timeAsDouble();
  while (!req.done() && engine::Time::timeAsDouble() - asked < 5) {
    pacer.BeforeFrame(frameTime);
    world.Step();
  }
  ASSERT_TRUE(req.done());
  const double took = engine::Time::timeAsDouble() - asked;
  // About the game time it really took (a loaded machine's late wake-ups allowed for).
  EXPECT_GT(took, 0.3 - 0.05);
  EXPECT_LT(took, 0.3 + 0.25);

  fast = std::chrono::steady_clock::now();
  for (int i = 0; i < 600; ++i) {
    pacer.BeforeFrame(frameTime);
    world.Step();
  }
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - fast).count(), 2.0)
      << "back to full speed once the reply is in";
}

TEST(Http, AWorldDestroyedDuringARequestDropsTheReply) {
  TimeServer server({"--delay", "0.3"});
  HttpRequest req;
  {
    engine::World world(QuietWorld());
    req = Http::Get(server.url());
    world.Step();
  }
  usleep(500 * 1000);  // the worker finishes into a world that is gone
  EXPECT_FALSE(req.done());
  engine::World next(QuietWorld());
  next.Step();
  EXPECT_FALSE(req.done()) << "another world never receives it";
}

}  // namespace
