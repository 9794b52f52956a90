// The SDK bridge's desktop stand-in: answers, their timing and order, and sdk.jsonl.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/sdk.h"
#include "engine/time.h"
#include "services_util.h"

namespace {

using engine::SdkBridge;
using engine::SdkStandIn;
using services_test::AddProbe;
using services_test::MessageProbe;
using testsupport::StartedWorld;
using testsupport::TempFolder;

// Passing nullopt for `ab` sets up an SDK that never answers the AB request. The video delay is
// not a parameter, so it stays at its default unless a test sets it afterwards.
engine::Settings SdkSettings(std::optional<std::string> ab, float delay, const std::string& video) {
  engine::Settings s;
  s.sdk.abConfig = std::move(ab);
  s.sdk.abDelay = delay;
  s.sdk.video = video;
  return s;
}

// Every callback goes to the probe object.
MessageProbe* ProbeForAllCallbacks() {
  // The probe object is created in the current world, so a StartedWorld must exist before this is
  // called. The receiver is given by object name, and each callback keeps its own name as the
  // method, so Names() reads as the list of callbacks.
  MessageProbe* p = AddProbe("SdkReceiver");
  for (const char* cb : {"ABConfigFetched", "PlayStateSuccess", "PlayStateRewardVerify", "PlayStateEnd",
                         "PlayStateClose", "PlayStateFailed"})
    SdkBridge::SetReceiver(cb, "SdkReceiver");
  return p;
}

TEST(SdkStandIn, AnswersTheAbRequestAfterTheDelayOfGameTime) {
  TempFolder dir;
  StartedWorld w(dir.path(), SdkSettings(std::string(R"({"stagelistversion":"1"})"), 0.5f, "reward"));
  MessageProbe* probe = ProbeForAllCallbacks();
  w.world.Step();
  SdkBridge* sdk = SdkBridge::GetInstance();
  ASSERT_NE(sdk, nullptr);
  // Taken after one step and just before the request, so the difference from the probe's recorded
  // time is the delay plus the delivery frames.
  const double asked = engine::Time::timeAsDouble();
  sdk->FetchABConfig();
  ASSERT_TRUE(w.world.StepUntil([&] { return !probe->got.empty(); }, 200));
  const MessageProbe::Got& g = probe->got[0];
  EXPECT_EQ(g.method, "ABConfigFetched");
  EXPECT_EQ(g.arg, R"({"stagelistversion":"1"})");
  const double late = g.time - asked;
  // The 1e-6 only absorbs rounding. The upper bound is two frames of 1/60 s plus half a frame of
  // slack: 0.5 + 0.0417, about 0.542 s.
  EXPECT_GE(late, 0.5 - 1e-6);
  EXPECT_LE(late, 0.5 + 2.5 / 60) << "arrives within two frames of the delay";
  // Steps well past the delay, so a repeated answer would show up as a second entry.
  w.world.StepSeconds(2);
  EXPECT_EQ(probe->got.size(), 1u) << "answered once";
}

TEST(SdkStandIn, TheDelayIsGameTime) {
  TempFolder dir;
  StartedWorld w(dir.path(), SdkSettings(std::string("non"), 0.5f, "reward"));
  MessageProbe* probe = ProbeForAllCallbacks();
  // The scale goes to zero before the request, so none of the 0.5 s can run off while the world
  // steps for 2 s, four times the delay.
  engine::Time::SetTimeScale(0);
  SdkBridge::GetInstance()->FetchABConfig();
  w.world.StepSeconds(2);
  EXPECT_TRUE(probe->got.empty()) << "no game time passed";
  // With the scale back at 1 the same pending request is answered. Nothing is asked again, so
  // stopped time holds a request back and does not drop it.
  engine::Time::SetTimeScale(1);
  ASSERT_TRUE(w.world.StepUntil([&] { return !probe->got.empty(); }, 60));
  EXPECT_EQ(probe->got[0].arg, "non");
}

TEST(SdkStandIn, NullAbConfigNeverAnswersAndAnAbsentSdkHasNoInstance) {
  TempFolder dir;
  {
    // The delay is 0 here, so five silent seconds can only come from the missing answer and not
    // from a long wait.
    StartedWorld w(dir.path(), SdkSettings(std::nullopt, 0.0f, "reward"));
    MessageProbe* probe = ProbeForAllCallbacks();
    SdkBridge::GetInstance()->FetchABConfig();
    w.world.StepSeconds(5);
    EXPECT_TRUE(probe->got.empty());
  }
  // With the SDK unavailable GetInstance returns null, so callers have to test the pointer before
  // using it.
  engine::Settings absent;
  absent.sdk.available = false;
  StartedWorld w(dir.path(), absent);
  EXPECT_EQ(SdkBridge::GetInstance(), nullptr);
}

// "sdk.video_delay" holds the first ending after the show for that much game
// time (0: the next frame); the rest follow one a frame.
TEST(SdkStandIn, EachVideoEndingArrivesInOrderOneFrameApartAfterTheVideoDelay) {
  // `callbacks` is the whole expected sequence. `delay` falls between its first and second
  // entries, not before the first.
  struct Case {
    const char* video;
    float delay;
    std::vector<std::string> callbacks;
  } cases[] = {
      {"reward", 0, {"PlayStateSuccess", "PlayStateRewardVerify", "PlayStateEnd", "PlayStateClose"}},
      {"close", 0, {"PlayStateSuccess", "PlayStateClose"}},
      {"fail", 0, {"PlayStateFailed"}},
      {"ask", 0, {"PlayStateSuccess", "PlayStateRewardVerify", "PlayStateEnd", "PlayStateClose"}},  // headless: reward
      {"reward", 0.75f, {"PlayStateSuccess", "PlayStateRewardVerify", "PlayStateEnd", "PlayStateClose"}},
      {"close", 0.75f, {"PlayStateSuccess", "PlayStateClose"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.video) + " after " + std::to_string(c.delay) + " s");
    TempFolder dir;
    engine::Settings settings = SdkSettings(std::string("non"), 0.5f, c.video);
    settings.sdk.videoDelay = c.delay;
    StartedWorld w(dir.path(), settings);
    MessageProbe* probe = ProbeForAllCallbacks();
    w.world.Step();
    const int64_t asked = engine::Time::frameCount();
    SdkBridge::GetInstance()->ShowRewardAd("109");
    // For a delay of 0.75 this steps 0.6 s, still inside the wait, so only the first callback may
    // have arrived. With a delay of 0 there is no pending stage to look at, and the check below is
    // skipped.
    w.world.StepSeconds(c.delay * 0.8f);
    if (c.delay > 0) {
      EXPECT_EQ(probe->Names(), std::vector<std::string>{"PlayStateSuccess"}) << "still pending";
    }
    // Brings the total to 2.1 s for a 0.75 s delay, enough for the wait and for the remaining
    // callbacks at one a frame.
    w.world.StepSeconds(1.5f);
    EXPECT_EQ(probe->Names(), c.callbacks);
    ASSERT_FALSE(probe->got.empty());
    // Asked after frame `asked`: sent at the end of the next frame, received
    // at the start of the one after it.
    EXPECT_EQ(probe->got[0].frame, asked + 2);
    // The placement passed to ShowRewardAd comes back as the argument of each callback, a failure
    // included.
    for (size_t i = 0; i < probe->got.size(); ++i) EXPECT_EQ(probe->got[i].arg, "109");
    // "fail" gives a single callback, so there is no gap to measure.
    if (probe->got.size() < 2) continue;
    const double wait = probe->got[1].time - probe->got[0].time;
    EXPECT_GE(wait, c.delay - 1e-6);
    // One frame after the delay plus half a frame of slack: at most 0.775 s for 0.75, and 0.025 s
    // for 0, where the next frame comes about 0.017 s later.
    EXPECT_LE(wait, c.delay + 1.5 / 60) << "the frame after the delay";
    // Starts at 2 because the gap between entries 0 and 1 is the video delay, checked above.
    for (size_t i = 2; i < probe->got.size(); ++i)
      EXPECT_EQ(probe->got[i].frame, probe->got[i - 1].frame + 1) << "callback " << i;
  }
}

TEST(SdkStandIn, TheWindowOverlayDecidesAnAskedVideo) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed");
    TempFolder dir;
    StartedWorld w(dir.path(), SdkSettings(std::string("non"), 0.5f, "ask"));
    MessageProbe* probe = ProbeForAllCallbacks();
    std::function<void(bool)> finish;
    std::string shown;
    // The overlay stores the completion function instead of calling it, which leaves the video
    // open until the test decides how it ends. It is set before ShowRewardAd so that "ask" goes to
    // it and not to the headless reward ending.
    SdkStandIn::SetVideoOverlay([&](const std::string& placement, std::function<void(bool)> f) {
      shown = placement;
      finish = std::move(f);
    });
    SdkBridge::GetInstance()->ShowRewardAd("101");
    w.world.StepSeconds(1);
    EXPECT_EQ(shown, "101");
    EXPECT_EQ(probe->Names(), std::vector<std::string>{"PlayStateSuccess"}) << "waiting for the player";
    ASSERT_TRUE(finish);
    // True stands for a video watched to the end and brings the reward callbacks. False brings
    // PlayStateClose alone, so no reward is verified.
    finish(watched);
    w.world.StepSeconds(1);
    std::vector<std::string> expected = {"PlayStateSuccess"};
    if (watched) expected.insert(expected.end(), {"PlayStateRewardVerify", "PlayStateEnd", "PlayStateClose"});
    else expected.push_back("PlayStateClose");
    EXPECT_EQ(probe->Names(), expected);
  }
}

