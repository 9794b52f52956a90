// The template pool: first request, free and busy copies, overflow, the
// pre-warm and DeleteCubeHp, on the real templates and the real game scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/TestScene.h"
#include "services_fixture.h"

namespace {

using game::BulletManager;

// A game with only the pool template spawned, so the lists start empty and each test decides what
// the first request for a key is.
struct PoolWorld {
  PoolWorld() : game(services_test::Game()) {
    root = services_test::Spawn("Prefabs/Core/BulletManager");
    pool = BulletManager::_Instance;
  }
  // Looks the key up with find, because operator[] would insert an empty list and upset the tests
  // that check which keys exist.
  size_t Copies(const std::string& key) const {
    auto it = pool->m_dic.find(key);
    return it == pool->m_dic.end() ? 0 : it->second.size();
  }
  std::unique_ptr<testsupport::TestGame> game;
  engine::GameObject* root = nullptr;
  BulletManager* pool = nullptr;
};

// Counts the objects the engine knows of; comparing two counts shows whether a request created
// anything.
int ObjectCount() {
  std::vector<engine::GameObject*> all;
  engine::AllObjects(all);
  return static_cast<int>(all.size());
}

TEST(Pool, KeysAreSetWhenThePoolIsCreated) {
  PoolWorld w;
  ASSERT_NE(w.pool, nullptr);
  EXPECT_EQ(w.pool->g_ButtleName, "Green");
  EXPECT_EQ(w.pool->Boom_Eff, "Boom_E");  // the crossed pair
  EXPECT_EQ(w.pool->Boom_E, "Boom_D");
  EXPECT_EQ(w.pool->GetProp_Eff, "PickUp");
  EXPECT_EQ(w.pool->PrewarmKeys().size(), 29u);
  for (const std::string* key : w.pool->PrewarmKeys())
    EXPECT_TRUE(engine::Resources::Exists("Prefabs/" + *key)) << *key;
  // Creating the pool fills in the key names only; lists appear with the first request for a key.
  EXPECT_TRUE(w.pool->m_dic.empty());
}

TEST(Pool, EveryPrefabTemplateLoads) {
  auto g = services_test::Game();
  const std::string folder = engine::Resources::Root() + "/Prefabs";
  int n = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string file = e.path().string();
    const std::string suffix = ".template.json";
    // Skips files that do not end in the suffix. The length is compared first because the
    // subtraction is unsigned and would wrap for a shorter name.
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    // Turns a file name into a resource path: the root and its separator come off the front, the
    // suffix off the end. "<root>/Prefabs/CubeHp.template.json" becomes "Prefabs/CubeHp".
    const std::string path = file.substr(engine::Resources::Root().size() + 1, file.size() - suffix.size() -
                                                                                 engine::Resources::Root().size() - 1);
    EXPECT_NE(engine::Resources::Load(path), nullptr) << path;
    ++n;
  }
  // Keeps the test from passing on a folder where few or no templates were found.
  EXPECT_GT(n, 60);
}

