// Animators: transitions, triggers, timed events, controller files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/world.h"
#include "ui_test_util.h"

using namespace engine;

namespace {

// Receives the controller's events ("Tick" with a text) and notes the frame.
class TickReceiver : public Behaviour {
 public:
  std::vector<std::string> ticks;
  std::vector<int64_t> frames;
  void Tick(const std::string& what) {
    ticks.push_back(what);
    frames.push_back(Time::frameCount());
  }
  template <class V> static void Methods(V& v) { v("Tick", &TickReceiver::Tick); }
};
ENGINE_REGISTER(TickReceiver)

struct Animators : ::testing::Test {
  World w{uitest::Options()};
  GameObject* go = nullptr;
  Animator* anim = nullptr;
  TickReceiver* rx = nullptr;
  void SetUp() override {
    go = CreateGameObject("Tile");
    rx = go->AddComponent<TickReceiver>();
    anim = go->AddComponent<Animator>();
    anim->SetRuntimeAnimatorController(AnimatorController::Load("Anim/Tile"));
    ASSERT_TRUE(anim->hasController());
  }
  std::string State() const { return anim->GetCurrentAnimatorStateInfo(0).name; }
  int Count(const std::string& what) const {
    return static_cast<int>(std::count(rx->ticks.begin(), rx->ticks.end(), what));
  }
};

TEST_F(Animators, EventFiresOncePerPassAtItsTime) {
  // Idle loops every second with an event at 0.5 s.
  w.StepSeconds(0.45f);
  EXPECT_EQ(Count("idle"), 0);
  w.StepSeconds(0.1f);
  EXPECT_EQ(Count("idle"), 1);
  w.StepSeconds(2.0f);  // 2.55 s in: passes at 0.5, 1.5 and 2.5
  EXPECT_EQ(Count("idle"), 3);
  // At 60 frames a second the event lands on frames 30, 90, 150.
  EXPECT_EQ(rx->frames, (std::vector<int64_t>{30, 90, 150}));

  // A clip that does not loop fires its start and end events once and moves on by exit time.
  anim->SetTrigger("CreateTrigger");
  w.Step();
  EXPECT_EQ(State(), "Appear");
  EXPECT_EQ(Count("appear-start"), 1);
  w.StepSeconds(2.0f);
  EXPECT_EQ(Count("appear-start"), 1);
  EXPECT_EQ(Count("appear-end"), 1);
  EXPECT_EQ(State(), "Idle");
  // A faster animator passes the clip sooner; a disabled one stands still.
  anim->Play("Idle", 0, 0);
  rx->ticks.clear();
  anim->speed = 2;
  w.StepSeconds(0.3f);
  EXPECT_EQ(Count("idle"), 1);
  anim->SetEnabled(false);
  w.StepSeconds(3.0f);
  EXPECT_EQ(Count("idle"), 1);
}

TEST_F(Animators, TriggerIsConsumedByTheTransitionThatUsesIt) {
  anim->SetTrigger("CreateTrigger");
  EXPECT_TRUE(anim->GetBool("CreateTrigger"));
  w.Step();
  EXPECT_EQ(State(), "Appear");
  EXPECT_FALSE(anim->GetBool("CreateTrigger")) << "consumed";
  w.StepSeconds(1.0f);
  EXPECT_EQ(State(), "Idle") << "no second pass of Appear";

  // A trigger whose transition needs more waits, set, until the rest holds.
  anim->SetTrigger("AnimTrigger");
  w.StepSeconds(0.2f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(anim->GetBool("AnimTrigger"));
  anim->SetInteger("AnimState", 1);
  w.Step();
  EXPECT_EQ(State(), "Pay");
  EXPECT_FALSE(anim->GetBool("AnimTrigger"));
  // ResetTrigger withdraws one.
  w.StepSeconds(1.0f);
  anim->SetTrigger("AnimTrigger");
  anim->ResetTrigger("AnimTrigger");
  w.Step();
  EXPECT_EQ(State(), "Idle");

  // Bool and float conditions together; the bool going false leaves again.
  anim->SetBool("Run", true);
  w.Step();
  EXPECT_EQ(State(), "Run");
  anim->SetBool("Run", false);
  w.Step();
  EXPECT_EQ(State(), "Idle");
  anim->SetFloat("Speed", 0.5f);
  anim->SetBool("Run", true);
  w.Step();
  EXPECT_EQ(State(), "Idle");
}

TEST_F(Animators, PlayJumpsAndDisablingResets) {
  anim->Play("Run", 0, 0.5f);
  EXPECT_EQ(State(), "Run");
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  anim->Play("Run");  // plays already: no restart
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  // A stage frozen at a normalised time (speed 0), as the cracking glass is: it stays there,
  // and the events past that time do not fire; speed 1 lets it run on from there.
  anim->speed = 0;
  anim->Play("Idle", 0, 0.25f);
  w.StepSeconds(2);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_EQ(Count("idle"), 0);
  anim->speed = 1;
  w.StepSeconds(0.3f);
  EXPECT_EQ(Count("idle"), 1);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.55f, 0.02f);
  anim->Play("Run", 0, 0.5f);
  anim->SetInteger("AnimState", 1);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(anim->GetInteger("AnimState"), 0);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1.5f) << "back to the default";

  // Replacing the controller (a run controller for the character models).
  anim->SetRuntimeAnimatorController(AnimatorController::Load("Anim/Body_Ani"));
  EXPECT_EQ(State(), "Stand");
  anim->SetBool("Run", true);
  w.Step();
  EXPECT_EQ(State(), "Running");
  log::StartCapture();
  anim->SetBool("NoSuchParameter", true);
  EXPECT_TRUE(log::CapturedContains("no parameter NoSuchParameter"));
  EXPECT_EQ(AnimatorController::Load("Anim/NotThere"), nullptr);
  log::StopCapture();
  anim->SetRuntimeAnimatorController(nullptr);
  EXPECT_FALSE(anim->GetBool("Run"));
}

TEST_F(Animators, ControllerFilesWithFaultsSayWhere) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"{", "malformed JSON"},
      {R"({"states": []})", "states: expected a list of states"},
      {R"({"states": [{"name": "A"}], "default": "B"})", "default: expected the name"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "needs conditions or an exit time"},
      {R"({"parameters": [{"name": "x", "type": "bool"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [["x", "greater", 1]]}]})",
       "does not fit the parameter's type"},
      {R"({"states": [{"name": "A", "events": [{"time": 0.1}]}]})", "events[0].function"},
      {R"({"states": [{"name": "A", "lenght": 1}]})", "states[0].lenght: unknown key"},
  };
  for (const auto& tc : cases) {
    AnimatorController c;
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse(tc.text, "x.controller.json", c, error)) << tc.text;
    EXPECT_NE(error.find(tc.error), std::string::npos) << error;
    EXPECT_EQ(error.rfind("x.controller.json: ", 0), 0u) << error;
  }
}

}  // namespace