TEST(SdkStandIn, ReceiversCanRenameTheMethodAndAMissingReceiverWarns) {
  TempFolder dir;
  StartedWorld w(dir.path(), SdkSettings(std::string("non"), 0.0f, "fail"));
  MessageProbe* probe = AddProbe("Bridge");
  // The third argument is the method to call on the object. Without it, as on the next line, the
  // callback's own name is used.
  SdkBridge::SetReceiver("ABConfigFetched", "Bridge", "Renamed");
  SdkBridge::SetReceiver("PlayStateFailed", "Nobody");
  // Capture starts before the stepping because the warning appears when the message is sent, not
  // when the receiver is set.
  engine::log::StartCapture();
  SdkBridge::GetInstance()->FetchABConfig();
  SdkBridge::GetInstance()->ShowRewardAd("102");
  w.world.StepSeconds(0.5f);
  EXPECT_EQ(probe->Names(), std::vector<std::string>{"Renamed"});
  EXPECT_TRUE(engine::log::CapturedContains("missing object: Nobody")) << "the engine's message warning";
  engine::log::StopCapture();
}

TEST(SdkStandIn, EveryOutgoingCallIsALineOfSdkJsonl) {
  TempFolder dir;
  StartedWorld w(dir.path());
  w.world.Step();
  // GetInstance is itself logged as the first line. Keeping the pointer makes it one call, so the
  // file holds exactly six lines.
  SdkBridge* sdk = SdkBridge::GetInstance();
  sdk->FetchABConfig();
  w.world.Step();
  sdk->CheckPermissions();
  sdk->ShowRewardAd("101");
  sdk->SendEvent("gt_ad_request", R"({"level":3,"ad_type":"激励视频"})");
  engine::log::StartCapture();
  // Bad parameters give a warning but the call is still logged, with null `params`, as the last
  // line checked below.
  sdk->SendEvent("broken", "{not json");
  EXPECT_TRUE(engine::log::CapturedContains("not a JSON object"));
  engine::log::StopCapture();

  // Read while the world is still running, so each line has to reach the file without waiting for
  // shutdown.
  std::vector<std::string> lines = testsupport::ReadLines(dir.file("sdk.jsonl"));
  ASSERT_EQ(lines.size(), 6u);
  std::vector<nlohmann::json> j;
  for (const std::string& l : lines) j.push_back(nlohmann::json::parse(l));
  // rfind with position 0 is a prefix test. The raw text is compared because a parsed
  // nlohmann::json object sorts its keys and would hide their order.
  EXPECT_EQ(lines[0].rfind(R"({"frame":1,"time":)", 0), 0u) << "frame, time, call, args in that order: " << lines[0];
  EXPECT_EQ(j[0]["call"], "GetInstance");
  EXPECT_EQ(j[1]["call"], "FetchABConfig");
  EXPECT_EQ(j[1]["args"], nlohmann::json::array());
  EXPECT_EQ(j[2]["frame"], 2);
  // Frame 2 at 60 frames a second is 2/60, about 0.033 s.
  EXPECT_NEAR(j[2]["time"].get<double>(), 2.0 / 60, 1e-6);
  EXPECT_EQ(j[2]["call"], "CheckPermissions");
  EXPECT_EQ(j[3]["call"], "ShowRewardAd");
  EXPECT_EQ(j[3]["args"], nlohmann::json::array({"101"}));
  EXPECT_FALSE(j[3].contains("event"));
  EXPECT_EQ(j[4]["call"], "SendEvent");
  EXPECT_EQ(j[4]["args"][0], "gt_ad_request");
  EXPECT_EQ(j[4]["event"], "gt_ad_request");
  EXPECT_EQ(j[4]["params"], nlohmann::json::parse(R"({"level":3,"ad_type":"激励视频"})"));
  EXPECT_NE(lines[4].find("激励视频"), std::string::npos) << "UTF-8 kept as it is";
  EXPECT_TRUE(j[5]["params"].is_null());
  EXPECT_EQ(SdkStandIn::Current().calls().size(), 6u);
}

}  // namespace
