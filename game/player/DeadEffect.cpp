/*
 * Prepares the effect from its parent model when created and dissolves that model on demand. Awake
 * records the model's colour and places this object by block type; Show then picks one of two
 * material paths by the number of material slots, and both end in the delayed burst.
 */
#include "game/player/DeadEffect.h"

#include <vector>

#include "engine/ease.h"
#include "engine/registry.h"
#include "engine/tween.h"
#include "game/run/SpecialPrefabLib.h"

namespace game {

ENGINE_REGISTER(DeadEffect)

void DeadEffect::Awake() {
  Mode = transform()->parent();
  if (!Mode) return;
  auto* r = Mode->GetComponent<engine::Renderer>();
  // The colour is taken now because Show replaces the materials that carry it.
  if (r && r->materialCount() > 0)
    if (engine::MaterialPtr last = r->sharedMaterials().back()) ModeOriginColor = last->color();
  if (auto* block = Mode->GetComponent<SpecialPrefabLib>()) {
    switch (block->ModeType) {
      case SmallLibType::Large:
        transform()->SetLocalScale(transform()->localScale() * 3.0f);
        transform()->SetLocalPosition({0, 0, 0});
        break;
      case SmallLibType::Normal: transform()->SetLocalPosition({0, 0, 0}); break;
      case SmallLibType::Tall: transform()->SetLocalPosition({0, 1, 0}); break;
    }
  }
}

void DeadEffect::Show() {
  engine::Renderer* r = Mode ? Mode->GetComponent<engine::Renderer>() : nullptr;
  if (!r) return;  // nothing to dissolve
  // Every slot gets the same shared material, keeping the slot count. If that material is missing,
  // the method ends here and the burst does not play either.
  if (r->materialCount() > 1) {
    engine::MaterialPtr shared = DeadBossMat.shared();
    if (!shared) return;
    shared->SetFloat(kThreshold, 0);
    r->SetSharedMaterials(std::vector<engine::MaterialPtr>(static_cast<size_t>(r->materialCount()), shared));
    // One tween per slot, all writing the shared material: every model
    // dissolving with it shows the same value.
    for (int i = 0; i < r->materialCount(); ++i)
      engine::Tween::To([shared] { return shared->GetFloat(kThreshold); },
                        [shared](float v) { shared->SetFloat(kThreshold, v); }, 1, kDissolveSeconds)
          .Ease(engine::Ease::Linear)
          .SetTarget(this);
  } else {
    if (!DeadMat) return;
    // The swap has to come before material() is read, so that the colour, texture settings and
    // threshold go to the dissolving material and not the old one.
    r->SetMaterial(DeadMat.shared());
    engine::Material* own = r->material();
    own->SetColor("_Diffuse", ModeOriginColor);
    if (auto* block = Mode->GetComponent<SpecialPrefabLib>(); block && block->ModeType == SmallLibType::Large) {
      own->SetTextureScale("_MainTex", {1, 0.03f});
      own->SetTextureOffset("_MainTex", {1.15f, 1});
    }
    own->SetFloat(kThreshold, 0);
    // The reference is tested on each step, since the model may be gone before the dissolve ends.
    engine::Ref<engine::Renderer> target = r;
    engine::Tween::Value(0, 1, kDissolveSeconds, [target](float v) {
      if (target) target->material()->SetFloat(kThreshold, v);
    })
        .Ease(engine::Ease::Linear)
        .SetTarget(r);
  }
  StartRoutine("PlayEffect", PlayEffect());
}

engine::Routine DeadEffect::PlayEffect() {
  co_await engine::WaitSeconds(kBurstDelay);
  // The flag is read after the wait, so a change made during the delay still counts.
  if (!noShowPEffect && effect) effect->Play();
}

}  // namespace game
