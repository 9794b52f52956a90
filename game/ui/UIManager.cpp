#include "game/ui/UIManager.h"

#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "engine/resources.h"

namespace game {

engine::Instance<UIManager> UIManager::_instance;

ENGINE_REGISTER(UIManager)

void UIManager::Awake() {
  _instance = this;
  AllRoad = engine::Find("AllRoad");
  if (leveltype == LevelType::CommonLv) initStageGroup();
}

void UIManager::Start() {
  // The road piece's length along z, by which the builders scale each piece.
  if (engine::GameObject* road = Bumo_road.empty() ? nullptr : engine::Resources::Load(Bumo_road))
    if (auto* r = road->GetComponentInChildren<engine::Renderer>(true)) Bumo_roadSize = r->bounds().size().z;
}

void UIManager::Update() {
  if (leveltype == LevelType::CommonLv) MoveRings();
}

}  // namespace game
