#pragma once
// Small shared steps of the merge board's pop-ups and shop rows (and of the
// menu's other screens): texts, pictures and labels of scene references,
// toasts, the stone purchase's balance check and payment, a weapon level's
// caption, list items made from a template and laid out in a grid.
#include <functional>
#include <string>

#include "engine/gameobject.h"
#include "engine/transform.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"
#include "game/core/sdk/ADManager.h"

namespace game {

struct Localization;

struct MergeUI {
  static const Localization& Texts();
  static void SetText(const engine::Ref<engine::Text>& text, const std::string& value);
  static void SetSprite(const engine::Ref<engine::Image>& image, const engine::Sprite& sprite);
  static void Show(const engine::Ref<engine::GameObject>& go, bool on);
  // The label of a button: the text of its first child.
  static void SetLabel(const engine::Ref<engine::GameObject>& button, const std::string& value);
  static void Toast(const std::string& text);

  // Whether the stones pay `cost`; if not, the SELECT sound and the toast
  // "not enough stones".
  static bool HasStones(int cost);
  // Whether a slot is empty; if not, the toast "no empty slot".
  static bool HasEmptySlot();
  // The MergeBuy sound and the stones taken, stored, the money bar refreshed.
  static void SpendStones(int cost);
  static void AddStones(int stones);

  // "LV:" level, `gap`, and the weapon's name ("" outside the weapon table).
  static std::string LevelCaption(int level, const char* gap);
  // The stats panel on `panel` shows the weapon of `level`.
  static void ShowAmmoAttr(const engine::Ref<engine::GameObject>& panel, int level);

  // A copy of the template at `path` under `parent`, at the parent's origin;
  // null (a warning naming `who`) without the template.
  static engine::GameObject* MakeFrom(const std::string& path, engine::Transform* parent, const char* who);
  // The list's children in a grid of `columns` from the top, centred, and the
  // content as tall as its rows (the scroll view's range).
  static void LayOutGrid(engine::Transform* content, int columns);
  static constexpr float kGridGap = 12;
  // Keeps only the rows of a grid list (LayOutGrid's, `columns` a row) within
  // half a window of the scroll view's window active, the others switched
  // off: the UI lays out every active object each frame, and a long list
  // would cost a frame its whole length.
  static void ShowInView(const engine::ScrollRect* view, int columns);

  // The video pattern of the merge board's sites: the request event,
  // `*shown` lowered, the video at `code` with a show and a close callback;
  // the show raises `*shown`, the close grants once the video has shown.
  // `owner` holds `*shown`; once it is gone the callbacks call nothing of it.
  static void AskVideo(engine::Object* owner, bool* shown, ADID code, const std::string& position,
                       const std::string& reason, std::function<void()> grant);
};

}  // namespace game
