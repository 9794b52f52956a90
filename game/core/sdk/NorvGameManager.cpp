/*
 * Posts three values to three leaderboards and keeps, for each board, the last value posted, the
 * best one accepted and the values still awaiting an answer. The public post methods and the
 * sign-in completion lead into Post, which filters a value, records it and sends it. The answer
 * comes back through OnReported, which either raises the accepted best or takes the posted value
 * back.
 */
#include "game/core/sdk/NorvGameManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/instance.h"
#include "engine/leaderboard.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/settings.h"
#include "game/core/store/DataCtrl.h"

namespace game {

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// The board identifiers' settings: "leaderboard.boards.<board>" in the kept texts.
constexpr const char* kBoardsKey = "leaderboard.boards";
struct BoardSetting {
  const char* name;
  const char* fallback;
};
// Indexed by BoardIndex, so the rows must stay in the order of that enum: endless, super, level.
// The constructor's list of boards follows the same order.
constexpr BoardSetting kBoardSettings[] = {{"endless", "endless_distance"}, {"super", "super_score"}, {"level", "level"}};

// "leaderboard.boards": {"endless": ..., "super": ..., "level": ...}, each a
// non-empty text; another member warns as an unknown key.
bool ReadBoards(const engine::SettingsValue& boards, engine::Settings& out, std::string& error,
                std::vector<std::string>& warnings) {
  std::vector<std::string> names;
  for (const BoardSetting& b : kBoardSettings) names.push_back(b.name);
  return boards.ReadTexts(names, out, error, warnings);
}

// The variable exists for its initialiser, which registers the reader for the boards key during
// static initialisation.
[[maybe_unused]] const bool kBoardsReader = engine::AddSettingsReader(kBoardsKey, &ReadBoards);

}  // namespace

NorvGameManager& NorvGameManager::Instance() { return engine::Singleton<NorvGameManager>(); }

NorvGameManager::NorvGameManager()
    : boards_{{"endless score", "HandleDistanceReported", &NorvGameManager::mHighestPostedEndlessDistance, {}},
              {"super score", "HandleScoreReported", &NorvGameManager::mHighestPostedSuperScore, {}},
              {"level", "HandleLevelReported", &NorvGameManager::mHighestPostedLevel, {}}} {
  const DataCtrl& data = DataCtrl::Instance();
  mHighestPostedEndlessDistance = data.BestDistance;
  mHighestPostedSuperScore = data.BestDistanceSuper;
  mHighestPostedLevel = data.CurrentLevel;
  // The stored best counts as accepted from the start, which gives a rejected first post something
  // to fall back to: with 300 stored, a rejected 350 brings the last posted value back to 300.
  for (Board& b : boards_) b.confirmed = this->*b.highest;
  ReadBoardIds();
}

// The identifiers come from the settings ("leaderboard.boards"), which keep
// the defaults "endless_distance", "super_score" and "level".
void NorvGameManager::ReadBoardIds() {
  const engine::Settings& settings = engine::Platform::settings();
  for (int i : {kEndless, kSuper, kLevel}) {
    const BoardSetting& b = kBoardSettings[i];
    boards_[i].id = settings.Text(std::string(kBoardsKey) + "." + b.name, b.fallback);
  }
}

bool NorvGameManager::Authenticated() const { return engine::Leaderboards::authenticated(); }

void NorvGameManager::PostEndlessDistanceToLeaderboard(int postScore) { Post(kEndless, postScore); }
void NorvGameManager::PostSuperScoreToLeaderboard(int postScore) { Post(kSuper, postScore); }
void NorvGameManager::PostLevelToLeaderboard() { Post(kLevel, DataCtrl::Instance().CurrentLevel); }

// Sends a value only when it is strictly above the board's last posted one, so an equal value is
// turned away with the warning too.
void NorvGameManager::Post(BoardIndex bi, int value) {
  Board& b = boards_[bi];
  int& highest = this->*b.highest;
  const bool auth = Authenticated();
  if (!auth || value <= highest) {
    engine::log::Warn(std::string("Not reporting ") + b.what + ", auth = " + TrueFalse(auth) + " " +
                      std::to_string(value) + " <= " + std::to_string(highest));
    return;
  }
  // Raised at once, before the platform answers, so the same value is not
  // posted twice while the answer is on its way.
  highest = value;
  // Listed before the report is sent, so that an answer given during the call finds its entry. The
  // callback carries the board's index and the value, which is how OnReported knows the post it
  // belongs to.
  b.inFlight.push_back(value);
  engine::Leaderboards::ReportScore(value, b.id, [this, bi, value](bool success) { OnReported(bi, value, success); });
}

void NorvGameManager::OnReported(BoardIndex bi, int value, bool success) {
  Board& b = boards_[bi];
  engine::log::Info(std::string("*** ") + b.handler + ": success = " + TrueFalse(success));
  // The answered value has to leave the list before the fallback below is worked out; otherwise a
  // rejected value would still count as on its way and would be kept as the last posted one.
  auto it = std::find(b.inFlight.begin(), b.inFlight.end(), value);
  if (it != b.inFlight.end()) b.inFlight.erase(it);
  if (success) {
    // Answers may come out of order, so a late success for 15 must not lower an accepted 20.
    b.confirmed = std::max(b.confirmed, value);
    return;
  }
  // Rejected: the board's last posted value falls back to the best still
  // accepted or on its way, so the next post of this value tries again.
  int back = b.confirmed;
  // With 10 accepted and 15 and 20 on their way, a rejected 20 falls back to 15; if 15 is then
  // rejected as well, the value returns to 10.
  for (int v : b.inFlight) back = std::max(back, v);
  int& highest = this->*b.highest;
  // Skipped when a higher value has been posted since: if 15 is rejected while 20 is the last
  // posted value, 20 stays.
  if (highest == value) highest = back;
}

void NorvGameManager::AccessGameCenterCallback(bool success) {
  mAuthenticating = false;
  engine::log::Info(std::string("*** AccessGameCenterCallback: success = ") + TrueFalse(success));
  if (!success) {
    engine::log::Warn("Failed to sign in with Game Center.");
    return;
  }
  const engine::Leaderboards::LocalUser user = engine::Leaderboards::localUser();
  userInfo = "Username: " + user.userName + "\nUser ID: " + user.id + "\nIsUnderage: " + TrueFalse(user.underage);
  engine::log::Info(userInfo);
  const DataCtrl& data = DataCtrl::Instance();
  // These posts pass the same checks as any other, so a board whose stored best does not exceed
  // its last posted value gets no report here.
  PostEndlessDistanceToLeaderboard(data.BestDistance);
  PostSuperScoreToLeaderboard(data.BestDistanceSuper);
  PostLevelToLeaderboard();
}

void NorvGameManager::ShowLeaderboardUI() {
  if (Authenticated()) engine::log::Info("ShowLeaderboardUI: this platform has no leaderboard view");
}

void NorvGameManager::ShowAchievementsUI() {
  if (Authenticated()) engine::log::Info("ShowAchievementsUI: this platform has no achievement view");
}

}  // namespace game
