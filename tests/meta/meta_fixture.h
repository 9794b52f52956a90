#pragma once
// Helpers of the reward funnel's tests: the real game started on a stored
// save up to the menu's first frames, its reward pop-up, offline pop-up and
// money bar, a finger, drops made in a line, what prefs.db holds, and the
// analytics events of the SDK log.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/meta/DropData.h"
#include "game/meta/UIDrops.h"
#include "game/meta/UIMoney.h"
#include "game/meta/UIOffline.h"
#include "game/meta/UITrial.h"
#include "tests/support/finger.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_game.h"

namespace meta_test {

inline const std::string kDrops = "Canvas/UIMenu/UIDrops";
inline const std::string kOffline = "Canvas/UIMenu/UIOffline";
inline const std::string kMoney = "Canvas/UIMenu/UIMoney";

// What prefs.db holds at the launch. By default a player past the new-user
// guide who took the first-game gift (its pop-up would cover the menu).
struct Save {
  std::map<std::string, int> ints{{"UserGuideDone", 1}, {"UserGuideStep", 11}, {"FirstGameGift", 1}};
  std::map<std::string, std::string> texts;
  Save& Int(const std::string& key, int v) { ints[key] = v; return *this; }
  Save& Text(const std::string& key, const std::string& v) { texts[key] = v; return *this; }
};

// A drop as its producers make one: secondId 1, no callback.
game::DropData Drop(game::DropType type, int id, int amount, const std::string& coins, const std::string& position);
// A character drop of row `row`.
game::DropData CharacterDrop(int row, int secondId, const std::string& position);

// An analytics event of the SDK log: its members.
using Event = std::map<std::string, std::string>;

class MetaGame {
 public:
  explicit MetaGame(const Save& save = {}, testsupport::TestGameOptions options = {});

  testsupport::TestGame& game() { return *game_; }
  testsupport::Finger& finger() { return *finger_; }
  game::UIDrops& drops();
  game::UIOffline& offline();
  game::UIMoney& money();
  game::UITrial& trial();

  void Frames(int n);
  // A tap on the active object at `path` through the hit test, then a frame.
  bool Tap(const std::string& path);
  // Frames enough for a video without delay to end (the SDK stand-in's
  // callbacks come one a frame).
  void VideoFrames() { Frames(12); }
  bool Active(const std::string& path) const;
  // The text of the object at `path`, active or not ("" without a text).
  std::string TextOf(const std::string& path) const;

  // What prefs.db holds now (the last flush).
  int SavedInt(const std::string& key, int def = -99999) const;
  std::string SavedText(const std::string& key, const std::string& def = "") const;

  std::vector<Event> Events(const std::string& name) const;
  // The placements of the videos asked for, in order.
  std::vector<std::string> Placements() const;

 private:
  std::unique_ptr<testsupport::TempFolder> dir_;
  std::unique_ptr<testsupport::TestGame> game_;
  std::unique_ptr<testsupport::Finger> finger_;
};

}  // namespace meta_test