TEST(Pool, RequestSequences) {
  // Each step: request (true) or switch the n-th copy off (false, index);
  // expected: whether an object came back and the list's length after it.
  struct Step {
    bool request;
    int offIndex;
    bool answered;
    size_t copies;
  };
  struct Case {
    const char* name;
    const char* key;
    std::vector<Step> steps;
  };
  // The last case in full: the first request parks copy 0, the second takes it, the next two add
  // copies 1 and 2. Then 2 and 1 are switched off. Two requests are served from those and the list
  // stays at 3; the request after that finds all of them busy and makes a fourth.
  const Case cases[] = {
      {"first request parks a copy and answers nothing", "Goldbrick", {{true, 0, false, 1}, {true, 0, true, 1}}},
      {"a projectile key: parked, then taken, then a new copy", "Green3",
       {{true, 0, false, 1}, {true, 0, true, 1}, {true, 0, true, 2}}},
      {"all busy: each request adds one copy", "CubeHp",
       {{true, 0, false, 1}, {true, 0, true, 1}, {true, 0, true, 2}, {true, 0, true, 3}, {true, 0, true, 4}}},
      {"a copy switched off is reused, the list does not grow", "BoomObj",
       {{true, 0, false, 1}, {true, 0, true, 1}, {false, 0, false, 1}, {true, 0, true, 1}}},
      {"the first free copy in creation order wins", "PutEff",
       {{true, 0, false, 1}, {true, 0, true, 1}, {true, 0, true, 2}, {true, 0, true, 3}, {false, 2, false, 3},
        {false, 1, false, 3}, {true, 0, true, 3}, {true, 0, true, 3}, {true, 0, true, 4}}},
  };
  for (const Case& c : cases) {
    PoolWorld w;
    int n = 0;
    for (const Step& s : c.steps) {
      ++n;
      if (s.request) {
        engine::GameObject* go = w.pool->GetGameObjectInDic(c.key);
        EXPECT_EQ(go != nullptr, s.answered) << c.name << " step " << n;
        // A copy is handed out already switched on and placed under the pool's effect object.
        if (go) {
          EXPECT_TRUE(go->activeSelf()) << c.name;
          EXPECT_EQ(go->name, std::string(c.key) + "(Clone)") << c.name;
          EXPECT_EQ(go->transform()->parent(), w.pool->effect->transform()) << c.name;
        }
      } else {
        // Switching a copy off is all it takes to return it: there is no return call, and the pool
        // finds it again by its flag.
        w.pool->m_dic[c.key][static_cast<size_t>(s.offIndex)]->SetActive(false);
      }
      EXPECT_EQ(w.Copies(c.key), s.copies) << c.name << " step " << n;
    }
  }
}

TEST(Pool, FirstFreeCopyWinsInCreationOrder) {
  PoolWorld w;
  // The answer is dropped because a first request only parks a copy and returns null; the next
  // line takes that parked copy.
  w.pool->GetGameObjectInDic("Psyesis");
  engine::GameObject* a = w.pool->GetGameObjectInDic("Psyesis");
  engine::GameObject* b = w.pool->GetGameObjectInDic("Psyesis");
  engine::GameObject* c = w.pool->GetGameObjectInDic("Psyesis");
  // c is freed before a, yet a must come back first: the order in the list counts, not the order
  // of release.
  c->SetActive(false);
  a->SetActive(false);
  EXPECT_EQ(w.pool->GetGameObjectInDic("Psyesis"), a);
  EXPECT_EQ(w.pool->GetGameObjectInDic("Psyesis"), c);
  (void)b;
}

TEST(Pool, ACopySwitchedOnUnderASwitchedOffParentIsBusy) {
  PoolWorld w;
  w.pool->GetGameObjectInDic("sbd");
  engine::GameObject* copy = w.pool->GetGameObjectInDic("sbd");
  ASSERT_NE(copy, nullptr);
  w.pool->effect->SetActive(false);  // the copy's own flag stays on
  EXPECT_FALSE(copy->activeInHierarchy());
  // The pool goes by the copy's own flag, not by whether it is visible. A copy hidden through its
  // parent is still in use, so a second one is made.
  engine::GameObject* next = w.pool->GetGameObjectInDic("sbd");
  EXPECT_NE(next, copy);
  EXPECT_EQ(w.Copies("sbd"), 2u);
}

TEST(Pool, ADestroyedCopyIsNeverHandedOut) {
  PoolWorld w;
  w.pool->GetGameObjectInDic("zhuixing1");
  engine::GameObject* copy = w.pool->GetGameObjectInDic("zhuixing1");
  copy->SetActive(false);
  engine::Destroy(copy);
  // Taken while the object still exists, as the destroy only takes effect in the next frame; the
  // reference turning empty shows that the object is really gone.
  engine::Ref<engine::GameObject> dead(copy);
  w.game->Step();
  EXPECT_FALSE(dead);
  EXPECT_NE(w.pool->GetGameObjectInDic("zhuixing1"), nullptr);  // a new copy, not the dead one
  // The dead entry keeps its place in the list and the new copy is added after it, which makes
  // two.
  EXPECT_EQ(w.Copies("zhuixing1"), 2u);
}

