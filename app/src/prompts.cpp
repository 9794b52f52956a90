#include "app/src/prompts.h"

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/transform.h"
#include "engine/ui.h"
#include "engine/ui_widgets.h"

namespace app {

namespace {

// Whether a finger at the object's centre would press it: the object is on
// show, its button can be pressed, and the hit test finds it (or one of its
// children) there.
bool Pressable(engine::GameObject* go, engine::Vector2& at) {
  if (!go || !go->activeInHierarchy()) return false;
  const auto* button = go->GetComponent<engine::Selectable>();
  if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
  if (!engine::UI::ScreenCenter(go, at)) return false;
  for (engine::GameObject* hit = engine::UI::Raycast(at); hit; hit = hit->transform()->parent()
                                                                        ? hit->transform()->parent()->gameObject()
                                                                        : nullptr)
    if (hit == go) return true;
  return false;
}

engine::GameObject* FirstPressable(const std::vector<std::string>& paths) {
  engine::Vector2 at;
  for (const std::string& path : paths)
    if (engine::GameObject* go = engine::Find(path); Pressable(go, at)) return go;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& PromptAnswerer::Prompts() {
  static const std::vector<std::string> paths = {
      "Canvas/UIMenu/UIDrops/BtnGet",            // collect a reward (the gift, an unlocked character)
      "Canvas/UIMenu/UIOffline/OnBtnGet",        // collect the offline income (no video)
      "Canvas/UIManager/GuideLevel/OnBtnNext",   // continue a tip
      "Canvas/UIManager/GuideEndless/OnBtnNext",  // continue the dark guide
      "Canvas/UIManager/WingManUI/Close",        // decline the wingman offers
  };
  return paths;
}

const std::vector<std::string>& PromptAnswerer::StartButtons() {
  static const std::vector<std::string> paths = {
      "Canvas/UIMenu/MenuUI/Play", "Canvas/UIMenu/MenuUI/RewardLevel", "Canvas/UIMenu/MenuUI/BossLevel",
      "Canvas/UIMenu/MenuUI/SuperMode", "Canvas/UIMenu/MenuUI/DarkMode"};
  return paths;
}

engine::GameObject* PromptAnswerer::PromptOnShow() { return FirstPressable(Prompts()); }

engine::GameObject* PromptAnswerer::StartButton() { return FirstPressable(StartButtons()); }

bool PromptAnswerer::Tap(engine::GameObject* target, const Feed& feed) {
  if (!engine::UI::ScreenCenter(target, at_)) return false;
  feed({engine::PointerEventKind::Down, 0, at_});
  down_ = true;
  seen_ = engine::Ref<engine::GameObject>();
  seenFrames_ = 0;
  return true;
}

bool PromptAnswerer::BeforeFrame(const Feed& feed, bool pressStart) {
  if (down_) {
    down_ = false;
    feed({engine::PointerEventKind::Up, 0, at_});
    return true;
  }
  engine::GameObject* target = PromptOnShow();
  if (!target && pressStart) target = StartButton();
  if (target != seen_.get()) {
    seen_ = target;
    seenFrames_ = 0;
    return false;
  }
  if (!target || ++seenFrames_ < kWaitFrames) return false;
  return Tap(target, feed);
}

}  // namespace app
