// Engine core benchmarks: a frame of many objects, instancing a template,
// and heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "alloc_counter.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/world.h"


namespace {

// Two benchmarks each build their own World and drive it from the timed loop. One steps a world
// full of objects and averages a global allocation counter over the frames; the other writes a
// JSON template to the temp folder, loads it once and clones it repeatedly. Both use the same
// small behaviour, registered so that the JSON can refer to it by type name.
struct Empty : engine::Behaviour {
  int value = 0;
  template <class V> void Fields(V& v) { v("value", value); }
  void Update() override {}
};
ENGINE_REGISTER(Empty)

struct Quiet {
  Quiet() { engine::log::SetStderr(false); }
};
// Constructed during static initialisation, so stderr logging is off before main starts a
// benchmark.
Quiet quiet;

void BM_Frame5000ActiveObjects(benchmark::State& state) {
  engine::World w;
  for (int i = 0; i < 5000; ++i) engine::CreateGameObject("o")->AddComponent<Empty>();
  // Untimed steps keep first-frame work out of the allocation count.
  for (int i = 0; i < 3; ++i) w.Step();
  long allocs = 0;
  long frames = 0;
  for (auto _ : state) {
    long before = bench::g_allocs.load();
    w.Step();
    allocs += bench::g_allocs.load() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_Frame5000ActiveObjects)->Unit(benchmark::kMillisecond);

std::string MakeTemplateAssets() {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "runner-bench-assets";
  fs::create_directories(dir / "resources" / "Bench");
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "build.json") << "{\"scenes\": []}";
  // A root with 7 children of 6 grandchildren each plus one: 50 objects.
  std::string children;
  for (int i = 0; i < 7; ++i) {
    std::string grand;
    // The comma goes before each element except the first, which keeps the array valid JSON.
    for (int j = 0; j < 6; ++j)
      grand += std::string(j ? "," : "") + "{\"name\":\"g" + std::to_string(j) +
               "\",\"components\":[{\"type\":\"Empty\",\"value\":" + std::to_string(j) + "}]}";
    children += std::string(i ? "," : "") + "{\"name\":\"c" + std::to_string(i) + "\",\"children\":[" + grand + "]}";
  }
  children += ",{\"name\":\"last\"}";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // World reads it.
  std::ofstream(dir / "resources" / "Bench" / "Tree50.template.json")
      << "{\"name\":\"Tree50\",\"components\":[{\"type\":\"Empty\"}],\"children\":[" << children << "]}";
  return dir.string();
}

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
  engine::World w({.assetsDir = MakeTemplateAssets()});
  engine::GameObject* tpl = engine::Resources::Load("Bench/Tree50");
  if (!tpl) {
    state.SkipWithError("template failed to load");
    return;
  }
  std::vector<engine::GameObject*> made;
  for (auto _ : state) {
    made.push_back(engine::Instantiate(tpl));
    // Clones are destroyed in batches with the clock paused, so only instantiation is timed and at
    // most 200 are alive. After 450 iterations, two batches are gone and 50 clones remain.
    if (made.size() == 200) {
      state.PauseTiming();
      for (auto* go : made) engine::DestroyImmediate(go);
      made.clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
