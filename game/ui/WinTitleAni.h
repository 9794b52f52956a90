#pragma once
// The settlement's title: at its first frame it pops to full size, then
// reveals the diamond animation of a normal or a boss win.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"

namespace game {

enum class WinTitleType : int { Nomrol = 0, Boss = 1 };

class WinTitleAni : public engine::Behaviour {
 public:
  WinTitleType CurrentType = WinTitleType::Nomrol;
  engine::Ref<engine::GameObject> NomailLv;
  engine::Ref<engine::GameObject> BossLv;

  template <class V> void Fields(V& v) {
    v("CurrentType", CurrentType);
    v("NomailLv", NomailLv);
    v("BossLv", BossLv);
  }

  void Start() override;
  void ShowNomailDiamondAniamtor();
  void ShowBossDiamondAniamtor();
  static constexpr float kPopSeconds = 0.7f;
};

}  // namespace game
