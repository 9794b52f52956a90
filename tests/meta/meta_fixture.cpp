/*
 * Starts the real game on a prepared prefs.db and lets tests drive and observe it. The constructor
 * writes the save, then creates the game on the same folder and runs it to scene 2, so the stored
 * values must be complete before launch. Taps and frames then move the game forward, while the
 * queries look at the live scene tree, at prefs.db on disk, or at the recorded SDK calls.
 */
#include "tests/meta/meta_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/ui_widgets.h"
#include "game/core/services/UtilsCtrl.h"

namespace meta_test {

game::DropData Drop(game::DropType type, int id, int amount, const std::string& coins, const std::string& position) {
  game::DropData d;
  d.dropType = type;
  d.id = id;
  d.secondId = 1;
  d.amount = amount;
  // The amount is text so that it can exceed an int; mpz_class throws std::invalid_argument when
  // it is not a number.
  d.Amount = mpz_class(coins);
  d.DropPosition = position;
  return d;
}

game::DropData CharacterDrop(int row, int secondId, const std::string& position) {
  game::DropData d = Drop(game::DropType::CHARACTER, row, 1, "0", position);
  d.secondId = secondId;
  return d;
}

MetaGame::MetaGame(const Save& save, testsupport::TestGameOptions options) {
  if (options.dataDir.empty()) {
    dir_ = std::make_unique<testsupport::TempFolder>("meta");
    options.dataDir = dir_->path();
  }
  {
    // The inner scope destroys this store before the game is created on the same folder.
    engine::PrefsStore store;
    EXPECT_TRUE(store.Open(options.dataDir + "/prefs.db"));
    for (const auto& [k, v] : save.ints) store.SetInt(k, v);
    for (const auto& [k, v] : save.texts) store.SetString(k, v);
    EXPECT_TRUE(store.Save());
  }
  // Exactly 0.5 is shortened to 0.1, so a test cannot get a delay of 0.5; other values pass
  // through.
  if (options.abDelay == 0.5f) options.abDelay = 0.1f;
  game_ = std::make_unique<testsupport::TestGame>(options);
  finger_ = std::make_unique<testsupport::Finger>(*game_);
  // ASSERT macros return from the function and do not compile in a constructor, so a failed start
  // is recorded and execution goes on.
  EXPECT_EQ(game_->startError(), "");
  EXPECT_TRUE(game_->RunUntilScene(2, 20));
  Frames(2);
  EXPECT_NE(game::UtilsCtrl::Instance.get(), nullptr);
  // The menu's greeting chain of the launch has asked the trial offer; the
  // cases count their own asks from here.
  if (game::UtilsCtrl* utils = game::UtilsCtrl::Instance.get(); utils && utils->trialObj) trial().showTrailCount = 0;
}

namespace {

template <class T>
T& On(const engine::Ref<engine::GameObject>& go) {
  // A null reference and a missing component both end in the throw, which gtest reports as a
  // failure of the running test.
  T* c = go ? go->GetComponent<T>() : nullptr;
  if (!c) throw std::runtime_error("the game scene lacks a component the test needs");
  return *c;
}

}  // namespace

game::UIDrops& MetaGame::drops() { return On<game::UIDrops>(game::UtilsCtrl::Instance->dropObject->gameObject()); }
game::UIOffline& MetaGame::offline() { return On<game::UIOffline>(game::UtilsCtrl::Instance->offlineObj); }
game::UIMoney& MetaGame::money() { return On<game::UIMoney>(game::UtilsCtrl::Instance->moneyObject); }
game::UITrial& MetaGame::trial() { return On<game::UITrial>(game::UtilsCtrl::Instance->trialObj); }

void MetaGame::Frames(int n) {
  for (int i = 0; i < n; ++i) game_->Step();
}

bool MetaGame::Tap(const std::string& path) {
  const bool found = finger_->Tap(path);
  // The frame runs even when nothing was hit; the result tells only about the tap.
  game_->Step();
  return found;
}

namespace {

// The object at `path` ("A/B/C" from a root), active or not.
const engine::GameObject* AtPath(const std::string& path) {
  std::vector<engine::GameObject*> roots;
  engine::RootObjects(roots);
  // "Canvas/UIMenu/UIDrops" splits into root "Canvas" and "UIMenu/UIDrops" for Find; without a
  // slash the root itself is the result.
  const size_t slash = path.find('/');
  const std::string root = path.substr(0, slash);
  for (engine::GameObject* r : roots) {
    if (r->name != root) continue;
    if (slash == std::string::npos) return r;
    if (const engine::Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

}  // namespace

bool MetaGame::Active(const std::string& path) const {
  // An unknown path reads as inactive, just like a hidden object.
  const engine::GameObject* go = AtPath(path);
  return go && go->activeInHierarchy();
}

std::string MetaGame::TextOf(const std::string& path) const {
  const engine::GameObject* go = AtPath(path);
  const engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "";
}

int MetaGame::SavedInt(const std::string& key, int def) const {
  // A fresh store per call reads the file, so values the game has not flushed yet do not show.
  engine::PrefsStore s;
  EXPECT_TRUE(s.Open(game_->dataDir() + "/prefs.db"));
  return s.GetInt(key, def);
}

std::string MetaGame::SavedText(const std::string& key, const std::string& def) const {
  engine::PrefsStore s;
  EXPECT_TRUE(s.Open(game_->dataDir() + "/prefs.db"));
  return s.GetString(key, def);
}

std::vector<Event> MetaGame::Events(const std::string& name) const {
  std::vector<Event> out;
  for (const auto& call : game_->SdkCalls("SendEvent")) {
    if (call.args.size() < 2 || call.args[0] != name) continue;
    Event e;
    const nlohmann::json params = nlohmann::json::parse(call.args[1]);
    // Strings are taken without quotes and other values as their JSON text, so 5 and "5" both
    // compare equal to "5".
    for (auto it = params.begin(); it != params.end(); ++it)
      e[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<std::string> MetaGame::Placements() const {
  std::vector<std::string> out;
  for (const auto& call : game_->SdkCalls("ShowRewardAd"))
    if (!call.args.empty()) out.push_back(call.args[0]);
  return out;
}

}  // namespace meta_test