TEST(Pool, AKeyWithoutATemplateAnswersNothingWithOneWarning) {
  PoolWorld w;
  engine::log::StartCapture();
  // Three requests for the same missing key, to show that the warning comes once per key and not
  // once per request.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.pool->GetGameObjectInDic("NoSuchEffect"), nullptr);
  int warnings = 0;
  for (const auto& line : engine::log::CapturedLines())
    if (line.text.find("NoSuchEffect") != std::string::npos) ++warnings;
  engine::log::StopCapture();
  EXPECT_EQ(warnings, 1);
  // A key without a template must not get a list, not even an empty one.
  EXPECT_EQ(w.pool->m_dic.count("NoSuchEffect"), 0u);
  // A path out of the folder is no template either.
  EXPECT_EQ(w.pool->GetGameObjectInDic("../scenes/Game"), nullptr);
}

TEST(Pool, DeleteCubeHp) {
  PoolWorld w;
  w.pool->DeleteCubeHp();  // never requested: nothing changes
  EXPECT_TRUE(w.pool->m_dic.empty());
  w.pool->GetGameObjectInDic("CubeHp");
  engine::GameObject* number = w.pool->GetGameObjectInDic("CubeHp");
  ASSERT_NE(number, nullptr);
  w.pool->DeleteCubeHp();
  // The whole list is dropped, not just emptied. The pool forgets its copies but does not destroy
  // them or switch them off.
  EXPECT_EQ(w.pool->m_dic.count("CubeHp"), 0u);
  EXPECT_TRUE(number->activeSelf());  // the copy stays in the scene
  EXPECT_EQ(w.pool->GetGameObjectInDic("CubeHp"), nullptr);  // a first request again
}

TEST(Pool, InTestModeAnOverflowCopyIsAGreen12WhateverTheKey) {
  PoolWorld w;
  engine::GameObject* switcher = engine::CreateGameObject("TestScene");
  switcher->AddComponent<game::TestScene>()->testtype = game::Testtype::test;
  // Parking and taking the first copy work as usual in test mode; only the copy made when all are
  // busy is swapped.
  w.pool->GetGameObjectInDic("Goldbrick");
  engine::GameObject* parked = w.pool->GetGameObjectInDic("Goldbrick");
  EXPECT_EQ(parked->name, "Goldbrick(Clone)");
  engine::GameObject* extra = w.pool->GetGameObjectInDic("Goldbrick");
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->name, "Green12(Clone)");
  // Unlike a normal copy it is not placed under the effect object, though it does join the list of
  // the requested key, as the count of 2 shows.
  EXPECT_EQ(extra->transform()->parent(), nullptr);
  EXPECT_EQ(w.Copies("Goldbrick"), 2u);
}

TEST(Pool, ASecondPoolComponentChangesNothing) {
  PoolWorld w;
  engine::GameObject* other = services_test::Spawn("Prefabs/Core/BulletManager");
  EXPECT_EQ(BulletManager::_Instance.get(), w.pool);
  // The second component does not set its key names either, so it could not serve requests by
  // them.
  EXPECT_TRUE(other->GetComponent<BulletManager>()->g_ButtleName.empty());
}

// Handing out and returning copies reuses the engine's switching lists; a copy
// whose handlers switch other objects on or off (a nested switch) must still
// see every object of both trees woken or disabled, in order.
std::vector<std::string> g_switchLog;

class SwitchRecorder : public engine::Behaviour {
 public:
  void OnEnable() override { g_switchLog.push_back("on " + gameObject()->name); }
  void OnDisable() override { g_switchLog.push_back("off " + gameObject()->name); }
};

