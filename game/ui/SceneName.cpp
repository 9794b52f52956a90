/*
 * Runs the caption's exit as a move and a shrink started together, then swaps the caption for the
 * menu. Both the end of the move and the path without a target go through HandOver.
 */
#include "game/ui/SceneName.h"

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/ui/UIManager.h"

namespace game {

ENGINE_REGISTER(SceneName)

void SceneName::Awake() { SceneNamePos = engine::Find("SceneNamePos"); }

void SceneName::HandOver() {
  UIManager* board = UIManager::_instance.get();
  if (!board) return;
  if (engine::GameObject* menu = board->MenuUI.get()) menu->SetActive(true);
  if (engine::GameObject* holder = board->SceneNameParent.get()) holder->SetActive(false);
}

void SceneName::SceneNameFly() {
  // Switched off before the tweens start, so that the animator does not drive the transform they
  // change.
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
  engine::GameObject* place = SceneNamePos.get();
  if (!place) {
    engine::log::Warn("SceneName: no \"SceneNamePos\" to fly to; the menu is shown at once");
    HandOver();
    return;
  }
  // The hand-over hangs on the move because it outlasts the shrink, 0.7 s against 0.3 s.
  engine::Tween::Move(transform(), place->transform()->position(), kFlySeconds).Link(this).OnComplete([] {
    HandOver();
  });
  engine::Tween::Scale(transform(), kShrunk, kShrinkSeconds).Link(this);
}

}  // namespace game
