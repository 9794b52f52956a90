#pragma once
// Widgets: images, texts, buttons, toggles, sliders, scroll views, input fields.
// Each lives on an object with a RectTransform under a Canvas (a widget made
// in code gets a RectTransform when it wakes). Headless they are data that
// tests read; the window draws them.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/fields.h"
#include "engine/ref.h"
#include "engine/ui_events.h"
#include "engine/ui_rect.h"

namespace engine {

// A picture by name. Sprites are listed in assets/resources/sprites.json (see
// the architecture notes): a colour, a size and optionally a BMP picture. An
// empty name is no sprite (the image shows its plain colour).
struct Sprite {
  std::string name;
  Sprite() = default;
  Sprite(std::string n) : name(std::move(n)) {}
  Sprite(const char* n) : name(n) {}
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const Sprite&) const = default;
  // Size in pixels from the sprite list ((0,0) when unknown).
  Vector2 size() const;
  // Whether the sprite list names it.
  bool exists() const;
};
template <> struct FieldTraits<Sprite> {
  static FieldRef Make(Sprite& s) { return {FieldKind::String, &s.name}; }
};

// Something drawn: a colour and whether it takes the pointer.
class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  template <class V> void Fields(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
  }

  RectTransform* rectTransform() const;
  // The selectables' colour transition multiplies the colour by this tint.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  void SetAlpha(float a) { color.a = a; }

  void Awake() override;

 private:
  Color tint_ = Color::white();
};

enum class ImageType : uint8_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : uint8_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
 public:
  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  bool preserveAspect = false;

  template <class V> void Fields(V& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    v("imageType", type);  // "type" names the component in content files
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount_);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
  }

  // 0 to 1; values outside are clamped, values inside kept exactly.
  float fillAmount() const;
  void SetFillAmount(float v);
  // Sizes the rectangle to the sprite's size.
  void SetNativeSize();

  void Dump(DumpFields& out) const override;

 private:
  float fillAmount_ = 1;
};

enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldAndItalic };
enum class WrapMode : uint8_t { Wrap, Overflow };

// A text label, UTF-8 (Chinese included).
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  bool resizeTextForBestFit = false;  // shrink to fit the rectangle
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1;
  WrapMode horizontalOverflow = WrapMode::Wrap;
  WrapMode verticalOverflow = WrapMode::Overflow;
  std::string font;  // empty: the default font

  Text() { raycastTarget = false; }

  template <class V> void Fields(V& v) {
    Graphic::Fields(v);
    v("text", text);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("fontStyle", fontStyle);
    v("resizeTextForBestFit", resizeTextForBestFit);
    v("resizeTextMinSize", resizeTextMinSize);
    v("resizeTextMaxSize", resizeTextMaxSize);
    v("lineSpacing", lineSpacing);
    v("horizontalOverflow", horizontalOverflow);
    v("verticalOverflow", verticalOverflow);
    v("font", font);
  }

  void Dump(DumpFields& out) const override;
};

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

enum class SelectableTransition : uint8_t { None = 0, ColorTint = 1 };

// Base of the pressable widgets: interactable and the colour transition of
// the target graphic (normal, highlighted under the finger, pressed, disabled).
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // default: the graphic on the same object

  template <class V> void Fields(V& v) {
    v("interactable", interactable_);
    v("transition", transition);
    v("normalColor", colors.normalColor);
    v("highlightedColor", colors.highlightedColor);
    v("pressedColor", colors.pressedColor);
    v("disabledColor", colors.disabledColor);
    v("targetGraphic", targetGraphic);
  }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable, and every canvas group above allows it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Dump(DumpFields& out) const override;

  // Engine: the layout tells whether the canvas groups above allow
  // interaction, so that the colour follows a group switched on or off.
  void GroupsAllow(bool allowed);

 protected:
  void UpdateTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  bool groupsAllow_ = true;
};

// A button: a click of an interactable, active button runs onClick, then the
// calls set in the scene: each calls `onClickMethod[i]` (a method registered
// by name, with `onClickArg[i]` as its text argument) on `onClickTarget[i]`;
// the method name "SetActive" with "true"/"false" switches the target object.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  std::vector<Ref<GameObject>> onClickTarget;
  std::vector<std::string> onClickMethod;
  std::vector<std::string> onClickArg;

  template <class V> void Fields(V& v) {
    Selectable::Fields(v);
    v("onClickTarget", onClickTarget);
    v("onClickMethod", onClickMethod);
    v("onClickArg", onClickArg);
  }

  void OnPointerClick(const PointerEventData& e) override;
  // What a click does (for code that presses the button itself).
  void Press();
};

class ToggleGroup;

// An on/off switch; its graphic (the check mark) shows while on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

  template <class V> void Fields(V& v) {
    Selectable::Fields(v);
    v("isOn", isOn_);
    v("graphic", graphic);
    v("group", group);
  }

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(const PointerEventData& e) override;
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  bool isOn_ = true;
};

// At most one toggle of the group is on.
class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;
  template <class V> void Fields(V& v) { v("allowSwitchOff", allowSwitchOff); }
  void NotifyToggleOn(Toggle* toggle);
  bool AnyTogglesOn() const;
};

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between min and max set by dragging; the fill rectangle's anchors
// and the handle follow the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  template <class V> void Fields(V& v) {
    Selectable::Fields(v);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("direction", direction);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("wholeNumbers", wholeNumbers);
    v("value", value_);
  }

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const Vector2& screen);
  float value_ = 0;
};

enum class MovementType : uint8_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// A scroll view: dragging moves `content` inside `viewport` (its own
// rectangle when unset). The normalised position is 0 at the left (bottom)
// end and 1 at the right (top) end of the content.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Event<Vector2> onValueChanged;

  template <class V> void Fields(V& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
  }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(const Vector2& p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
  }
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  const Vector2& velocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds2 {
    Vector2 min{0, 0}, max{0, 0};
    Vector2 size() const { return max - min; }
  };
  RectTransform* View() const;
  bool ComputeBounds(Bounds2& view, Bounds2& content) const;
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetContentAnchored(const Vector2& p);
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float v);
  bool LocalCursor(const Vector2& screen, Vector2& out) const;

  bool dragging_ = false;
  Vector2 velocity_{0, 0};
  Vector2 pointerStart_{0, 0};
  Vector2 contentStart_{0, 0};
  Vector2 prevPosition_{0, 0};
  bool hasPrev_ = false;
};

enum class InputContentType : uint8_t { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3 };

// A text the player types into (the window's keyboard goes to the field
// last clicked); code reads and sets `text`.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;    // 0: none
  InputContentType contentType = InputContentType::Standard;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  template <class V> void Fields(V& v) {
    Selectable::Fields(v);
    v("text", text_);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("characterLimit", characterLimit);
    v("contentType", contentType);
  }

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  bool isFocused() const;
  // Typing (the window's keyboard): appends what the content type allows.
  void Append(const std::string& utf8);
  void Backspace();
  void EndEdit();

  void OnPointerClick(const PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void Dump(DumpFields& out) const override;

 private:
  void Show();
  std::string text_;
};

}  // namespace engine
