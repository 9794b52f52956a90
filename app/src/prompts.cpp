/*
 * Finds buttons of the game's interface by path and presses them with made-up pointer events, at
 * most one per BeforeFrame call. One pair of fields, seen_ and seenFrames_, counts how long the
 * same target has been up; the other, pending_ and next_, holds the gesture under way. A gesture
 * is fed to its end before the screen is looked at again, and starting one resets the wait.
 */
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
  // The point is written here, before the hit test, so it can change even when the answer is
  // false.
  if (!engine::UI::ScreenCenter(go, at)) return false;
  // Climbs from the object hit to its ancestors, so a label inside the button counts as the
  // button. An overlay elsewhere in the tree climbs to its own root without meeting it, which
  // means the button is covered.
  for (engine::GameObject* hit = engine::UI::Raycast(at); hit; hit = hit->transform()->parent()
                                                                        ? hit->transform()->parent()->gameObject()
                                                                        : nullptr)
    if (hit == go) return true;
  return false;
}

// The order of the paths is the priority when several could be pressed. The centre found is
// dropped, as Tap works it out again.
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

const std::string& PromptAnswerer::Guide() {
  static const std::string path = "Canvas/UIMenu/MenuUI/UserGuide";
  return path;
}

engine::GameObject* PromptAnswerer::GuideTarget() {
  engine::GameObject* guide = engine::Find(Guide());
  if (!guide) return nullptr;
  engine::Vector2 at;
  // Looks at direct children only and takes the first that can be pressed.
  for (engine::Transform* child : guide->transform()->children())
    if (Pressable(child->gameObject(), at)) return child->gameObject();
  return nullptr;
}

bool PromptAnswerer::GuideDrag(engine::Vector2& from, engine::Vector2& to) {
  engine::GameObject* guide = engine::Find(Guide());
  if (!guide) return false;
  engine::Transform* first = guide->transform()->Find("MergePos1");
  engine::Transform* second = guide->transform()->Find("MergePos2");
  // The first point may already be written when the second lookup fails, so both are valid only
  // when this returns true.
  return first && second && first->gameObject()->activeInHierarchy() &&
         engine::UI::ScreenCenter(first->gameObject(), from) && engine::UI::ScreenCenter(second->gameObject(), to);
}

engine::GameObject* PromptAnswerer::StartButton() { return FirstPressable(StartButtons()); }

// Expects a filled pending_, whose first event it feeds at once. Forgetting the target makes
// whatever is up after the gesture wait its full time again, even if it is the same button.
void PromptAnswerer::Start(const Feed& feed) {
  seen_ = engine::Ref<engine::GameObject>();
  seenFrames_ = 0;
  next_ = 0;
  feed(pending_[next_++]);
}

bool PromptAnswerer::Tap(engine::GameObject* target, const Feed& feed) {
  engine::Vector2 at;
  // Without a centre nothing is fed and the wait count stays, so the next frame tries again.
  if (!engine::UI::ScreenCenter(target, at)) return false;
  pending_.assign({{engine::PointerEventKind::Down, 0, at}, {engine::PointerEventKind::Up, 0, at}});
  Start(feed);
  return true;
}

bool PromptAnswerer::Drag(engine::Vector2 from, engine::Vector2 to, const Feed& feed) {
  pending_.assign({{engine::PointerEventKind::Down, 0, from}});
  // Step i lies i/12 of the way: from x 0 to 120 the moves are 10, 20, up to 120, so the last
  // lands on the end point. With the down and the up that makes 14 events, one per call. The cast
  // matters, since integer division would give 0 until the last step.
  for (int i = 1; i <= kDragMoves; ++i)
    pending_.push_back({engine::PointerEventKind::Move, 0, from + (to - from) * (static_cast<float>(i) / kDragMoves)});
  pending_.push_back({engine::PointerEventKind::Up, 0, to});
  Start(feed);
  return true;
}

bool PromptAnswerer::BeforeFrame(const Feed& feed, bool pressStart) {
  // A gesture under way comes before everything else; otherwise a finger could stay down when its
  // target vanishes halfway.
  if (next_ < pending_.size()) {
    feed(pending_[next_++]);
    return true;
  }
  // The order is the priority: prompts, then the guide's control, then its merge drag, and the
  // start button last and only if the caller allows it.
  engine::GameObject* target = PromptOnShow();
  if (!target) target = GuideTarget();
  engine::Vector2 from, to;
  const bool drag = !target && GuideDrag(from, to);
  engine::GameObject* guide = drag ? engine::Find(Guide()) : nullptr;
  if (!target && !drag && pressStart) target = StartButton();
  if (drag) target = guide;  // the drag's wait is counted on the guide
  // A new target is only noted on this call. Counting starts on the next, so with a wait of 30 the
  // gesture begins on the 31st call in a row that finds the same target; any change in between,
  // even to nothing, starts over.
  if (target != seen_.get()) {
    seen_ = target;
    seenFrames_ = 0;
    return false;
  }
  if (!target || ++seenFrames_ < kWaitFrames) return false;
  return drag ? Drag(from, to, feed) : Tap(target, feed);
}

}  // namespace app
