#pragma once
// The streaming component of every placed segment (and of the money piles
// and block groups that stream like segments). Once the player is beyond the
// segment's origin plus selfLength it asks its mode's builder for the next
// segment, once; 5 s later it hands the segment back: reset and free in the
// pool (normal mode), destroyed when it is on the destroy list, returned to
// the dark builder's pool, or handed back to the super builder.
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "game/modes/EndLessLevel.h"
#include "game/modes/SuperUIMsg.h"
#include "game/ui/UIManager.h"

namespace game {

// Who builds the next segment of a normal level.
enum class NormalBuilder : int { None = 0, HandMade = 1, Generated = 2, Reward = 3 };

class LibContorl : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> player;         // found by the tag "PlayerReal"
  engine::Ref<EndLessLevel> gameControl;         // the dark builder
  std::vector<engine::Vector3> libChildLocalPos;  // the direct children's local poses, in child order
  std::vector<engine::Quaternion> libChildLocalRotation;
  engine::Ref<UIManager> CommonControl;          // the normal builder, on the object "GameManager"
  engine::Ref<SuperUIMsg> SuperControl;          // the super builder, on the object "SuperManager"
  float selfLength = 0;  // how far past the origin the segment counts as passed
  bool isBack = false;   // passed, and its successor asked for

  template <class V> void Fields(V& v) {
    v("player", player);
    v("gameControl", gameControl);
    v("libChildLocalPos", libChildLocalPos);
    v("libChildLocalRotation", libChildLocalRotation);
    v("CommonControl", CommonControl);
    v("SuperControl", SuperControl);
    v("selfLength", selfLength);
    v("isBack", isBack);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Puts the direct children back: bodies stopped, local poses as recorded.
  void ResetChild();
  // Looks the player up again (registered on the revive event in dark mode).
  void playerRelive();
  // Destroys this segment when the pool holds it under an id of the destroy list.
  void notRecycleDestory();
  // The same for any segment; true when it was destroyed (it is gone for
  // everything after this call, though its object goes at the end of the frame).
  static bool DestroyListed(engine::GameObject* lib);

  // The recycle routines, started at the pass.
  engine::Routine Hide();
  engine::Routine DestroyObj();

  // The builder of a normal level's next segment, by the current and next
  // stage rows, the deaths, the variant and the give-up road.
  static NormalBuilder ChooseNormalBuilder();

  static constexpr float kRecycleSeconds = 5;
  static constexpr float kLiftedBlockHeight = 15;  // blocks held this high count as placed again
  // The ids destroyed instead of recycled, in the order they are tested.
  static constexpr int kDestroyList[] = {180, 181, 4, 165, 166, 167, 182, 106, 111, 112, 113, 114};

 private:
  void AskNormalBuilder();
  void AskedLog(const char* builder) const;
  engine::Ref<UIManager> reliveOwner_;  // whose revive event holds reliveListener_
  uint64_t reliveListener_ = 0;
};

}  // namespace game
