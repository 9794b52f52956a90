#pragma once
// The step list of a pre-run guide (the level guide and the dark guide show
// their steps one at a time).
#include <vector>

#include "engine/gameobject.h"
#include "engine/ref.h"

namespace game {

// Element i of a guide's object list, null outside it or when unset.
template <class T>
T* GuideItem(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

// The continue button's step: hides the step on show and moves to the next;
// true while that one exists.
inline bool NextGuideStep(const std::vector<engine::Ref<engine::GameObject>>& steps, int& currStep) {
  if (engine::GameObject* step = GuideItem(steps, currStep)) step->SetActive(false);
  ++currStep;
  return currStep < static_cast<int>(steps.size());
}

}  // namespace game
