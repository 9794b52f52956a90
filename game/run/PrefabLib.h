#pragma once
// The descriptor on the root of every road segment template: the segment's
// kind, its cells and streaming length, the objects the track reset puts
// back, and the level of detail (the root's plain mesh far away, the
// detailed meshes within 200 units of the player). Once the YuJing boss has
// arrived, a placed segment flies to NowManPos and hides.
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/run/PrefabLibType.h"

namespace game {

class PrefabLib : public engine::Behaviour {
 public:
  PrefabLibType prefabLibType = PrefabLibType::Normal;
  float SelfLenth = 0;  // the streaming length, measured when the descriptor is created
  std::vector<engine::Ref<engine::GameObject>> Chileds;  // the segment's cells (at least one)
  std::vector<engine::Ref<engine::GameObject>> Cells;    // Chileds as the last measurement sorted them
  engine::Ref<engine::GameObject> PLayer;                // "PLayerNow(Clone)"
  float WithPLayerDic = 0;                               // last distance from the origin to the player
  engine::MaterialRef metialNormal;                      // the plain block material
  std::vector<engine::Ref<engine::MeshRenderer>> childMeshRenderArray;  // detailed meshes
  std::vector<engine::Ref<engine::Transform>> AllChilds;  // what the track reset puts back, with
  std::vector<engine::Vector3> AllChildsOriginPos;        // their template local poses
  std::vector<engine::Quaternion> AllChildsOriginRotate;
  std::vector<engine::Vector3> AllChildsOriginScale;
  bool notRecycle = false;  // destroyed instead of recycled (ids of the destroy list)
  engine::Vector3 NowManPos{0, 0, 0};  // where the segment flies once the YuJing boss has arrived
  bool isFit = false;                  // the detailed meshes are shown
  engine::Vector3 leftDownPos{0, 0, 0};  // corners of the cells' extent (x and z)
  engine::Vector3 RightUpPos{0, 0, 0};

  template <class V> void Fields(V& v) {
    v("prefabLibType", prefabLibType);
    v("SelfLenth", SelfLenth);
    v("Chileds", Chileds);
    v("childMeshRenderArray", childMeshRenderArray);
    v("AllChilds", AllChilds);
    v("AllChildsOriginPos", AllChildsOriginPos);
    v("AllChildsOriginRotate", AllChildsOriginRotate);
    v("AllChildsOriginScale", AllChildsOriginScale);
    v("notRecycle", notRecycle);
    v("NowManPos", NowManPos);
    v("isFit", isFit);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Measures the cells: sets Cells, the corners and SelfLenth and returns
  // it; 0 (and nothing changed) without a cell.
  float ShowNum();

  // The track reset's level of detail: the detailed meshes off, the root's
  // own mesh on.
  void ShowPlainMesh();

  static constexpr float kFitDistance = 200;
  static constexpr float kFlyToManSeconds = 5;
  static constexpr const char* kNormalMaterial = "Materials/NewUseMaterial/Nomalcube";

 private:
  void ShowDetailedMeshes();
  engine::TweenHandle flyToMan_;  // the pull toward the YuJing boss, once per placement
};

}  // namespace game