// Switches another object from inside its own handlers, which starts a second switch while the
// first is still running. other must be set before the first enable, since the handlers use it
// unchecked.
class SwitchChain : public engine::Behaviour {
 public:
  engine::GameObject* other = nullptr;
  void OnEnable() override { other->SetActive(true); }
  void OnDisable() override { other->SetActive(false); }
};

TEST(Pool, ACopyThatSwitchesAnotherObjectFromItsHandlersLeavesBothTreesComplete) {
  auto g = services_test::Game();
  // Builds a root that is already off, with two recording children. Being off also lets
  // SwitchChain be added to it and given its target before any handler runs.
  auto tree = [](const std::string& name) {
    engine::GameObject* root = engine::CreateGameObject(name);
    root->SetActive(false);
    for (const char* child : {"1", "2"}) {
      engine::GameObject* c = engine::CreateGameObject(name + child);
      c->transform()->SetParent(root->transform());
      c->AddComponent<SwitchRecorder>();
    }
    return root;
  };
  engine::GameObject* a = tree("A");
  engine::GameObject* b = tree("B");
  a->AddComponent<SwitchChain>()->other = b;
  g_switchLog.clear();
  a->SetActive(true);
  // The chain sits on the root of A, which is enabled before its children. The whole of B is
  // therefore switched in the middle of A's switch, and A1 and A2 must still follow. If the nested
  // switch overwrote the outer one's list, they would be missing or out of order.
  EXPECT_EQ(g_switchLog, (std::vector<std::string>{"on B1", "on B2", "on A1", "on A2"}));
  g_switchLog.clear();
  a->SetActive(false);
  EXPECT_EQ(g_switchLog, (std::vector<std::string>{"off B1", "off B2", "off A1", "off A2"}));
  g_switchLog.clear();
  a->SetActive(true);  // and once more, on the reused lists
  EXPECT_EQ(g_switchLog, (std::vector<std::string>{"on B1", "on B2", "on A1", "on A2"}));
  // Looks at the last child of each tree, the one that an interrupted walk would leave out.
  for (engine::GameObject* go : {a, b}) EXPECT_TRUE(go->transform()->GetChild(1)->gameObject()->activeInHierarchy());
}

// The real game scene: 2 s after it starts every effect key has one parked
// copy, and a later request takes it without instancing anything.
TEST(Pool, GameScenePrewarmsThe29KeysTwoSecondsAfterItStarts) {
  auto g = services_test::Game();
  ASSERT_TRUE(g->world().LoadSceneNow(2));
  BulletManager* pool = BulletManager::_Instance;
  ASSERT_NE(pool, nullptr);
  // 1.9 s and then 0.2 s more put the checks on both sides of the two-second mark, at 1.9 s and
  // 2.1 s.
  g->RunSeconds(1.9f);
  EXPECT_TRUE(pool->m_dic.empty());
  g->RunSeconds(0.2f);
  ASSERT_EQ(pool->m_dic.size(), 29u);
  for (const std::string* key : pool->PrewarmKeys()) {
    // One parked copy per key: the pre-warm acts as the first request, the one that answers
    // nothing.
    ASSERT_EQ(pool->m_dic[*key].size(), 1u) << *key;
    EXPECT_FALSE(pool->m_dic[*key][0]->activeSelf()) << *key;
  }
  EXPECT_EQ(pool->m_dic.count("Green"), 0u);  // the projectile key is not pre-warmed

  const int before = ObjectCount();
  // Without the pre-warm this first call from outside would return null. Here it gets the parked
  // copy at once, and the object count stays the same.
  engine::GameObject* brick = pool->GetGameObjectInDic(pool->Goldbrick);
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick, pool->m_dic["Goldbrick"][0].get());
  EXPECT_EQ(ObjectCount(), before);
}

}  // namespace
