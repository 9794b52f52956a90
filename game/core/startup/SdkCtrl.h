#pragma once
// The start-up object of the loading screen. It survives every scene load and
// runs the start-up of the game:
//
//  1. asks the publisher SDK for its A/B configuration (ABConfigFetched takes
//     the first answer only: "non", or a JSON object of texts);
//  2. on that answer runs the initialisation (init): the data store's load
//     with the configuration (DataCtrl::initData, which applies it through
//     DataCtrl::ConfigABData), ads, analytics and the log-in event, the
//     loading caption and a tip, and a server-time request (GetTimeFormNet);
//  3. opens the game scene (build index 2) once the gate holds: more than 1 s
//     since the initialisation, the loading bar full and one time reply
//     processed; or more than 5 s since the time request started.
//
// Start-up goes on without the SDK: an answer that does not come within 10 s
// counts as "non" (a late one is ignored like any second answer), and an
// answer that is neither "non" nor a JSON object of texts counts as no
// configuration. A start-up table that fails to load shows the data-error
// text on the loading screen and the game scene is never opened.
//
// The server time (GetTimeFormNet, SplitTime): the reply of the time endpoint
// is "yyyy-MM-dd HH:mm:ss"; it sets the data store's TimeNow and DateNow and
// the log-in dates and counts (loginTime, userRegisterTime, lastSignInTime,
// lastLoginTime, continuousLoginDays, loginDays), which are stored together
// in one flush. An empty reply, or one that is not a date in that form, means
// that no time is known: nothing is stored. The merge board asks again later
// through Instance with a callback.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "game/core/store/ABConfig.h"

namespace engine {
class Text;
}

namespace game {

class DataCtrl;

class SdkCtrl : public engine::Behaviour {
 public:
  // The first start-up object created; a later one does nothing.
  static engine::Instance<SdkCtrl> Instance;

  engine::Ref<engine::Text> loadingLocal;  // the loading caption
  engine::Ref<engine::Text> tipsText;      // a random loading tip
  float startTime = 0;         // game clock: when the initialisation ran
  float startWWWTime = 0;      // game clock: when the latest time request started; 0 before the first
  int isReady = 0;             // time replies processed before the game scene opened
  bool isSceneLoaded = false;  // the game scene has been opened (the gate fires once)
  std::function<void()> menuCallback;  // run after a processed reply (good or empty)
  bool isInitAB = false;       // the first A/B answer has been taken

  // Seconds without an answer from the SDK after which start-up goes on as
  // for "non".
  static constexpr float kABAnswerTimeout = 10.0f;

  template <class V> void Fields(V& v) {
    v("loadingLocal", loadingLocal);
    v("tipsText", tipsText);
  }
  template <class V> static void Methods(V& v) {
    v("ABConfigFetched", &SdkCtrl::ABConfigFetched);
    v("optimizationQua", &SdkCtrl::optimizationQua);
  }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  // The SDK's answer to the configuration request (only the first counts).
  void ABConfigFetched(const std::string& text);
  // Starts a server-time request; `callback` (may be empty) runs after its
  // reply has been processed, not after a failed request.
  void GetTimeFormNet(std::function<void()> callback);
  // Processes a reply body of the time endpoint.
  void SplitTime(const std::string& text);
  // Sets the target frame rate to 60 again.
  void optimizationQua();

  // The log-in dates that a server time `now` ("yyyy-MM-dd HH:mm:ss", already
  // checked) gives: updates the data store and stores every changed value in
  // one flush. Used by SplitTime; public for the calendar tests.
  static void ApplyServerTime(DataCtrl& d, const std::string& now);
  // Whether a reply body (without surrounding white space) is a date in the
  // reply's form.
  static bool IsServerTime(const std::string& text);

 private:
  void fetchABConfig();
  void init(const ABConfig* config);
  void InitAD();
  void SetLocalizeString();
  engine::Routine GetTime();
  // The gate has fired: raises DataCtrl::InitGame and loads the game scene.
  void LoadGameScene();

  float fetchTime_ = 0;      // game clock: when the configuration was asked for
  bool fetching_ = false;    // asked, no answer taken yet
  bool dataFailed_ = false;  // a start-up table failed: the gate stays shut
};

}  // namespace game
