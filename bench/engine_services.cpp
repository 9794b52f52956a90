// The preference store's costs: a save of 200 changed values (goal: under
// 5 ms on this machine's disk) and 10,000 gets (goal: under 0.5 ms; gets read
// memory, never SQLite).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"

namespace {

// A folder on the same disk as the player's data would be.
struct BenchDir {
  std::string path;
  BenchDir() {
    std::string t = std::filesystem::temp_directory_path().string() + "/bench-prefs-XXXXXX";
    path = mkdtemp(t.data()) ? t : std::string(".");
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("characterStateNew" + std::to_string(i));
  return keys;
}

void BM_PrefsSave200Changed(benchmark::State& state) {
  BenchDir dir;
  engine::PrefsStore store;
  store.Open(dir.path + "/prefs.db");
  const std::vector<std::string> keys = Keys(200);
  int32_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i % 3 == 0) store.SetInt(keys[i], round);
      else if (i % 3 == 1) store.SetFloat(keys[i], static_cast<float>(round) * 0.5f);
      else store.SetString(keys[i], "2026-12-25 10:00:0" + std::to_string(round % 10));
    }
    state.ResumeTiming();
    if (!store.Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_PrefsSave200Changed)->Unit(benchmark::kMillisecond);

void BM_Prefs10000Gets(benchmark::State& state) {
  engine::log::SetStderr(false);
  engine::World world;
  const std::vector<std::string> keys = Keys(200);
  for (size_t i = 0; i < keys.size(); ++i) engine::Prefs::SetInt(keys[i], static_cast<int32_t>(i));
  for (auto _ : state) {
    int64_t sum = 0;
    for (int i = 0; i < 10000; ++i) sum += engine::Prefs::GetInt(keys[i % 200], 0);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Prefs10000Gets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
