/*
 * Start begins a load that is held back, and Update turns its progress into the bar's fill, the
 * label and the isLoading flag that SdkCtrl's gate reads.
 */
#include "game/core/startup/Loading.h"

#include <cstdio>
#include <string>

#include "engine/registry.h"
#include "engine/ui_widgets.h"

namespace game {

engine::Instance<Loading> Loading::_instance;

ENGINE_REGISTER(Loading)

namespace {
constexpr int kLoadingScene = 1;
}

void Loading::Awake() { _instance = this; }

void Loading::Start() { async = engine::Scenes().LoadAsync(kLoadingScene, /*allowSceneActivation=*/false); }

void Loading::Update() {
  engine::Image* bar = SliderValue;
  // Without a bar isLoading is never raised here, which leaves the start-up gate to its 5 s
  // fallback.
  if (!bar) return;
  // A held load stops at 0.9f, and 0.9f + 0.1f is exactly 1 in single precision.
  const float progress = async.valid() ? async.progress() : 0.0f;
  bar->SetFillAmount(progress + 0.1f);
  loadnum = bar->fillAmount();
  if (engine::Text* t = loadtext) t->text = PercentText(loadnum);
  if (loadnum == 1.0f) isLoading = true;
}

std::string Loading::PercentText(float fill) {
  const float percent = fill * 100.0f;
  char buf[32];
  // A fill of 0.5 gives "50%" and 0.125 gives "12.5%".
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(percent));
  return std::string(buf) + "%";
}

}  // namespace game
