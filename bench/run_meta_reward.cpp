// The reward funnel on the real game scene (store on a data folder, the
// start-up tables loaded, the menu on show with an empty merge board).
// - Opening the reward pop-up on a drop of each kind it shows: the picture,
//   the text, the credit with its one flush and the events. Goal: under
//   2 ms. The wall time holds the flush's wait for the disk (synchronous
//   FULL); "cpu_us" is the opening's own CPU time.
// - Opening the offline offer (ShowOffline of a 2-hour absence). Goal: under 2 ms.
// - A frame with the pop-up open on a spinning coin drop. Goal: under
//   0.2 ms, zero allocations in the frame ("allocs/frame").
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/game_scene.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/meta/UIDrops.h"
#include "game/meta/UIOffline.h"

namespace {

using game::DropData;
using game::DropType;

// The game scene on a fresh data folder, past the new-user guide.
class MenuScene {
 public:
  MenuScene() : scene_("reward", [] { engine::Prefs::SetInt("UserGuideDone", 1); }) {
    ok_ = scene_.ok() && game::UtilsCtrl::Instance && drops() && offline();
    if (!ok_) return;
    // The clocks' own moments (a gift box, an airdrop, the limited offer) are kept away.
    bench::HoldMergeClocks();
  }
  bool ok() const { return ok_; }
  engine::World& world() { return scene_.world(); }
  game::UIDrops* drops() const {
    return game::UtilsCtrl::Instance->dropObject->gameObject()->GetComponent<game::UIDrops>();
  }
  game::UIOffline* offline() const { return game::UtilsCtrl::Instance->offlineObj->GetComponent<game::UIOffline>(); }

 private:
  bench::GameScene scene_;
  bool ok_ = false;
};

DropData Drop(DropType type, int id, int secondId, int amount, const char* coins, const char* position) {
  DropData d;
  d.dropType = type;
  d.id = id;
  d.secondId = secondId;
  d.amount = amount;
  d.Amount = mpz_class(coins);
  d.DropPosition = position;
  return d;
}

const DropData kKinds[] = {
    Drop(DropType::COIN, 1, 1, 0, "2000", "转盘页面"),
    Drop(DropType::FREECOIN, 1, 1, 0, "500", "每日签到"),
    Drop(DropType::BIGCOINS, 1, 1, 0, "3000", "转盘页面"),
    Drop(DropType::STONE, 1, 1, 20, "0", "每日任务"),
    Drop(DropType::LIFE, 1, 1, 2, "0", "主界面上方看广告获得"),
    Drop(DropType::MODE, 1, 1, 3, "0", "转盘页面"),
    Drop(DropType::CHARACTER, 4, 5, 1, "0", "人物商店视频解锁"),
};

using Clock = std::chrono::steady_clock;

// The thread's CPU time in seconds: what the code costs, apart from the wait
// for the disk inside a flush (synchronous FULL), which the wall time holds.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times `open` (wall, as the iteration's time; CPU as the counter "cpu_us").
template <class F>
void TimeOpening(benchmark::State& state, double& cpu, F&& open) {
  const double c0 = CpuSeconds();
  const Clock::time_point t0 = Clock::now();
  open();
  state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  cpu += CpuSeconds() - c0;
}

void BM_OpenPopup(benchmark::State& state) {
  MenuScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  const DropData& drop = kKinds[state.range(0)];
  state.SetLabel(std::to_string(static_cast<int>(drop.dropType)) + " " + drop.DropPosition);
  game::UIDrops& popup = *scene.drops();
  double cpu = 0;
  size_t flushes = 0;
  for (auto _ : state) {
    const size_t saves = engine::Prefs::Store().saves();
    TimeOpening(state, cpu, [&drop] { game::UtilsCtrl::Instance->ShowDrop({drop}); });
    flushes += engine::Prefs::Store().saves() - saves;
    popup.BtnGet();
    if (drop.dropType == DropType::CHARACTER) engine::Prefs::SetInt("characterStateNew5", 0);  // locked again
    scene.world().Step();  // the last picture goes
  }
  state.counters["cpu_us"] = benchmark::Counter(cpu * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["flushes"] = benchmark::Counter(static_cast<double>(flushes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenPopup)->DenseRange(0, 6)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpenOfflineOffer(benchmark::State& state) {
  MenuScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  game::UIOffline& offline = *scene.offline();
  const std::vector<int> away{2, 0, 0, 120, 7200};
  double cpu = 0;
  for (auto _ : state) {
    TimeOpening(state, cpu, [&offline, &away] { offline.ShowOffline(away); });
    offline.OnBtnGet();
    scene.world().Step();
  }
  state.counters["cpu_us"] = benchmark::Counter(cpu * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenOfflineOffer)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpenPopupFrame(benchmark::State& state) {
  MenuScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  game::UtilsCtrl::Instance->ShowDrop({kKinds[0]});
  for (int i = 0; i < 300; ++i) scene.world().Step();  // the scene's start-up work done, every buffer warmed
  long allocations = 0;
  for (auto _ : state) allocations += bench::AllocationsOf([&scene] { scene.world().Step(); });
  if (!scene.drops()->canRotate || scene.drops()->drops.empty()) state.SkipWithError("the coin drop is not on show");
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenPopupFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
