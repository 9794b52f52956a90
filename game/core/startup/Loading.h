#pragma once
// The loading screen: a bar driven by a held background load of the loading
// scene itself (build index 1), never activated, so the bar fills while the
// data is read and rises to exactly 1 once the background load is complete.
#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace engine {
class Image;
class Text;
}

namespace game {

class Loading : public engine::Behaviour {
 public:
  // The loading screen created last (the start-up gate reads its isLoading).
  static engine::Instance<Loading> _instance;

  engine::AsyncLoad async;                 // the background load that drives the bar
  engine::Ref<engine::Image> SliderValue;  // a filled image; its fill is the bar
  bool isLoading = false;                  // the bar has been exactly full; never cleared
  engine::Ref<engine::Text> loadtext;      // the percentage
  float loadnum = 0;                       // a copy of the fill

  template <class V> void Fields(V& v) {
    v("SliderValue", SliderValue);
    v("isLoading", isLoading);
    v("loadtext", loadtext);
    v("loadnum", loadnum);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  // The percentage label's text for a fill: fill × 100 in the general format
  // (up to seven significant digits, no trailing zeros) and "%".
  static std::string PercentText(float fill);
};

}  // namespace game
