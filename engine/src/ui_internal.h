#pragma once
// Private parts of the user interface: rectangle maths, the per-frame layout
// and draw list, and the pointer routing. Engine sources only (the window
// draws from the draw list).
#include <map>
#include <vector>

#include "engine/gameobject.h"
#include "engine/system.h"
#include "engine/ui.h"

namespace engine {

// Where a node of a canvas tree sits: its world matrix (screen pixels under
// a screen-space canvas), its rectangle size and pivot.
struct RectFrame {
  glm::mat4 world{1.0f};
  Vector2 size{0, 0};
  Vector2 pivot{0, 0};
  bool isRect = false;   // the node has a RectTransform
  bool screen = false;   // under a screen-space canvas
  Canvas* canvas = nullptr;  // the root canvas above (or at) the node
};

struct RectMath {
  static glm::mat4 LocalMatrix(const Transform* t);
  // The anchor reference point of `rt` in its parent's local space.
  static Vector2 RefPoint(const RectTransform* rt, const RectFrame& parent);
  static Vector2 SizeIn(const RectTransform* rt, const RectFrame& parent);
  // The frame of a root canvas (placing it on the screen first).
  static RectFrame CanvasFrame(Canvas* c);
  // The frame of a child node, given its parent's; brings `rt` in line.
  static RectFrame Child(const RectFrame& parent, const Transform* t, const RectTransform* rt);
  // The frame of any node: false when no canvas is above it (or at it).
  static bool FrameOf(const Transform* t, RectFrame& out);
  // A rectangle's four corners (bottom-left, top-left, top-right, bottom-right).
  static void Corners(const RectFrame& f, Vector2 out[4]);
  static void Corners3(const RectFrame& f, Vector3 out[4]);
};

// What a component is to the UI, as bits (a type may be several).
enum UiKind : uint8_t {
  kUiGraphic = 1, kUiGroup = 2, kUiCanvas = 4, kUiSelectable = 8, kUiMask = 16, kUiRectMask = 32, kUiRect = 64,
  kUiFilter = 128,
};
uint8_t UiKindsOf(const Component* c);
// The object's RectTransform (the layout's fast GetComponent).
RectTransform* RectOf(const GameObject* go);

// One drawn widget of the frame, in draw order.
struct UIDrawItem {
  Graphic* graphic = nullptr;
  Vector2 corners[4];
  Rect box;            // screen box around the corners
  Rect clip;           // the masks' clip (when clipped)
  bool clipped = false;
  bool axisAligned = true;
  float alpha = 1;     // the canvas groups' alpha
  bool raycast = false;
  bool filtered = false;  // a raycast filter on the graphic's object or above it has a say
  Vector2 size{0, 0};  // rectangle size in canvas units
  float scale = 1;     // screen pixels per canvas unit (the text size)
};

struct UICanvasLayer {
  Canvas* canvas = nullptr;
  int order = 0;
  bool cameraSpace = false;
  size_t seq = 0;
  std::vector<UIDrawItem> items;
};

class UISystem final : public System {
 public:
  // After the input system (which applies the fed events in its FrameBegin).
  int order() const override { return 100; }
  void FrameBegin() override;
  void SceneLoaded() override { Layout(); }

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);

  // Lays out every canvas and rebuilds the draw list.
  void Layout();
  // The layers in draw order (valid until the next Layout).
  const std::vector<UICanvasLayer*>& layers() const { return ordered_; }
  // The top-most raycast target at a point, from the last layout.
  const UIDrawItem* Hit(const Vector2& p) const;

  float dragThreshold = 10;
  Ref<InputField> focused;
  bool IsPointerOver(int fingerId) const;

 private:
  struct PointerState {
    PointerEventData data;
    bool down = false;
    Vector2 last{0, 0};
  };
  struct Walk {
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    bool filtered = false;
    bool clipped = false;
    Rect clip;
  };
  void WalkNode(UICanvasLayer* layer, const Transform* t, const RectFrame& frame, Walk w, float scale);
  UICanvasLayer* NewLayer(Canvas* c);
  void Press(PointerState& ps, GameObject* hit);
  void MoveAndDrag(PointerState& ps, GameObject* hit);
  void Release(PointerState& ps, GameObject* hit);
  void EnterExit(PointerEventData& d, GameObject* target);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Canvas>> canvasScratch_;  // the canvases being laid out
  std::vector<std::unique_ptr<UICanvasLayer>> pool_;
  size_t used_ = 0;
  std::vector<UICanvasLayer*> ordered_;
  std::map<int, PointerState> pointers_;
  std::vector<int> seenScratch_;            // FrameBegin's fingers of the frame
};

UISystem& UIs();

}  // namespace engine
