// Images, texts and the pressable widgets.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "ui_internal.h"

namespace engine {

ENGINE_REGISTER(Image)
ENGINE_REGISTER(Text)
ENGINE_REGISTER(Button)
ENGINE_REGISTER(Toggle)
ENGINE_REGISTER(ToggleGroup)
ENGINE_REGISTER(Slider)
ENGINE_REGISTER(InputField)

// ---- Graphic, Image, Text ------------------------------------------------------

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() {
  // Layout and drawing need a rectangle, so a graphic on an object without one adds it here.
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

float Image::fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
// NaN has to be caught first, because clamp compares and would let it through.
void Image::SetFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  const Vector2 s = sprite.size();
  // A sprite without a usable size leaves the rectangle as it was.
  if (s.x <= 0 || s.y <= 0) return;
  if (RectTransform* rt = rectTransform()) {
    // The anchors are brought together before the size is set, so the sprite's size is not added
    // to a stretched span of the parent.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(s);
  }
}

void Image::Dump(DumpFields& out) const { out.fill = fillAmount(); }

void Text::Dump(DumpFields& out) const { out.text = text; }

// ---- Selectable ----------------------------------------------------------------

void Selectable::Awake() {
  // A graphic that was already assigned is kept; only an empty slot falls back to the one on this
  // object.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  UpdateTint();
}

// The widget's own flag comes first, then the enabled canvas groups from this object up to the
// root. One group that is not interactable blocks everything under it.
bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (const Transform* t = transform(); t; t = t->parent()) {
    const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    // This test comes after the group's own flag, so a group that ignores its parents still blocks
    // its children itself.
    if (g->ignoreParentGroups) break;
  }
  return true;
}

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Other transitions reset the tint to white, which clears a colour left over from an earlier
  // ColorTint.
  if (transition != SelectableTransition::ColorTint) {
    g->SetTint(Color::white());
    return;
  }
  // The order is the priority: disabled beats pressed, and pressed beats hovered, so a held button
  // under the pointer shows pressedColor.
  Color c = !IsInteractable() ? colors.disabledColor
            : pressed_        ? colors.pressedColor
            : hovered_        ? colors.highlightedColor
                              : colors.normalColor;
  const float m = colors.colorMultiplier;
  // The multiplier can push channels past 1, so they are capped: 0.8 with a multiplier of 1.5
  // gives 1.2 and is stored as 1. Alpha is scaled too.
  g->SetTint({std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)});
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pressed_ = true;
  UpdateTint();
}
void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  UpdateTint();
}
void Selectable::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  UpdateTint();
}
void Selectable::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  UpdateTint();
}
void Selectable::OnEnable() { UpdateTint(); }
void Selectable::OnDisable() {
  // Both flags are cleared so that a widget enabled again does not come back in its pressed or
  // highlighted colour.
  pressed_ = hovered_ = false;
  UpdateTint();
}
void Selectable::Dump(DumpFields& out) const { out.interactable = interactable_; }

// The cached flag only detects a change. The colour itself comes from IsInteractable(), which
// walks the groups again.
void Selectable::GroupsAllow(bool allowed) {
  if (groupsAllow_ == allowed) return;
  groupsAllow_ = allowed;
  UpdateTint();
}

// ---- Button --------------------------------------------------------------------

void Button::OnPointerClick(const PointerEventData&) {
  // The check sits here and not in Press(), so code that calls Press() directly runs the actions
  // even on a disabled button.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Press();
}

