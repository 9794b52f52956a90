#pragma once
// Helpers of the merge board's tests: a save written before the launch, the
// real game started on it up to the board's first frames, slots and buttons
// found on the real scene, a finger, and the analytics events of the SDK log.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/merge/MergeBase.h"
#include "tests/support/finger.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_game.h"

namespace merge_test {

// What prefs.db holds at the launch.
struct Save {
  // A returning player: the first-game gift was taken (its pop-up would
  // cover the menu). A case of the gift stores 0.
  std::map<std::string, int> ints{{"FirstGameGift", 1}};
  std::map<std::string, std::string> texts;
  Save& Int(const std::string& key, int v) { ints[key] = v; return *this; }
  Save& Text(const std::string& key, const std::string& v) { texts[key] = v; return *this; }
  Save& Slot(int slot, int code) { return Int("MergePosObj" + std::to_string(slot), code); }
  Save& Coins(const std::string& decimal) { return Text("coinsAmountMerge", decimal); }
};

// A player past the new-user guide whose highest merged level is `maxLevel`;
// slots 1, 2, 5 and 6 open (what a first start opens), the others locked.
Save GuideDone(int maxLevel);

void WriteSave(const std::string& dataDir, const Save& save);

// The board's path in the game scene.
inline const std::string kBoard = "Canvas/UIMenu/MergeBase";
// The new-user guide's object: what it lifts above its mask stands under it.
inline const std::string kGuide = "Canvas/UIMenu/MenuUI/UserGuide";

// An analytics event of the SDK log: its name and its members.
struct Event {
  std::string name;
  std::map<std::string, std::string> params;
};

class BoardGame {
 public:
  explicit BoardGame(const Save& save, testsupport::TestGameOptions options = {});

  testsupport::TestGame& game() { return *game_; }
  testsupport::Finger& finger() { return *finger_; }
  const std::string& dataDir() const { return game_->dataDir(); }
  game::MergeBase& board();

  int Code(int slot) const;
  // Every slot's code, slot 0 first.
  std::vector<int> Codes() const;
  engine::Vector2 SlotCentre(int slot) const;
  engine::Vector2 Centre(const std::string& path) const;
  // A drag of the primary finger from one slot's centre to another's.
  void Drag(int from, int to);
  void DragTo(int from, engine::Vector2 to);
  // Runs `frames` frames.
  void Frames(int frames);
  // Saves of the store that wrote something, so far.
  size_t Saves() const;
  std::vector<Event> Events(const std::string& name) const;
  // The text of the object at `path` ("" when it has no text).
  std::string TextOf(const std::string& path) const;
  bool Active(const std::string& path) const;

 private:
  std::unique_ptr<testsupport::TempFolder> dir_;
  std::unique_ptr<testsupport::TestGame> game_;
  std::unique_ptr<testsupport::Finger> finger_;
};

// The sum of 2^(level - 1) over the weapons of a list of slot codes: what
// merges, swaps and moves keep.
long long WeaponValue(const std::vector<int>& codes);

}  // namespace merge_test
