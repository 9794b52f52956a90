#pragma once
// The scene's toast: a short message that scales in and out. ShowMsg sets
// the text and fires the show clip of the toast's own animator (a delayed
// one when asked); the clips call ScaleIn and ScaleOut at their times. A
// toast shown while another plays starts again from scale zero.
#include <string>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/tween.h"
#include "engine/ui_widgets.h"

namespace game {

class Msg : public engine::Behaviour {
 public:
  static engine::Instance<Msg> msgInstance;
  static Msg* Instance() { return msgInstance.get(); }

  engine::Ref<engine::Text> msgText;

  template <class V> void Fields(V& v) { v("msgText", msgText); }
  template <class V> static void Methods(V& v) {
    v("ScaleIn", &Msg::ScaleIn);
    v("ScaleOut", &Msg::ScaleOut);
  }

  void Awake() override { msgInstance = this; }
  // Hidden until a message comes.
  void Start() override;

  void ShowMsg(const std::string& msg, bool isDelay);
  // The clips' events: the toast grows to its size, or shrinks away.
  void ScaleIn();
  void ScaleOut();
  static constexpr float kScaleSeconds = 0.2f;
};

}  // namespace game
