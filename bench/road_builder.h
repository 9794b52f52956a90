#pragma once
// A stand-in for the level builder in the run benchmarks: a level of 24
// normal segments in a loop with gaps of 10 to 30, placed as the hand-made
// builder places them (pool request, streaming component, position, money
// pile, under LibParents), one more for every segment the streaming reports
// passed.
#include <iterator>
#include <string>
#include <vector>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/run/LibContorl.h"
#include "game/run/LibsManager.h"
#include "game/ui/UIManager.h"

namespace bench {

// Segments of every normal feature (rows, hit-point blocks, walls, held
// blocks, bags and bombs, coin blocks, hazards), one copy of each at a time.
inline const int kLevel[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27, 28};
inline constexpr int kStartNum = 7;

struct RoadBuilder {
  // On the loaded game scene: the road laid under `length` units from z -50,
  // and the level's first segments placed.
  void Begin(float length) {
    pool = game::LibsManager::_instance;
    board = game::UIManager::_instance;
    parents = engine::Find("LibParents")->transform();
    placed.reserve(4096);
    engine::GameObject* road = engine::Instantiate(engine::Resources::Load(board->Bumo_road));
    road->transform()->SetPosition({0, 0, -50});
    road->transform()->SetLocalScale({1, 1, length / 10});
    for (int i = 0; i < kStartNum; ++i) Place();
  }

  game::LibsManager* pool = nullptr;
  game::UIManager* board = nullptr;
  engine::Transform* parents = nullptr;
  float lastZ = 0, lastLength = 0;
  int next = 0;
  std::vector<game::LibContorl*> placed;  // in placement order; sized up front
  size_t watched = 0;                     // placed[0..watched) have asked already

  void Place() {
    const int id = kLevel[static_cast<size_t>(next) % std::size(kLevel)];
    ++next;
    const std::string key = game::LibsManager::Key(id);
    engine::GameObject* lib = pool->GetGameObjectInDic(key);
    if (!lib) lib = pool->GetGameObjectInDic(key);
    auto* streaming = lib->GetComponent<game::LibContorl>();
    if (!streaming) streaming = lib->AddComponent<game::LibContorl>();
    const float gap = static_cast<float>(engine::Random::Range(10, 31));
    const float z = placed.empty() ? 60 : lastZ + lastLength + gap;
    lib->transform()->SetPosition({0, 0, z});
    board->CreateMoney(lib);
    lib->transform()->SetParent(parents);
    lastZ = z;
    lastLength = board->CarriedLength(lib);
    placed.push_back(streaming);
  }
  // One more segment for every segment passed since the last call.
  void Stream() {
    while (watched < placed.size() && placed[watched]->isBack) {
      ++watched;
      Place();
    }
  }
};

}  // namespace bench
