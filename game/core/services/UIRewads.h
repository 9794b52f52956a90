#pragma once
// The registry of art reached by id rather than by resource path: icons and
// portraits (sprites), character model templates, materials, animation
// controllers, the road segment templates, the coin levels' small blocks and
// the level-editor grids. Every list is set in the scene and only read here.
// "id" is a character's or weapon's secondId (from 1); segment n is Libs[n-1].
//
// Templates and grids are resource paths, animation controllers resource
// paths of controller files, materials resource paths of material files.
// An id outside its list is a warning naming it and gives nothing.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"

namespace game {

// A list of templates (the coin levels' small blocks, the dropper's loads).
struct LibsConfig {
  std::vector<std::string> LowPrefabs;
};

class UIRewads : public engine::Behaviour {
 public:
  std::vector<engine::Sprite> ammoSprites;        // weapon id - 1
  std::vector<engine::Sprite> claimSprites;       // x3, x5, x10
  std::vector<engine::Sprite> characterSprites;   // character id - 1
  std::vector<std::string> coins;                 // coin-pile templates
  std::vector<std::string> tanksColor;
  std::vector<std::string> characters;            // character model templates, id - 1
  std::vector<engine::MaterialRef> materials;     // character id - 1
  std::vector<engine::MaterialRef> qvrMaterials;
  std::vector<std::string> runtimeAnimatorControllers;  // motion_bangding - 1
  std::vector<engine::Sprite> levelProgressBg;
  std::vector<engine::Sprite> leveSpecialBg;
  std::vector<engine::Sprite> levelBgSmall;
  std::vector<engine::Sprite> levelBossIcon;
  std::vector<engine::Sprite> GameBossIcon;       // by BossTypeNum
  std::vector<std::string> Libs;                  // road segment templates, segment id - 1
  LibsConfig LowPrefabLibs;
  LibsConfig SmallPlanLibs;
  engine::MaterialRef NotUnlockModleMaterial;
  std::vector<engine::Sprite> PrizeWheelSprites;
  std::vector<engine::Sprite> CharSelectSprites;  // character id - 1
  engine::Sprite PrizeWheelCharacterWhoSprite;
  std::vector<engine::Sprite> GameCharSprites;
  // The first live registry; a later one does nothing while it lives.
  static engine::Instance<UIRewads> Instance;
  engine::Ref<engine::Transform> LibsParet;
  std::vector<std::string> levelEditorConfigs;    // the level-editor grids' text resources
  std::vector<engine::MaterialRef> WeaponMats;
  engine::Sprite CoinSprite;
  engine::Sprite StoneSprite;
  engine::Sprite TaskCoinBGSprite;
  engine::Sprite TaskStoneBGSprite;

  template <class V> void Fields(V& v) {
    v("ammoSprites", ammoSprites);
    v("claimSprites", claimSprites);
    v("characterSprites", characterSprites);
    v("coins", coins);
    v("tanksColor", tanksColor);
    v("characters", characters);
    v("materials", materials);
    v("qvrMaterials", qvrMaterials);
    v("runtimeAnimatorControllers", runtimeAnimatorControllers);
    v("levelProgressBg", levelProgressBg);
    v("leveSpecialBg", leveSpecialBg);
    v("levelBgSmall", levelBgSmall);
    v("levelBossIcon", levelBossIcon);
    v("GameBossIcon", GameBossIcon);
    v("Libs", Libs);
    v("LowPrefabLibs", LowPrefabLibs.LowPrefabs);
    v("SmallPlanLibs", SmallPlanLibs.LowPrefabs);
    v("NotUnlockModleMaterial", NotUnlockModleMaterial);
    v("PrizeWheelSprites", PrizeWheelSprites);
    v("CharSelectSprites", CharSelectSprites);
    v("PrizeWheelCharacterWhoSprite", PrizeWheelCharacterWhoSprite);
    v("GameCharSprites", GameCharSprites);
    v("LibsParet", LibsParet);
    v("levelEditorConfigs", levelEditorConfigs);
    v("WeaponMats", WeaponMats);
    v("CoinSprite", CoinSprite);
    v("StoneSprite", StoneSprite);
    v("TaskCoinBGSprite", TaskCoinBGSprite);
    v("TaskStoneBGSprite", TaskStoneBGSprite);
  }

  // Registers the first live registry and parks one copy of every segment.
  void Awake() override;

  engine::Sprite GetCharacterSprite(int id) const;          // characterSprites[id - 1]
  engine::GameObject* GetCoins(int id) const;               // a copy of coins[id]
  // A copy of characters[id - 1] (id: a secondId), animated by the row of that
  // character (GetCharacterID; row 0 when no row holds it).
  engine::GameObject* GetCharacter(int id) const;
  // Puts a character model copy into its showcase animation (index: a character row).
  void ChangeAnimation(engine::GameObject* go, int id) const;
  engine::GameObject* GetMotion(int id) const;

  // Sets the animator controller of `go` to runtimeAnimatorControllers[motion - 1];
  // false (with a warning, the model keeping its controller) when there is no
  // such element, no animator, or the path names no controller.
  bool SetController(engine::GameObject* go, int motion) const;

  // Element `index` of a list, or null with a warning naming the list and the index.
  template <class T>
  static const T* At(const std::vector<T>& list, int index, const char* listName) {
    if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<size_t>(index)];
    WarnOutside(listName, index, list.size());
    return nullptr;
  }
  static void WarnOutside(const char* listName, int index, size_t size);

  // The animator bool of each model's showcase animation, by name part, in
  // the order they are tested (first match wins).
  struct ModelAnimation {
    const char* namePart;
    const char* parameter;  // null: the model keeps its parameters ("MoTuo" rule only)
    float height;           // local y set first; NaN keeps it
    bool riding;            // "MoTuo" value
  };
  static const std::vector<ModelAnimation>& ModelAnimations();
};

}  // namespace game