void Button::Press() {
  // Calls set in the scene run first, then the ones added in code.
  for (size_t i = 0; i < onClickMethod.size(); ++i) {
    // Target, method and argument are parallel lists led by onClickMethod. A shorter target list
    // counts as a missing target, a shorter argument list as an empty argument.
    GameObject* target = i < onClickTarget.size() ? onClickTarget[i].get() : nullptr;
    const std::string& method = onClickMethod[i];
    const std::string arg = i < onClickArg.size() ? onClickArg[i] : std::string();
    if (!target) {
      log::Warn("button " + name() + ": the target of " + method + " is missing");
      continue;
    }
    if (target->SendMessage(method, arg)) continue;
    // SetActive is a fallback, reached only when SendMessage reports that nothing on the target
    // handled it. "true" and "1" activate the target; other arguments deactivate it.
    if (method == "SetActive") {
      target->SetActive(arg == "true" || arg == "1");
      continue;
    }
    log::Warn("button " + name() + ": no method " + method + " on " + target->name);
  }
  onClick.Invoke();
}

// ---- Toggle --------------------------------------------------------------------

void Toggle::SetIsOn(bool on) { Set(on, true); }
// Only this toggle's own listeners stay quiet. Toggles that the group switches off as a result go
// through SetIsOn and do notify.
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  // The new state must be stored before the group is asked. Toggles being switched off call
  // AnyTogglesOn(), and if this one did not count as on yet, they would turn themselves on again.
  isOn_ = on;
  ToggleGroup* g = group.get();
  if (g && isActiveAndEnabled()) {
    // Switching off the last active toggle of a group without allowSwitchOff is undone here: isOn_
    // goes false, AnyTogglesOn() finds none, and isOn_ returns to true. Listeners are then called
    // with true.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this);
    }
  }
  // The check mark is hidden by an alpha of 0 in its tint, not by disabling the graphic.
  if (Graphic* check = graphic.get()) check->SetTint({1, 1, 1, isOn_ ? 1.0f : 0.0f});
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (Graphic* check = graphic.get()) check->SetTint({1, 1, 1, isOn_ ? 1.0f : 0.0f});
  // Set() skips the group while the toggle is inactive, so a toggle that was turned on in that
  // time claims its group here.
  if (ToggleGroup* g = group.get(); g && isOn_) g->NotifyToggleOn(this);
}

namespace {
// Searches all toggles on every call, so groups hold no member list that could go stale. Inactive
// toggles do not count as members.
void TogglesOf(const ToggleGroup* g, std::vector<Toggle*>& out) {
  std::vector<Toggle*> all;
  FindObjectsOfType(all);
  for (Toggle* t : all)
    if (t->group.get() == g && t->isActiveAndEnabled()) out.push_back(t);
}
}  // namespace

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  std::vector<Toggle*> list;
  TogglesOf(this, list);
  for (Toggle* t : list)
    if (t != toggle && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
  std::vector<Toggle*> list;
  TogglesOf(this, list);
  return std::any_of(list.begin(), list.end(), [](Toggle* t) { return t->isOn(); });
}

// ---- Slider --------------------------------------------------------------------

namespace {
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
}  // namespace

float Slider::normalizedValue() const {
  // An empty range would divide by zero, so it reads as 0. A reversed range works: from 10 to 0,
  // the value 2.5 gives -7.5 / -10 = 0.75.
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * Clamp01(v)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  // clamp needs its lower bound first, so a minValue above maxValue is swapped here.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // Stopping on an unchanged value also ends the recursion when a listener sets the same value
  // again.
  if (value_ == v) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction);
  const float nv = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Image* image = fill->GetComponent<Image>();
    // A Filled image shows the value by its fill amount and keeps its rectangle. Other fills are
    // resized through their anchors.
    if (image && image->type == ImageType::Filled) {
      image->SetFillAmount(nv);
    } else {
      Vector2 lo(0, 0), hi(1, 1);
      // At 0.25 a reversed slider spans 0.75 to 1 of the parent along its axis, a normal one 0 to
      // 0.25.
      if (Reversed(direction)) lo[axis] = 1 - nv;
      else hi[axis] = nv;
      fill->SetAnchorMin(lo);
      fill->SetAnchorMax(hi);
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 lo(0, 0), hi(1, 1);
    // Both anchors take the same place on the axis, so the handle moves without stretching along
    // it.
    lo[axis] = hi[axis] = Reversed(direction) ? 1 - nv : nv;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

// The value is measured in the area where the handle travels, its parent; then the fill's parent,
// then the slider's own rectangle.
void Slider::SetFromPointer(const Vector2& screen) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get(); h && h->transform()->parent())
    area = h->transform()->parent()->gameObject()->GetComponent<RectTransform>();
  if (!area)
    if (RectTransform* f = fillRect.get(); f && f->transform()->parent())
      area = f->transform()->parent()->gameObject()->GetComponent<RectTransform>();
  if (!area) area = GetComponent<RectTransform>();
  Vector2 local;
  if (!area || !UI::ScreenPointToLocalPointInRectangle(area, screen, local)) return;
  const Rect r = area->rect();
  const int axis = AxisOf(direction);
  if (r.size()[axis] <= 0) return;
  // Local coordinates need not start at 0. With a width of 200 and a minimum of -100, a press at
  // -50 gives 50 / 200 = 0.25, or 0.75 when reversed.
  const float t = Clamp01((local[axis] - r.min()[axis]) / r.size()[axis]);
  SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}
