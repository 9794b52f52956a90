#pragma once
// The run controller's tests: the real game launched from scene 0 on a fresh
// data folder holding the stored values a case needs (level number,
// selected character and weapon, hearts, mode...), run until the game scene's
// menu is up; then the menu's start button is pressed through the hit test
// and frames are stepped. The player is a returning one, the first-game gift
// taken (unless the case stores "FirstGameGift"), the new-user guide done
// (unless the case stores "UserGuideDone"), and the pre-run guides are
// passed as a player passes them when they do not matter to a case: every
// level tip counts as seen (unless the case stores "levelGuideCount"), and
// TapStart closes the wingman choice of levels above 5.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/finger.h"
#include "tests/support/test_game.h"

namespace runctl_test {

using Stored = std::vector<std::pair<std::string, int>>;
using StoredTexts = std::vector<std::pair<std::string, std::string>>;

// Stored values that select the character of `secondId` (unlocked) and the weapon of `ammoSecondId`.
inline Stored Selection(int secondId, int ammoSecondId = 101) {
  return {{"selectedCharacterId", secondId},
          {"characterStateNew" + std::to_string(secondId), 1},
          {"selectedAmmoSecondId", ammoSecondId},
          {"ammoState" + std::to_string(ammoSecondId), 1}};
}

inline Stored operator+(Stored a, const Stored& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Launch {
 public:
  explicit Launch(const Stored& stored = {}, testsupport::TestGameOptions o = {}, const StoredTexts& texts = {}) {
    o.loadFirstScene = false;
    if (!o.now) o.now = "2026-12-25 10:00:00";
    game = std::make_unique<testsupport::TestGame>(o);
    engine::Prefs::SetInt("levelGuideCount", kTipsSeen);
    engine::Prefs::SetInt("FirstGameGift", 1);
    engine::Prefs::SetInt("UserGuideDone", 1);
    engine::Prefs::SetInt("UserGuideStep", 11);
    for (const auto& [key, value] : stored) engine::Prefs::SetInt(key, value);
    for (const auto& [key, value] : texts) engine::Prefs::SetString(key, value);
    engine::Prefs::Save();
    engine::log::StartCapture();
    ok = game->world().LoadSceneNow(0) && game->RunUntilScene(2, 20) &&
         game->RunUntil([] { return game::GameManager::_instance && game::UIManager::_instance; }, 2);
    Frames(2);  // the menu's first update: the start button's variant
  }
  ~Launch() { engine::log::StopCapture(); }

  game::GameManager* gm() const { return game::GameManager::_instance; }
  game::UIManager* board() const { return game::UIManager::_instance; }
  game::DataCtrl& data() const { return game::DataCtrl::Instance(); }

  // Presses the start button (the variant called `name`) through the hit
  // test, then the wingman choice's close button when the choice opens.
  bool TapStart(const std::string& name = "Play") {
    testsupport::Finger finger(*game);
    if (!finger.Tap(name)) return false;
    return !Active(kWingmanChoice) || finger.Tap(kWingmanChoice + "/Close");
  }
  static constexpr int kTipsSeen = 5;  // the level guide's tips, all seen
  static inline const std::string kWingmanChoice = "Canvas/UIManager/WingManUI";
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Step();
  }
  void Seconds(float s) { game->RunSeconds(s); }

  bool Active(const std::string& path) const {
    engine::GameObject* go = engine::Find(path);
    return go && go->activeInHierarchy();
  }
  // Log lines captured since the launch that contain `needle`.
  static int LogLines(const std::string& needle) {
    int n = 0;
    for (const auto& line : engine::log::CapturedLines())
      if (line.text.find(needle) != std::string::npos) ++n;
    return n;
  }
  // The analytics events of that name sent so far.
  std::vector<engine::SdkStandIn::Call> Events(const std::string& name) const {
    std::vector<engine::SdkStandIn::Call> out;
    for (const auto& c : game->SdkCalls("SendEvent"))
      if (!c.args.empty() && c.args[0] == name) out.push_back(c);
    return out;
  }

  std::unique_ptr<testsupport::TestGame> game;
  bool ok = false;
};

}  // namespace runctl_test
