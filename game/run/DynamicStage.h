#pragma once
// The rising platform on the first child of a platform segment. When it is
// made it builds one or two randomly chosen ordinary segments on itself,
// stretched to their length, hidden and without bodies; once the player
// comes within showDistance of its near end it shows them and rises to
// height 0 in 2.8 s (a kinematic body, so it carries what stands on it),
// then gives the built blocks their bodies back. A platform whose segment is
// shown again (a reused segment) is back as it was made: lowered, its
// segments hidden, whole and without bodies.
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/transform.h"

namespace game {

class DynamicStage : public engine::Behaviour {
 public:
  engine::MaterialRef alphaMat;  // put on the root mesh of each built segment
  float LibsLength = 0;          // the built segments' total length
  std::vector<engine::Ref<engine::GameObject>> libs;  // the built segments
  float showDistance = 0;        // the player distance at which the platform rises
  engine::Ref<engine::ParticleSystem> effect;  // stretched along the platform
  std::vector<int> banLibsID;    // ids never built on a platform
  std::vector<int> LibPrefabsID;  // ids that may be built
  std::vector<engine::Ref<engine::Transform>> destoryRigiBodyChild;  // objects whose body was taken away
  bool isShow = false;           // the rise has started
  engine::Ref<engine::Transform> player;  // the player's rig
  float Length = 0;              // the platform's length along z, from its own mesh bounds
  engine::Vector3 checkPos{0, 0, 0};  // its near end

  template <class V> void Fields(V& v) {
    v("alphaMat", alphaMat);
    v("showDistance", showDistance);
    v("effect", effect);
  }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

  // Starts the rise; again does nothing.
  void Show();

  static constexpr float kRiseSeconds = 2.8f;
  static constexpr int kBlockMaterial = 6;  // "Materials/Lv6/1"
  // The banned library ids, in the order the design lists them (163 twice).
  static const std::vector<int>& BannedIds();

 private:
  void Build();
  void Measure();
  void StretchEffect();
  void Risen();
  void Lower();
  // The built segments' objects as they were made, to put them back.
  struct MadePose {
    engine::Ref<engine::Transform> t;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale;
    bool active = true;
  };
  std::vector<MadePose> made_;
  std::vector<engine::Ref<engine::Rigidbody>> given_;  // bodies given back after the rise
  engine::Vector3 madeLocal_{0, 0, 0};
  float riseFrom_ = 0;
  float risen_ = 0;      // seconds of the rise so far
  bool rising_ = false;
  bool measured_ = false;
  bool enabledOnce_ = false;
};

}  // namespace game
