/*
 * Start asks for the A/B configuration, and the first answer, real or timed out, goes through
 * ABConfigFetched into init, which loads the data and sends the time request. Update polls the
 * answer's timeout and then the gate, which reads startTime, startWWWTime, isReady and the loading
 * bar. SplitTime feeds that gate by raising isReady, and ApplyServerTime turns the reply into
 * log-in dates in the data store.
 */
#include "game/core/startup/SdkCtrl.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/gameobject.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/registry.h"
#include "engine/scene.h"
#include "engine/sdk.h"
#include "engine/time.h"
#include "engine/ui_widgets.h"
#include "game/core/sdk/ADManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/DecimalText.h"
#include "game/core/startup/Loading.h"
#include "game/core/sdk/NorvGameManager.h"
#include "game/core/sdk/QuarlyADManager.h"
#include "game/core/sdk/ZilManager.h"

namespace game {

engine::Instance<SdkCtrl> SdkCtrl::Instance;

ENGINE_REGISTER(SdkCtrl)

namespace {

using D = DataObject;

constexpr int kGameScene = 2;
constexpr float kReadyDelay = 1.0f;    // condition A: seconds since the initialisation
constexpr float kTimeFallback = 5.0f;  // condition B: seconds since the time request

// The SDK's answer as a map: a JSON object whose every value is a text. The
// pairs are logged in the answer's order.
bool ParseABAnswer(const std::string& text, ABConfig& out) {
  // With exceptions off, malformed text yields a discarded value, which is no object and so is
  // refused by the next check.
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return false;
  // Every value is checked before one is copied, so {"a":"1","b":2} is refused whole and `out`
  // stays untouched.
  for (const auto& [key, value] : j.items())
    if (!value.is_string()) return false;
  for (const auto& [key, value] : j.items()) {
    const std::string v = value.get<std::string>();
    engine::log::Info("ABConfigFetched key: " + key + " value: " + v);
    out[key] = v;
  }
  return true;
}

}  // namespace

void SdkCtrl::Awake() {
  if (Instance) return;  // the first start-up object stays the one
  Instance = this;
  engine::Application::SetTargetFrameRate(60);
  engine::SdkBridge::SetReceiver(engine::sdk_callback::ABConfigFetched, gameObject()->name);
}

void SdkCtrl::Start() {
  if (Instance.get() != this) return;
  engine::DontDestroyOnLoad(gameObject());
  fetchABConfig();
}

void SdkCtrl::OnEnable() { ZilManager::Instance().TimeStatisticalResume(); }

void SdkCtrl::OnDestroy() { ZilManager::Instance().TimeStatisticalPause(); }

void SdkCtrl::optimizationQua() { engine::Application::SetTargetFrameRate(60); }

void SdkCtrl::fetchABConfig() {
  // Set before the request, and without a bridge too, so the timeout in Update still gets start-up
  // going when no answer can come.
  fetchTime_ = engine::Time::time();
  fetching_ = true;
  if (QuarlyADManager* bridge = QuarlyADManager::Instance) {
    bridge->FetchABConfig();
  } else {
    engine::log::Warn("SdkCtrl: no bridge component; the A/B configuration cannot be asked for");
  }
}

void SdkCtrl::Update() {
  if (Instance.get() != this) return;
  const float now = engine::Time::time();
  if (fetching_ && !isInitAB && now - fetchTime_ > kABAnswerTimeout) {
    engine::log::Warn("ABConfigFetched: no answer from the SDK after 10 s; starting without an A/B configuration");
    // Takes the same path as a real answer; that sets isInitAB, so this branch runs only once.
    ABConfigFetched("non");
  }
  // Tested after the timeout branch, which may just have run init and set dataFailed_.
  if (isSceneLoaded || dataFailed_) return;
  Loading* loading = Loading::_instance;
  // A failed time request leaves isReady at 0, so this condition stays false and only b can open
  // the gate.
  const bool a = now - startTime > kReadyDelay && loading && loading->isLoading && isReady == 1;
  // Looks at neither the bar nor the reply: a request started at 12 s opens the gate just after 17
  // s.
  const bool b = startWWWTime != 0 && now - startWWWTime > kTimeFallback;
  if (a || b) LoadGameScene();
}

void SdkCtrl::LoadGameScene() {
  engine::log::Info("start-up gate open: loading the game scene");
  DataCtrl::Instance().InitGame = true;
  DataCtrl::Instance().GetTicket();  // the day change, before the game scene opens
  isReady = 0;
  // Besides shutting the gate, this stops SplitTime from counting the replies to later time
  // requests.
  isSceneLoaded = true;
  engine::SceneManager::Load(kGameScene);
}

void SdkCtrl::ABConfigFetched(const std::string& text) {
  if (Instance.get() != this) return;
  if (isInitAB) {
    engine::log::Info("ABConfigFetched: a later answer is ignored: " + text);
    return;
  }
  // Set before the text is judged, so even an unusable answer is final.
  isInitAB = true;
  fetching_ = false;
  engine::log::Info("ABConfigFetched " + text);
  DataCtrl& d = DataCtrl::Instance();
  if (text == "non") {
    init(nullptr);
    // Only memory is marked here; the stored flag is written further down, after a parsed
    // configuration.
    d.isGetABConfig = 1;
    return;
  }
  ABConfig config;
  if (!ParseABAnswer(text, config)) {
    engine::log::Warn("ABConfigFetched: the answer is neither \"non\" nor a JSON object of texts; "
                      "starting without an A/B configuration");
    init(nullptr);
    d.isGetABConfig = 1;
    return;
  }
  init(&config);
  if (d.isGetABConfig == 0) {
    d.isGetABConfig = 1;
    d.WriteUserLocalIntData(D::ISGETABCONFIG, 1);
  }
}

void SdkCtrl::init(const ABConfig* config) {
  DataCtrl& d = DataCtrl::Instance();
  // On failure nothing below runs: no ads, no time request, and dataFailed_ keeps Update away from
  // the gate.
  if (!d.initData(config)) {
    dataFailed_ = true;
    engine::log::Error("start-up stopped: " + d.TableLoadError);
    if (engine::Text* t = loadingLocal) t->text = DataCtrl::kDataErrorText;
    if (engine::Text* t = tipsText) t->text.clear();
    return;
  }
  // Follows the data load because the log-in event carries CurrentLevel and the caption comes from
  // LocalizationData.
  InitAD();
  SetLocalizeString();
  if (engine::Text* t = tipsText) t->text = d.GetRandomTips();  // empty when there are no tips
  startTime = engine::Time::time();
  // Cleared before the time request, so the count starts at zero for its reply.
  isReady = 0;
  isSceneLoaded = false;
  GetTimeFormNet(nullptr);
  NorvGameManager::Instance().Authenticate();
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
}

void SdkCtrl::InitAD() {
  ADManager::Instance().Init();
  ZilManager::Instance().Init();
  ZilManager::Instance().ZilEventLogIn(DataCtrl::Instance().CurrentLevel);
}

void SdkCtrl::SetLocalizeString() {
  if (engine::Text* t = loadingLocal) t->text = DataCtrl::Instance().LocalizationData.loading;
}

void SdkCtrl::GetTimeFormNet(std::function<void()> callback) {
  DataCtrl::Instance().IsGotTime = false;
  // One callback is held at a time: a new request replaces the one before, and null clears it.
  menuCallback = std::move(callback);
  startWWWTime = engine::Time::time();
  StartRoutine("GetTime", GetTime());
}

engine::Routine SdkCtrl::GetTime() {
  engine::HttpRequest req = engine::Http::Get(D::NETURL);
  engine::HttpResult result = co_await req;
  if (!result.ok()) {
    engine::log::Warn("server time request failed: " + result.error);
    DataCtrl::Instance().IsGotTime = false;
    co_return;
  }
  engine::log::Info("服务器时间为：" + result.body);
  SplitTime(result.body);
}

bool SdkCtrl::IsServerTime(const std::string& text) {
  std::chrono::system_clock::time_point tp;
  return engine::DeviceClock::Parse(text, tp);
}

void SdkCtrl::SplitTime(const std::string& text) {
  DataCtrl& d = DataCtrl::Instance();
  // Trimmed first, so a trailing newline neither fails the form check nor ends up in the stored
  // text.
  const std::string t(DecimalText::Trim(text));
  bool got = false;
  if (t.empty()) {
    engine::log::Info("服务器数据为空");
  } else if (!IsServerTime(t)) {
    engine::log::Warn("server time reply is not a \"yyyy-MM-dd HH:mm:ss\" date; no time is known: " + t);
  } else {
    ApplyServerTime(d, t);
    got = true;
  }
  d.IsGotTime = got;
  // Runs after IsGotTime is set, so the callback can tell a good reply from an empty one.
  if (menuCallback) menuCallback();
  // Empty and malformed replies count too: the gate waits for a reply, not for a known time.
  if (!isSceneLoaded) ++isReady;
}

void SdkCtrl::ApplyServerTime(DataCtrl& d, const std::string& now) {
  d.TimeNow = now;
  // In memory LoginTime keeps the time of the launch before (offline time is
  // measured from it); the store already holds this launch's.
  if (d.LoginTime.size() <= 1) d.LoginTime = now;
  engine::Prefs::SetString(D::LOGINTIME, now);
  // The first ten characters are the yyyy-MM-dd part; with midnight appended, two such values lie
  // whole days apart.
  d.DateNow = now.substr(0, 10) + " 00:00:00";

  // One character or none counts as unset. With all three dates set to today, both day counts
  // below come out as 0, so the streak and LoginDays stay as they are.
  if (d.RegisterDate.size() <= 1) {  // first run
    d.RegisterDate = d.DateNow;
    d.LastSignInTime = d.DateNow;
    d.LastLoginTime = d.DateNow;
    engine::Prefs::SetString(D::REGISTERDATE, d.RegisterDate);
    engine::Prefs::SetString(D::LASTSIGNINTIME, d.LastSignInTime);
    engine::Prefs::SetString(D::LASTLOGINTIME, d.LastLoginTime);
  }

  int days = 0;
  if (!DataCtrl::WholeDaysBetween(d.LastLoginTime, d.DateNow, days)) {
    // A damaged save: the streak is kept, the last log-in day is mended.
    engine::log::Warn("lastLoginTime \"" + d.LastLoginTime + "\" is not a date; it becomes " + d.DateNow);
    d.LastLoginTime = d.DateNow;
    engine::Prefs::SetString(D::LASTLOGINTIME, d.LastLoginTime);
  } else if (days >= 1) {
    // With a streak of 4, a gap of 1 day gives 5 and a gap of 3 days gives 1. A second log-in on
    // the same day has a gap of 0 and never gets here.
    d.ContinuousLoginDays = days == 1 ? d.ContinuousLoginDays + 1 : 1;
    engine::Prefs::SetInt(D::CONTINUOUSLOGINDAYS, d.ContinuousLoginDays);
    d.LastLoginTime = d.DateNow;
    engine::Prefs::SetString(D::LASTLOGINTIME, d.LastLoginTime);
  }

  int registered = 0;
  if (!DataCtrl::WholeDaysBetween(d.RegisterDate, d.DateNow, registered)) {
    engine::log::Warn("userRegisterTime \"" + d.RegisterDate + "\" is not a date; loginDays is kept");
  } else if (registered + 1 > 1) {
    // The registration day counts as day 1, so 6 days later this is 7. On that first day 0 + 1 is
    // not above 1 and nothing is written.
    d.LoginDays = registered + 1;
    engine::Prefs::SetInt(D::LOGINDAYS, d.LoginDays);
  }
  // One flush for the whole reply: a kill never leaves half of these dates.
  engine::Prefs::Save();
}

}  // namespace game
