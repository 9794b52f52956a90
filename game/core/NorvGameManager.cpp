/*
 * Posts the player's best endless distance, super score and level to the platform's leaderboards,
 * keeping for each board the highest value posted. Post lets a value through only when the user is
 * signed in and the value beats that mark, then raises the mark at once. The answer comes back to
 * OnReported, which confirms the value or lowers the mark again. The marks start from the data
 * store, so an instance created before the stored values are read starts them at 0.
 */
#include "game/core/NorvGameManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/instance.h"
#include "engine/leaderboard.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "game/core/DataCtrl.h"

namespace game {

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

struct BoardSetting {
  const char* key;  // under "leaderboard.boards"
  const char* def;
};
// Same order as boards_, because ReadBoardIds pairs the two by index.
const BoardSetting kBoardSettings[] = {{"endless", "endless_distance"}, {"super", "super_score"}, {"level", "level"}};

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
  // The starting marks count as confirmed, so a rejected post cannot push a mark below the value
  // loaded here.
  for (Board& b : boards_) b.confirmed = this->*b.highest;
  ReadBoardIds();
}

// "leaderboard": {"boards": {"endless": "...", "super": "...", "level": "..."}};
// anything missing, empty or not a text keeps the board's default.
void NorvGameManager::ReadBoardIds() {
  // Defaults go in first, so each early return below leaves all boards with an identifier.
  for (int i = 0; i < 3; ++i) boards_[i].id = kBoardSettings[i].def;
  const std::string& raw = engine::Platform::settings().rawJson;
  if (raw.empty()) return;
  // With exceptions off, malformed text yields a discarded value, which the is_object test below
  // turns away.
  const nlohmann::json root = nlohmann::json::parse(raw, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return;  // the settings reader has already refused such a file
  auto lb = root.find("leaderboard");
  if (lb == root.end() || !lb->is_object()) return;
  auto ids = lb->find("boards");
  if (ids == lb->end()) return;
  if (!ids->is_object()) {
    engine::log::Warn("settings: \"leaderboard.boards\" must be an object; the default board identifiers are used");
    return;
  }
  for (int i = 0; i < 3; ++i) {
    auto v = ids->find(kBoardSettings[i].key);
    if (v == ids->end()) continue;
    const std::string path = std::string("leaderboard.boards.") + kBoardSettings[i].key;
    // The type test must come first: get_ref throws when the value is not a string.
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
      engine::log::Warn("settings: \"" + path + "\" must be a non-empty text; \"" + kBoardSettings[i].def +
                        "\" is used");
      continue;
    }
    boards_[i].id = v->get<std::string>();
  }
}

bool NorvGameManager::Authenticated() const { return engine::Leaderboards::authenticated(); }

void NorvGameManager::PostEndlessDistanceToLeaderboard(int postScore) { Post(kEndless, postScore); }
void NorvGameManager::PostSuperScoreToLeaderboard(int postScore) { Post(kSuper, postScore); }
void NorvGameManager::PostLevelToLeaderboard() { Post(kLevel, DataCtrl::Instance().CurrentLevel); }

void NorvGameManager::Post(BoardIndex bi, int value) {
  Board& b = boards_[bi];
  int& highest = this->*b.highest;
  const bool auth = Authenticated();
  // An equal value is refused too. A refusal leaves the mark alone, so a best reached while signed
  // out can still be posted later.
  if (!auth || value <= highest) {
    engine::log::Warn(std::string("Not reporting ") + b.what + ", auth = " + TrueFalse(auth) + " " +
                      std::to_string(value) + " <= " + std::to_string(highest));
    return;
  }
  // Raised at once, before the platform answers, so the same value is not
  // posted twice while the answer is on its way.
  highest = value;
  // Recorded before the request goes out, so OnReported finds the entry however soon it is called.
  b.inFlight.push_back(value);
  engine::Leaderboards::ReportScore(value, b.id, [this, bi, value](bool success) { OnReported(bi, value, success); });
}

void NorvGameManager::OnReported(BoardIndex bi, int value, bool success) {
  Board& b = boards_[bi];
  engine::log::Info(std::string("*** ") + b.handler + ": success = " + TrueFalse(success));
  // Erases a single entry, the one belonging to this answer.
  auto it = std::find(b.inFlight.begin(), b.inFlight.end(), value);
  if (it != b.inFlight.end()) b.inFlight.erase(it);
  if (success) {
    b.confirmed = std::max(b.confirmed, value);
    return;
  }
  // Rejected: the board's last posted value falls back to the best still
  // accepted or on its way, so the next post of this value tries again.
  int back = b.confirmed;
  // With 100 confirmed and 120 and 150 on their way, a rejected 150 brings the mark back to 120.
  for (int v : b.inFlight) back = std::max(back, v);
  int& highest = this->*b.highest;
  // If 120 is rejected while 150 is pending, the mark is 150, not 120, and stays: a newer, higher
  // post owns it.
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
  // These go through the same check as other posts, so only a best above its board's mark is sent,
  // such as one reached before sign-in.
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
