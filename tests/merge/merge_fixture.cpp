/*
 * Prepares a game for a board test and gives the test its hands and eyes on it. A save is written
 * into the data folder first, since the launch starts from what is stored there; the game is then
 * run to its scene and stepped until the board exists. From then on, queries read the live scene,
 * the global slot list and the SDK call log, so each answer holds for the current frame only.
 */
#include "tests/merge/merge_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/ui_widgets.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeUtils.h"

namespace merge_test {

Save GuideDone(int maxLevel) {
  Save s;
  s.Int("UserGuideDone", 1).Int("UserGuideStep", 11).Int("MergeMaxLevel", maxLevel).Int("currentLevel", 3);
  return s;
}

void WriteSave(const std::string& dataDir, const Save& save) {
  engine::PrefsStore store;
  // A failure here returns from this function only; the constructor that called it still goes on
  // to launch the game.
  ASSERT_TRUE(store.Open(dataDir + "/prefs.db"));
  for (const auto& [k, v] : save.ints) store.SetInt(k, v);
  for (const auto& [k, v] : save.texts) store.SetString(k, v);
  ASSERT_TRUE(store.Save());
}

BoardGame::BoardGame(const Save& save, testsupport::TestGameOptions options) {
  // A caller's own folder is used as given and stays the caller's; otherwise the temporary one
  // lives as long as this object.
  if (options.dataDir.empty()) {
    dir_ = std::make_unique<testsupport::TempFolder>("merge");
    options.dataDir = dir_->path();
  }
  WriteSave(options.dataDir, save);
  // Exactly 0.5 becomes 0.1, even if a test passed it on purpose; other delays are kept.
  if (options.abDelay == 0.5f) options.abDelay = 0.1f;
  game_ = std::make_unique<testsupport::TestGame>(options);
  finger_ = std::make_unique<testsupport::Finger>(*game_);
  EXPECT_EQ(game_->startError(), "");
  EXPECT_TRUE(game_->RunUntilScene(2, 20));
  game_->Step();  // the board's opening sequence
  game_->Step();
  EXPECT_NE(game::MergeBase::Board(), nullptr);
}

game::MergeBase& BoardGame::board() { return *game::MergeBase::Board(); }

int BoardGame::Code(int slot) const { return game::DataCtrl::Instance().MergePosObjLists.at(slot); }

std::vector<int> BoardGame::Codes() const { return game::DataCtrl::Instance().MergePosObjLists; }

engine::Vector2 BoardGame::Centre(const std::string& path) const {
  engine::Vector2 at{0, 0};
  const engine::GameObject* go = engine::Find(path);
  // A missing object fails the test but still yields (0, 0), so a drag carries on from there.
  EXPECT_TRUE(go && engine::UI::ScreenCenter(go, at)) << path;
  return at;
}

engine::Vector2 BoardGame::SlotCentre(int slot) const {
  // By name: the new-user guide lifts slots 1 and 2 above its mask.
  return Centre("MergePos" + std::to_string(slot));
}

void BoardGame::Drag(int from, int to) { DragTo(from, SlotCentre(to)); }

void BoardGame::DragTo(int from, engine::Vector2 to) {
  finger_->Drag(SlotCentre(from), to, 6);
  game_->Step();
}

void BoardGame::Frames(int frames) {
  for (int i = 0; i < frames; ++i) game_->Step();
}

size_t BoardGame::Saves() const { return engine::Prefs::Store().saves(); }

std::vector<Event> BoardGame::Events(const std::string& name) const {
  std::vector<Event> out;
  for (const auto& call : game_->SdkCalls("SendEvent")) {
    if (call.args.size() < 2 || call.args[0] != name) continue;
    Event e{name, {}};
    const nlohmann::json params = nlohmann::json::parse(call.args[1]);
    // Strings are kept without quotes, other values as JSON text: 5 becomes "5".
    for (auto it = params.begin(); it != params.end(); ++it)
      e.params[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    out.push_back(std::move(e));
  }
  return out;
}

std::string BoardGame::TextOf(const std::string& path) const {
  const engine::GameObject* go = engine::Find(path);
  const engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "";
}

bool BoardGame::Active(const std::string& path) const {
  // A missing object counts as inactive, so a mistyped path also reads as false.
  const engine::GameObject* go = engine::Find(path);
  return go && go->activeInHierarchy();
}

// Two level-3 weapons give 4 + 4 = 8, the same as one level-4; empty slots and negative box codes
// add nothing.
long long WeaponValue(const std::vector<int>& codes) {
  long long sum = 0;
  for (int c : codes)
    if (c >= 1 && c < 62) sum += 1LL << (c - 1);
  return sum;
}

}  // namespace merge_test
