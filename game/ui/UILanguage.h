#pragma once
// The interface's localised labels. So far the free-revive marker and the
// revive label that the revive offer switches; the interface completes the
// class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UILanguage : public engine::Behaviour {
 public:
  static engine::Instance<UILanguage> _instance;

  engine::Ref<engine::GameObject> MFrevive;  // the free-revive marker (level 1)
  engine::Ref<engine::Text> revive;          // the normal revive label

  template <class V> void Fields(V& v) {
    v("MFrevive", MFrevive);
    v("revive", revive);
  }

  void Awake() override { _instance = this; }
};

}  // namespace game
