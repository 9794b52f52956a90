// The bridge component's first-instance rule, an absent SDK, and the facade's
// operations that show nothing.
#include <gtest/gtest.h>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "game/core/sdk/ADManager.h"
#include "game/core/sdk/QuarlyADManager.h"
#include "game/core/sdk/ZilManager.h"
#include "sdk_fixture.h"

namespace {

using game::ADID;
using game::ADManager;
using game::QuarlyADManager;
using sdk_test::SdkGame;
using sdk_test::SdkSettings;

// The fixture's bridge already holds Instance when the second component is added, so the later one
// has to give way. Only that component is expected to go: its GameObject can still be found by
// name, and the recorded calls hold a single GetInstance.
TEST(SdkBridge, TheFirstBridgeComponentStaysAndALaterOneRemovesItself) {
  SdkGame g;
  QuarlyADManager* first = QuarlyADManager::Instance;
  ASSERT_EQ(first, g.bridge);
  ASSERT_NE(first->_ajc, nullptr);
  engine::GameObject* other = engine::CreateGameObject("QuarlyADManager2");
  other->AddComponent<QuarlyADManager>();
  // A frame passes before the lookup, so the check holds whether the removal takes effect at once
  // or at the end of the frame.
  g.world.Step();
  EXPECT_EQ(QuarlyADManager::Instance.get(), first);
  EXPECT_EQ(other->GetComponent<QuarlyADManager>(), nullptr) << "the component is gone";
  ASSERT_NE(engine::Find("QuarlyADManager2"), nullptr) << "its object stays";
  EXPECT_EQ(g.Calls(), std::vector<std::string>{"GetInstance"}) << "only the first asks for the bridge instance";
}

TEST(SdkBridge, WithoutTheSdkEveryCallIsSkipped) {
  engine::Settings absent = SdkSettings();
  // Availability has to be set before SdkGame is built, because the fixture takes its settings in
  // the constructor.
  absent.sdk.available = false;
  SdkGame g(absent);
  EXPECT_EQ(g.bridge->_ajc, nullptr);
  g.InitSdk();
  int ran = 0;
  // The counter sits in the reward, close and show slots; the other three actions are null.
  ADManager::Instance().ShowRewardAd([&] { ++ran; }, nullptr, [&] { ++ran; }, nullptr, [&] { ++ran; }, nullptr, 0,
                                     {}, {}, ADID::SettleDouble);
  g.bridge->FetchABConfig();
  game::ZilManager::Instance().ZilEventLogIn(1);
  g.world.StepSeconds(2);
  EXPECT_EQ(ran, 0) << "no video plays, no callback comes";
  EXPECT_EQ(g.Calls(), std::vector<std::string>{"GetInstance"});
}

// Unlike the case with an absent SDK, there is no component to ask for the instance, so not even
// GetInstance is recorded.
TEST(SdkBridge, ARequestWithoutABridgeComponentShowsNothing) {
  SdkGame g(SdkSettings(), sdk_test::Bridge::None);
  g.InitSdk();
  ADManager::Instance().ShowRewardAd(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, {}, {}, ADID::Sign);
  g.world.StepSeconds(1);
  EXPECT_TRUE(g.Calls().empty());
}

TEST(SdkBridge, TheFullScreenAndNativeOperationsShowNothing) {
  SdkGame g;
  ADManager& ads = ADManager::Instance();
  int ran = 0;
  auto count = [&] { ++ran; };
  ads.ShowFullScreenVideoAd(count, count, count, count, count, count);
  EXPECT_TRUE(static_cast<bool>(ads.lastCheckPlaySuccessAction)) << "kept before initialisation";
  // Cleared here so that the check after InitSdk can only see an action stored by the second
  // request.
  ads.ResetCheckPlayAction();
  EXPECT_FALSE(static_cast<bool>(ads.lastCheckPlaySuccessAction));
  ads.ShowNativeNannerAd();
  ads.ShowNativeIntersititialAd(count);
  ads.LoadFullScreenVideoAd(count, [&](int) { ++ran; }, count);
  g.InitSdk();
  ads.ShowFullScreenVideoAd(count, count, count, count, count, count);
  EXPECT_FALSE(static_cast<bool>(ads.lastCheckPlaySuccessAction)) << "initialised: nothing kept";
  g.world.StepSeconds(1);
  EXPECT_EQ(ran, 0);
  // One GetInstance comes from the component itself, then two checks add a pair each: 1 + 2 * 2 =
  // 5 calls.
  EXPECT_EQ(g.Calls(), (std::vector<std::string>{"GetInstance", "GetInstance", "CheckPermissions", "GetInstance",
                                                 "CheckPermissions"}))
      << "the checks before initialisation, nothing after";
  EXPECT_EQ(ads.RewardCodeIDAndroid.size(), 9u);
}

}  // namespace
