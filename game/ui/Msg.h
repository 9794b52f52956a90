#pragma once
// The scene's toast. So far the message shown in its label (and logged); the
// toast's show-and-hide clips complete the class.
#include <string>

#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class Msg : public engine::Behaviour {
 public:
  static engine::Instance<Msg> msgInstance;
  static Msg* Instance() { return msgInstance.get(); }

  engine::Ref<engine::Text> msgText;

  template <class V> void Fields(V& v) { v("msgText", msgText); }

  void Awake() override { msgInstance = this; }

  void ShowMsg(const std::string& msg, bool isDelay);
};

}  // namespace game