void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}
// Without the threshold the handle follows the first small movement.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }
void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

// ---- InputField ----------------------------------------------------------------

namespace {
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts as one
  // character.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

void InputField::SetText(const std::string& t) {
  if (text_ == t) return;
  text_ = t;
  Show();
  onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const { return UIs().focused.get() == this; }

// Filters typed text one character at a time into a copy, then hands it to SetText once, so
// listeners hear at most one change for a whole paste.
void InputField::Append(const std::string& utf8) {
  std::string next = text_;
  size_t count = CodePoints(next);
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: 0xE4 >> 4 is 14, so three bytes. A stray byte is taken
    // alone, which keeps the loop moving.
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    const std::string ch = utf8.substr(i, len);
    i += len;
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    bool ok = true;
    switch (contentType) {
      case InputContentType::Standard: ok = c >= 0x20 && c != 0x7F; break;
      // The test uses next, which includes what was accepted so far: "-5" passes into an empty
      // field, while the minus of "5-" is dropped.
      case InputContentType::IntegerNumber: ok = std::isdigit(c) || (c == '-' && next.empty()); break;
      case InputContentType::DecimalNumber:
        ok = std::isdigit(c) || (c == '-' && next.empty()) || (c == '.' && next.find('.') == std::string::npos);
        break;
      case InputContentType::Alphanumeric: ok = c < 0x80 && std::isalnum(c); break;
    }
    // A refused character is skipped and the rest goes on, so "1a2" becomes "12" in a number
    // field.
    if (!ok) continue;
    next += ch;
    ++count;
  }
  SetText(next);
}

void InputField::Backspace() {
  if (text_.empty()) return;
  // Steps back over continuation bytes to the lead byte, so a multi-byte character is removed
  // whole.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  SetText(text_.substr(0, i));
}

void InputField::EndEdit() {
  // Focus is released before the listeners run, so they see isFocused() as false and may focus
  // another field.
  if (isFocused()) UIs().focused = nullptr;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  UISystem& ui = UIs();
  // The other field finishes first; its EndEdit clears the shared focus, which would wipe this
  // field's claim if it ran later.
  if (InputField* other = ui.focused.get(); other && other != this) other->EndEdit();
  ui.focused = this;
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Focus is dropped without onEndEdit. The system is looked up and tested for null, so disabling
  // a field also works when there is no UISystem.
  if (System* s = detail::FindSystem(typeid(UISystem)); s && static_cast<UISystem*>(s)->focused.get() == this)
    static_cast<UISystem*>(s)->focused = nullptr;
}

// Copies the text to its widget; the placeholder is enabled only while the text is empty.
void InputField::Show() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Dump(DumpFields& out) const {
  Selectable::Dump(out);
  out.text = text_;
}

}  // namespace engine
