// The character shop, the weapon list, the prize wheel and the trial offer on
// the real game scene (store on a data folder, the start-up tables loaded,
// the menu on show past the new-user guide).
// - Opening the shop: the first opening of a scene load (the call, which
//   builds the first three items and the description; "build_us" is the
//   whole build over its "frames", "frame_us" a build frame's mean) and a
//   later one (every item refreshed; "close_us" the close before it).
//   Goal: under 2 ms.
// - Opening the weapon list (first and later), the wheel after a run and the
//   trial offer. Goal: under 2 ms.
// - A frame of the game scene with the shop open on the list of every
//   character, and of 200 characters, scrolled all the way down and back
//   at 2,400 pixels a second (only the rows near the window are active).
//   Goal: under 0.2 ms, zero allocations in the frame ("allocs/frame").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/game_scene.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/meta/AmmoSelection.h"
#include "game/meta/Dial.h"
#include "game/meta/UICharacterList.h"
#include "game/meta/UITrial.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class T>
T* Screen(const char* name) {
  engine::GameObject* menu = engine::Find("Canvas/UIMenu");
  engine::Transform* t = menu ? menu->transform()->Find(name) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// The game scene past the new-user guide; `rows` characters when more than the table's.
class ShopScene {
 public:
  explicit ShopScene(int rows = 0)
      : scene_("shop", [] {
          engine::Prefs::SetInt("UserGuideDone", 1);
          engine::Prefs::SetInt("UserGuideStep", 11);
        }) {
    ok_ = scene_.ok() && shop() && ammo() && dial() && trial();
    if (!ok_) return;
    game::MergeDataCtrl& clocks = *game::MergeDataCtrl::Instance;  // the board's own moments kept away
    clocks.dropDuration = clocks.ufoDropDuration = 1e9f;
    clocks.speepUpExtraDuration = 1 << 30;
    std::vector<game::CharacterList>& list = game::DataCtrl::Instance().CharacterLists;
    const size_t shipped = list.size();
    for (int i = static_cast<int>(shipped); i < rows; ++i) {
      game::CharacterList r = list[static_cast<size_t>(i) % shipped];
      r.id = i;
      r.secondId = 1000 + i;
      r.unlockedType = 1;  // all in the stone tab, the one scrolled
      list.push_back(r);
    }
  }
  bool ok() const { return ok_; }
  engine::World& world() { return scene_.world(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world().Step();
  }
  static game::UICharacterList* shop() { return Screen<game::UICharacterList>("UICharacterList"); }
  static game::AmmoSelection* ammo() { return Screen<game::AmmoSelection>("AmmoSelection"); }
  static game::Dial* dial() { return Screen<game::Dial>("Dial"); }
  static game::UITrial* trial() { return Screen<game::UITrial>("UITrial"); }

  // The shop's list gone, as at a fresh scene load.
  void ForgetShopList() {
    game::UICharacterList& s = *shop();
    for (auto& item : s.allItems)
      if (engine::GameObject* go = item.get()) {
        go->transform()->SetParent(nullptr, false);
        engine::DestroyImmediate(go);
      }
    s.allItems.clear();
    s.currType = -1;
  }
  void ForgetAmmoList() {
    engine::Transform* items = ammo()->ammoScrollParent.get();
    while (items->childCount() > 0) {
      engine::GameObject* go = items->GetChild(0)->gameObject();
      go->transform()->SetParent(nullptr, false);
      engine::DestroyImmediate(go);
    }
  }

 private:
  bench::GameScene scene_;
  bool ok_ = false;
};

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Times `open` as the iteration's time.
template <class F>
void Time(benchmark::State& state, F&& open) {
  const Clock::time_point t0 = Clock::now();
  open();
  state.SetIterationTime(Seconds(t0));
}

// The first opening of a list screen: the call, then its build over frames.
template <class Open, class Built, class Forget>
void FirstOpening(benchmark::State& state, ShopScene& scene, Open open, Built built, Forget forget) {
  double build = 0, frameTime = 0;
  long frames = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    open();
    state.SetIterationTime(Seconds(t0));
    const Clock::time_point f0 = Clock::now();
    for (; !built(); ++frames) scene.world().Step();
    frameTime += Seconds(f0);
    build += Seconds(t0);
    state.PauseTiming();
    forget();
    state.ResumeTiming();
  }
  state.counters["build_us"] = benchmark::Counter(build * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["frame_us"] = frames ? frameTime * 1e6 / static_cast<double>(frames) : 0;
}

void BM_OpenShopFirst(benchmark::State& state) {
  ShopScene scene;
  if (!scene.ok()) return state.SkipWithError("the game scene did not open");
  game::UICharacterList& shop = *ShopScene::shop();
  FirstOpening(state, scene, [&] { shop.OnBtnList(); }, [&] { return shop.ListBuilt(); }, [&] {
    shop.OnBtnClose();
    scene.ForgetShopList();
  });
}
BENCHMARK(BM_OpenShopFirst)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpenShopLater(benchmark::State& state) {
  ShopScene scene;
  if (!scene.ok()) return state.SkipWithError("the game scene did not open");
  game::UICharacterList& shop = *ShopScene::shop();
  shop.OnBtnList();
  scene.Frames(10);
  double close = 0;
  for (auto _ : state) {
    const Clock::time_point c0 = Clock::now();
    shop.OnBtnClose();
    close += Seconds(c0);
    Time(state, [&] { shop.OnBtnList(); });
    scene.world().Step();
  }
  state.counters["close_us"] = benchmark::Counter(close * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenShopLater)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpenWeaponListFirst(benchmark::State& state) {
  ShopScene scene;
  if (!scene.ok()) return state.SkipWithError("the game scene did not open");
  game::AmmoSelection& list = *ShopScene::ammo();
  FirstOpening(state, scene, [&] { list.OnBtnList(); }, [&] { return list.ListBuilt(); }, [&] {
    scene.world().Step();  // the routine's last step
    list.OnBtnClose();
    scene.ForgetAmmoList();
  });
}
BENCHMARK(BM_OpenWeaponListFirst)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpenWeaponListLater(benchmark::State& state) {
  ShopScene scene;
  if (!scene.ok()) return state.SkipWithError("the game scene did not open");
  game::AmmoSelection& list = *ShopScene::ammo();
  list.OnBtnList();
  scene.Frames(15);
  for (auto _ : state) {
    list.OnBtnClose();
    Time(state, [&] { list.OnBtnList(); });
    scene.world().Step();
  }
}
BENCHMARK(BM_OpenWeaponListLater)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpenWheelAfterARun(benchmark::State& state) {
  ShopScene scene;
  if (!scene.ok()) return state.SkipWithError("the game scene did not open");
  game::Dial& dial = *ShopScene::dial();
  for (auto _ : state) {
    Time(state, [&] { dial.ShowDial(); });
    dial.SkipButtonClick();
    scene.world().Step();
  }
}
BENCHMARK(BM_OpenWheelAfterARun)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpenTrialOffer(benchmark::State& state) {
  ShopScene scene;
  if (!scene.ok()) return state.SkipWithError("the game scene did not open");
  game::UITrial& trial = *ShopScene::trial();
  game::DataCtrl& data = game::DataCtrl::Instance();
  for (auto _ : state) {
    data.BoxDropShiYong = 1;  // a trial box picked up
    Time(state, [&] { trial.ShowTrail(); });
    if (!trial.gameObject()->activeSelf()) return state.SkipWithError("the offer did not show");
    trial.gameObject()->SetActive(false);
    scene.world().Step();  // the last model goes
  }
}
BENCHMARK(BM_OpenTrialOffer)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Frames with the shop open on a list of `range(0)` characters (0: the
// table's), its content scrolled down and back a little every frame.
void BM_ShopFrameScrolling(benchmark::State& state) {
  ShopScene scene(static_cast<int>(state.range(0)));
  if (!scene.ok()) return state.SkipWithError("the game scene did not open");
  game::UICharacterList& shop = *ShopScene::shop();
  shop.OnBtnList();
  shop.OnBtnType(0);  // the stone tab: the longest list
  while (!shop.ListBuilt()) scene.world().Step();
  auto* scroll = shop.scrollViewStone->GetComponent<engine::ScrollRect>();
  if (!scroll) return state.SkipWithError("the stone list has no scroll view");
  // A finger's fling, 2,400 pixels a second, down to the end and back up.
  const float range = scroll->content->sizeDelta().y - scroll->GetComponent<engine::RectTransform>()->rect().height;
  float t = 1, step = range > 0 ? -40 / range : -0.01f;
  auto frame = [&] {
    t += step;
    if (t <= 0 || t >= 1) step = -step;
    scroll->SetVerticalNormalizedPosition(std::clamp(t, 0.0f, 1.0f));
    scene.world().Step();
  };
  for (int i = 0; i < 300; ++i) frame();  // the scene's start-up work done, every buffer warmed
  int on = 0;  // the items kept active
  engine::Transform* items = scroll->content->transform();
  for (int i = 0; i < items->childCount(); ++i) on += items->GetChild(i)->gameObject()->activeSelf();
  long allocations = 0;
  for (auto _ : state) allocations += bench::AllocationsOf(frame);
  state.SetLabel(std::to_string(shop.allItems.size()) + " characters, " + std::to_string(items->childCount()) +
                 " in the list, " + std::to_string(on) + " active");
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShopFrameScrolling)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
