#pragma once
// The dissolve of a dying obstacle or boss model. It sits on a child of the
// model: Show swaps the model's materials for a dissolving material whose
// "_DissolveThreshold" runs from 0 to 1 in 0.5 s, and 0.25 s after the start
// plays the particle burst (unless noShowPEffect). The model stays, invisible,
// for its owner to hide or recycle; a second Show starts again from 0.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/transform.h"

namespace game {

class DeadEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> effect;  // the burst at the end
  engine::MaterialRef DeadMat;                 // for a model of one material
  engine::MaterialRef DeadBossMat;             // for a model of several (the bosses); shared
  engine::Ref<engine::Transform> Mode;         // the parent model, found when created
  engine::Color ModeOriginColor;               // the colour of the parent's last material
  bool noShowPEffect = false;

  template <class V> void Fields(V& v) {
    v("effect", effect);
    v("DeadMat", DeadMat);
    v("DeadBossMat", DeadBossMat);
    v("noShowPEffect", noShowPEffect);
  }

  void Awake() override;
  void Show();
  engine::Routine PlayEffect();

  static constexpr const char* kThreshold = "_DissolveThreshold";
  static constexpr float kDissolveSeconds = 0.5f;
  static constexpr float kBurstDelay = 0.25f;
};

}  // namespace game
