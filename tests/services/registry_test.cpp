// The asset registry: the showcase animation switch, the id lookups and the
// segment pool's start-up fill; and the live tuning values' skill-time copy.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui_widgets.h"
#include "engine/scene.h"
#include "game/core/services/Test.h"
#include "game/core/services/TestScene.h"
#include "game/core/services/UIRewads.h"
#include "game/run/GameManager.h"
#include "game/run/LibsManager.h"
#include "services_fixture.h"

namespace {

using game::UIRewads;
using services_test::Data;

// A controller with every showcase parameter and "MoTuo".
std::shared_ptr<const engine::AnimatorController> ShowcaseController() {
  // MoTuo comes first and without a comma, so each row's text can begin with one and the list
  // stays valid JSON however many rows have no parameter.
  std::string params = R"({"name": "MoTuo", "type": "bool"})";
  for (const auto& row : UIRewads::ModelAnimations())
    if (row.parameter) params += std::string(R"(, {"name": ")") + row.parameter + R"(", "type": "bool"})";
  auto c = std::make_shared<engine::AnimatorController>();
  std::string error;
  EXPECT_TRUE(engine::AnimatorController::Parse(
      R"({"parameters": [)" + params + R"(], "states": [{"name": "Idle"}], "default": "Idle"})", "showcase", *c, error))
      << error;
  return c;
}

// The three start coordinates differ, so a test can tell which of them a call changed. Each call
// builds a controller object of its own, which lets a test detect a swap by comparing pointers.
engine::Animator* Model(const std::string& name) {
  engine::GameObject* go = engine::CreateGameObject(name);
  go->transform()->SetLocalPosition(engine::Vector3(4, 7, 9));
  auto* a = go->AddComponent<engine::Animator>();
  a->SetRuntimeAnimatorController(ShowcaseController());
  return a;
}

// The game is made in the initializer list because the constructor body already needs it: Data()
// is filled first and the registry prefab is spawned last, when the rows are in place.
struct RegistryWorld {
  RegistryWorld() : game(services_test::Game()) {
    Data().CharacterLists.resize(3);
    // Ids count from 0, while secondId and motion_bangding count from 1. Row 1 therefore has
    // secondId 2 and motion 2.
    for (int i = 0; i < 3; ++i) {
      Data().CharacterLists[static_cast<size_t>(i)].id = i;
      Data().CharacterLists[static_cast<size_t>(i)].secondId = i + 1;
      Data().CharacterLists[static_cast<size_t>(i)].motion_bangding = i + 1;
    }
    registry = services_test::Spawn("Prefabs/Core/UIRewads")->GetComponent<UIRewads>();
  }
  std::unique_ptr<testsupport::TestGame> game;
  UIRewads* registry = nullptr;
};

TEST(Registry, ShowcaseAnimationByModelName) {
  struct Case {
    const char* name;
    const char* parameter;  // set true; null: none
    bool moTuo;
    float y;                // NaN: kept
    bool controllerSwapped;
  };
  // NaN marks a height that must stay as Model() set it. It compares unequal even to itself, so
  // the check further down has to use std::isnan.
  const float keep = NAN;
  const Case cases[] = {
      {"body_mod_10(Clone)", "Show10", false, keep, false},
      {"body_mod_16(Clone)", "Show16", false, 1.0f, false},
      {"body_mod_39(Clone)", "Show39", false, 3.0f, false},
      {"body_mod_38(Clone)", nullptr, true, keep, false},
      {"body_mod_12(Clone)", "Fenwo", false, keep, false},
      {"body_mod_17(Clone)", "Show17", false, keep, false},
      {"run_body(Clone)", nullptr, false, keep, false},
      {"body_mod_99(Clone)", nullptr, false, keep, true},
  };
  // A new world for each case keeps bools, heights and controllers of one model from reaching the
  // next.
  for (const Case& c : cases) {
    RegistryWorld w;
    engine::Animator* a = Model(c.name);
    // Holding the shared pointer keeps the first controller alive, so a new one cannot take over
    // its address and look unchanged.
    const auto before = a->runtimeAnimatorController();
    engine::log::StartCapture();
    w.registry->ChangeAnimation(a->gameObject(), 1);
    engine::log::StopCapture();
    for (const auto& row : UIRewads::ModelAnimations()) {
      // After a swap the bools belong to another controller than the one ShowcaseController()
      // built, so they are compared only when the model kept its own.
      if (row.parameter && !c.controllerSwapped) {
        // A null c.parameter ends the && early, so no string is compared with null and the
        // expected value is false. For body_mod_38 that means all showcase bools false, with MoTuo
        // alone true.
        EXPECT_EQ(a->GetBool(row.parameter), c.parameter && std::string(row.parameter) == c.parameter)
            << c.name << " " << row.parameter;
      }
    }
    if (!c.controllerSwapped) {
      EXPECT_EQ(a->GetBool("MoTuo"), c.moTuo) << c.name;
    }
    const engine::Vector3 p = a->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, 4) << c.name;
    EXPECT_FLOAT_EQ(p.z, 9) << c.name;
    // With NaN the start height 7 is expected; body_mod_16 expects 1 instead. x and z stay 4 and 9
    // in all cases.
    EXPECT_FLOAT_EQ(p.y, std::isnan(c.y) ? 7.0f : c.y) << c.name;
    // Row 24: the controller of the character row (motion 2 -> "Animators/Motion2").
    EXPECT_EQ(a->runtimeAnimatorController() != before, c.controllerSwapped) << c.name;
  }
}

// Each failing lookup has to give an empty result instead of reading past a list, and the valid
// lookups at the end show that the registry still works after them.
TEST(Registry, IdsOutsideTheListsAreWarnedAndGiveNothing) {
  RegistryWorld w;
  engine::log::StartCapture();
  // Sprite ids count from 1, so id 0 asks for element 0 - 1 = -1, which is the index the warning
  // names.
  EXPECT_FALSE(w.registry->GetCharacterSprite(0));
  EXPECT_FALSE(w.registry->GetCharacterSprite(10000));
  EXPECT_EQ(w.registry->GetCoins(5), nullptr);
  EXPECT_EQ(w.registry->GetCharacter(-2), nullptr);
  // The table above shows that this name takes its controller from the character row, so the call
  // really needs row 77, and the world has only rows 0 to 2.
  engine::Animator* a = Model("body_mod_99(Clone)");
  w.registry->ChangeAnimation(a->gameObject(), 77);  // no such character row
  EXPECT_TRUE(engine::log::CapturedContains("characterSprites has no element -1"));
  EXPECT_TRUE(engine::log::CapturedContains("CharacterLists has no element 77"));
  engine::log::StopCapture();
  EXPECT_EQ(w.registry->GetCharacterSprite(2).name, "character_2");
  // Coin piles are counted from 0, unlike the sprites: 0 is a valid pile here, while sprite id 0
  // is refused.
  engine::GameObject* pile = w.registry->GetCoins(0);
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(pile->name, "LittleMoneyPile(Clone)");
}

TEST(Registry, ListsCoverEveryIdOfTheShippedTables) {
  auto g = services_test::Game();
  UIRewads* r = services_test::Spawn("Prefabs/Core/UIRewads")->GetComponent<UIRewads>();
  ASSERT_NE(r, nullptr);
  // The shipped tables, read as the start-up does.
  ASSERT_TRUE(Data().ReadCharacterNewList());
  // The tables must load before the loops, which would pass over empty lists without checking
  // anything.
  ASSERT_TRUE(Data().ReadAmmoList());
  for (const auto& c : Data().CharacterLists) {
    // An id n uses element n - 1, so n may equal the list's size but not exceed it: with 3
    // sprites, id 3 reads element 2.
    EXPECT_LE(c.secondId, static_cast<int>(r->characterSprites.size())) << c.secondId;
    EXPECT_LE(c.secondId, static_cast<int>(r->CharSelectSprites.size())) << c.secondId;
    EXPECT_LE(c.secondId, static_cast<int>(r->characters.size())) << c.secondId;
    EXPECT_LE(c.secondId, static_cast<int>(r->materials.size())) << c.secondId;
    EXPECT_LE(c.motion_bangding, static_cast<int>(r->runtimeAnimatorControllers.size())) << c.secondId;
    // The lower bound matters as well: a motion of 0 would ask for element -1.
    EXPECT_GE(c.motion_bangding, 1) << c.secondId;
  }
  for (const auto& a : Data().AmmoLists) {
    EXPECT_LE(a.secondId, static_cast<int>(r->ammoSprites.size())) << a.secondId;
    // The prefab names count from 0, so the ammo row with secondId 1 needs Prefabs/Green0.
    EXPECT_TRUE(engine::Resources::Exists("Prefabs/Green" + std::to_string(a.secondId - 1))) << a.secondId;
  }
  EXPECT_EQ(r->claimSprites.size(), 3u);
}

TEST(Registry, FirstLiveRegistryParksOneCopyOfEverySegmentThroughThePool) {
  auto g = services_test::Game();
  // The pool has to exist before the first registry is instantiated, since that is when the
  // registry asks it for segments.
  auto* pool = engine::CreateGameObject("LibsManager")->AddComponent<game::LibsManager>();
  // Libs is changed on the loaded template, not on a copy, so both registries instantiated below
  // start with the same two entries.
  engine::GameObject* tpl = engine::Resources::Load("Prefabs/Core/UIRewads");
  ASSERT_NE(tpl, nullptr);
  // Two segments: what matters here is which keys the pool is asked for.
  tpl->GetComponent<UIRewads>()->Libs = {"a", "b"};
  UIRewads* first = engine::Instantiate(tpl)->GetComponent<UIRewads>();
  EXPECT_EQ(UIRewads::Instance.get(), first);
  // Each key was asked for once: one parked copy of segments 1 and 2, no other.
  ASSERT_EQ(pool->m_dic.size(), 2u);
  // The keys are the segments' positions counted from 1, not the entries of Libs: "a" is parked
  // under "1" and "b" under "2". The size assertion also protects the access to element 0.
  for (const char* key : {"1", "2"}) {
    ASSERT_EQ(pool->m_dic[key].size(), 1u) << key;
    EXPECT_FALSE(pool->m_dic[key][0]->activeSelf()) << key;
  }
  // Instance stays with the first registry while that one is alive, so the second must neither
  // replace it nor fill the pool again.
  UIRewads* second = engine::Instantiate(tpl)->GetComponent<UIRewads>();
  EXPECT_EQ(UIRewads::Instance.get(), first);
  EXPECT_EQ(pool->m_dic.size(), 2u);  // a later registry asks for nothing
  (void)second;
}

// Writes a resource file of a test's own assets folder.
void WriteResource(const testsupport::TempFolder& assets, const std::string& file, const std::string& text) {
  const std::filesystem::path path = std::filesystem::path(assets.path()) / "resources" / file;
  // An output stream creates the file but not its folders, so nested paths such as Models/ need
  // this step first.
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the text is on disk when
  // the function returns.
  std::ofstream(path) << text;
}

// A small assets folder of character models, each with an animator on a
// controller of its own, for the registry's instancing operations.
struct ModelAssets {
  // The order matters: the files are written first, then the game starts on that folder, and only
  // then are the registry and the Data() rows set up inside the running game.
  ModelAssets() {
    auto write = [&](const std::string& file, const std::string& text) { WriteResource(folder, file, text); };
    // Only M1 to M3 are written. "Anim/Missing", listed in the registry below, has no file on
    // purpose, so motion 4 gives a path that does not resolve.
    for (int m = 1; m <= 3; ++m)
      write("Anim/M" + std::to_string(m) + ".controller.json",
            R"({"parameters": [{"name": "MoTuo", "type": "bool"}, {"name": "Show16", "type": "bool"}],)"
            R"( "states": [{"name": "Idle"}], "default": "Idle"})");
    // The models all start on Anim/M3, so a model found on M1 or M2 was given that controller by
    // the registry. The mesh child gives GetMotion a renderer to put a material on.
    for (const char* model : {"hero", "QVR", "body_mod_16"})
      write(std::string("Models/") + model + ".template.json",
            std::string(R"({"name": ")") + model + R"(", "components": [{"type": "Animator", "controller": "Anim/M3"}],)" +
                R"( "children": [{"name": "mesh", "components": [{"type": "MeshRenderer"}]}]})");
    testsupport::TestGameOptions o;
    // The folder holds only controllers and models, so no first scene is loaded and the registry
    // is created by hand.
    o.loadFirstScene = false;
    o.assetsDir = folder.path();
    game = std::make_unique<testsupport::TestGame>(o);
    registry = engine::CreateGameObject("UIRewads")->AddComponent<UIRewads>();
    // Character ids count from 1: id 2 is QVR, id 3 is body_mod_16, and ids 1, 4 and 5 share the
    // hero model, so their results can differ only through their rows.
    registry->characters = {"Models/hero", "Models/QVR", "Models/body_mod_16", "Models/hero", "Models/hero"};
    registry->runtimeAnimatorControllers = {"Anim/M1", "Anim/M2", "Anim/M3", "Anim/Missing"};
    // Rows 0 and 1 hold the characters of secondId 4 and 1: a row's index is
    // not its character's secondId.
    Data().CharacterLists.resize(2);
    Data().CharacterLists[0].id = 0;
    Data().CharacterLists[0].secondId = 4;
    Data().CharacterLists[0].motion_bangding = 1;
    Data().CharacterLists[1].id = 1;
    Data().CharacterLists[1].secondId = 1;
    Data().CharacterLists[1].motion_bangding = 2;
  }
  // Gives the controller's path, or an empty string if the animator has none. The object itself
  // must have an Animator, because the result of GetComponent is used unchecked.
  static std::string Controller(engine::GameObject* go) {
    auto c = go->GetComponent<engine::Animator>()->runtimeAnimatorController();
    return c ? c->path : "";
  }
  // Members are destroyed in reverse order, so declaring the folder before the game keeps the
  // asset files in place until the game has shut down.
  testsupport::TempFolder folder;
  std::unique_ptr<testsupport::TestGame> game;
  UIRewads* registry = nullptr;
};

// For id 4 the model is characters[3], a hero; the search by secondId finds row 0 with motion 1,
// and that selects runtimeAnimatorControllers[0], Anim/M1. Using the id as a row index would not
// give this result.
TEST(Registry, GetCharacterAnimatesTheCopyByItsRow) {
  struct Case {
    int id;
    const char* name;
    const char* controller;
    bool show16;
  };
  const Case cases[] = {
      {1, "hero(Clone)", "Anim/M2", false},        // secondId 1 is row 1: motion 2
      {4, "hero(Clone)", "Anim/M1", false},        // secondId 4 is row 0: motion 1
      {2, "QVR(Clone)", "Anim/M3", false},         // the special model is returned untouched
      {3, "body_mod_16(Clone)", "Anim/M3", true},  // its own showcase parameter, at height 1
      {5, "hero(Clone)", "Anim/M1", false},        // no row holds secondId 5: as for row 0
  };
  for (const Case& c : cases) {
    ModelAssets a;
    engine::GameObject* go = a.registry->GetCharacter(c.id);
    ASSERT_NE(go, nullptr) << c.id;
    EXPECT_EQ(go->name, c.name);
    EXPECT_EQ(ModelAssets::Controller(go), c.controller) << c.id;
    EXPECT_EQ(go->GetComponent<engine::Animator>()->GetBool("Show16"), c.show16) << c.id;
    // The models start at height 0, and only the one with the Show16 bool is raised, to 1.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, c.show16 ? 1.0f : 0.0f) << c.id;
  }
}

TEST(Registry, AControllerPathThatDoesNotResolveKeepsTheModelsController) {
  ModelAssets a;
  engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Models/hero"));
  // Motion numbers count from 1, so 2 selects element 1. This gives the model a controller other
  // than its template's M3, and the failing calls below must leave that one in place.
  ASSERT_TRUE(a.registry->SetController(go, 2));
  EXPECT_EQ(ModelAssets::Controller(go), "Anim/M2");
  engine::log::StartCapture();
  EXPECT_FALSE(a.registry->SetController(go, 4));  // "Anim/Missing"
  EXPECT_TRUE(engine::log::CapturedContains(
      "runtimeAnimatorControllers[3] \"Anim/Missing\" is no controller; hero(Clone) keeps its own"));
  // The list has four entries, so motion 5 fails on its range, whereas motion 4 is in range and
  // fails on its path.
  EXPECT_FALSE(a.registry->SetController(go, 5));  // outside the list
  engine::log::StopCapture();
  EXPECT_EQ(ModelAssets::Controller(go), "Anim/M2");
  // The animation switch's last row goes through the same check.
  Data().CharacterLists[0].motion_bangding = 4;
  // Row 0 now asks for motion 4. The hero matches no showcase name, so the switch falls back to
  // the row's controller, which does not load, and M2 remains.
  a.registry->ChangeAnimation(go, 0);
  EXPECT_EQ(ModelAssets::Controller(go), "Anim/M2");
}

TEST(Registry, GetMotionDressesTheSelectedCharactersModel) {
  ModelAssets a;
  // Makes skin1 to skin4, each with its own name, so the name on the renderer tells which element
  // was used.
  for (int i = 0; i < 4; ++i)
    a.registry->materials.emplace_back(std::make_shared<engine::Material>("skin" + std::to_string(i + 1)));
  Data().SelectedCharacter = 0;  // secondId 4: element 3 of the models and materials
  // The argument is the motion, not the character: the model comes from the selected row, while 2
  // picks Anim/M2 even though row 0 itself has motion 1.
  engine::GameObject* go = a.registry->GetMotion(2);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name, "hero(Clone)");
  EXPECT_EQ(ModelAssets::Controller(go), "Anim/M2");
  // The model root has no renderer of its own; the material goes on the mesh child.
  auto* renderer = go->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->sharedMaterial(), nullptr);
  EXPECT_EQ(renderer->sharedMaterial()->name, "skin4");
  engine::log::StartCapture();
  // SelectedCharacter is a row index, and only rows 0 and 1 exist, so there is no character to
  // build and the result is null.
  Data().SelectedCharacter = 5;
  EXPECT_EQ(a.registry->GetMotion(1), nullptr);
  EXPECT_TRUE(engine::log::CapturedContains("CharacterLists has no element 5"));
  engine::log::StopCapture();
}

// Every path and sprite of the shipped registry loads through the engine as
// the game loads it: models (with their controllers and materials), coin
// piles, materials, controllers (with every bool the animation switches set)
// and sprites; nothing is warned on the way.
TEST(Registry, EveryArtPathOfTheShippedRegistryLoads) {
  auto g = services_test::Game();
  UIRewads* r = services_test::Spawn("Prefabs/Core/UIRewads")->GetComponent<UIRewads>();
  ASSERT_NE(r, nullptr);
  // Capture begins once the registry is there, so the level check at the end judges what the loads
  // below have logged.
  engine::log::StartCapture();
  // Two separate conditions: the material's path must exist, and the reference held by the
  // registry or renderer must itself be valid.
  auto materialLoads = [](const engine::MaterialRef& m, const std::string& where) {
    EXPECT_TRUE(engine::Material::Exists(m.path)) << where << ": " << m.path;
    EXPECT_TRUE(m) << where << ": " << m.path;
  };
  for (const std::string& path : r->characters) {
    engine::GameObject* tpl = engine::Resources::Load(path);
    ASSERT_NE(tpl, nullptr) << path;
    engine::GameObject* copy = engine::Instantiate(tpl);
    auto* animator = copy->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << path;
    EXPECT_TRUE(animator->hasController()) << path;
    // At least four children are required. As an assertion it also stops the test before child 0
    // is read from a model without any.
    ASSERT_GT(copy->transform()->childCount(), 3) << path << ": body, head, gun and firing part";
    EXPECT_NE(copy->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>(), nullptr) << path;
    std::vector<engine::Renderer*> renderers;
    // Inactive children are included, because a missing material on a hidden part would otherwise
    // show up only when the game turns that part on.
    copy->GetComponentsInChildren(renderers, /*includeInactive=*/true);
    for (engine::Renderer* renderer : renderers)
      for (const engine::MaterialRef& m : renderer->materialSlots()) materialLoads(m, path);
  }
  for (const std::string& path : r->coins) EXPECT_NE(engine::Resources::Load(path), nullptr) << path;
  for (const auto* list : {&r->materials, &r->qvrMaterials, &r->WeaponMats})
    for (const engine::MaterialRef& m : *list) materialLoads(m, "registry");
  materialLoads(r->NotUnlockModleMaterial, "NotUnlockModleMaterial");
  for (const std::string& path : r->runtimeAnimatorControllers) {
    auto c = engine::AnimatorController::Load(path);
    ASSERT_NE(c, nullptr) << path;
    std::vector<std::string> bools = {"Run", "MoTuo"};
    for (const auto& row : UIRewads::ModelAnimations())
      if (row.parameter) bools.push_back(row.parameter);
    // FindParameter gives an index, so 0 is a valid hit and only a negative result means that the
    // parameter is missing.
    for (const std::string& b : bools) EXPECT_GE(c->FindParameter(b), 0) << path << " " << b;
  }
  std::vector<engine::Sprite> sprites = {r->CoinSprite, r->StoneSprite};
  for (const auto* list : {&r->ammoSprites, &r->claimSprites, &r->characterSprites, &r->levelProgressBg,
                           &r->leveSpecialBg, &r->levelBgSmall, &r->levelBossIcon, &r->GameBossIcon,
                           &r->PrizeWheelSprites, &r->CharSelectSprites, &r->GameCharSprites})
    sprites.insert(sprites.end(), list->begin(), list->end());
  // These three may be left unset and are checked only when they are set, unlike the coin and
  // stone sprites above, which are required.
  for (const engine::Sprite& s : {r->PrizeWheelCharacterWhoSprite, r->TaskCoinBGSprite, r->TaskStoneBGSprite})
    if (s) sprites.push_back(s);
  for (const engine::Sprite& s : sprites) {
    EXPECT_TRUE(s.exists()) << "sprite \"" << s.name << "\"";
    // The product is zero if either side is, so one check rejects a sprite without width or
    // height.
    EXPECT_GT(s.size().x * s.size().y, 0) << s.name;
  }
  for (const auto& line : engine::log::CapturedLines())
    EXPECT_LT(line.level, engine::LogLevel::Warn) << line.text;
  engine::log::StopCapture();
}

// The shipped characters: each model copy is animated by its own row (the
// row of its secondId), whether by its showcase bool or its row's controller.
TEST(Registry, GetCharacterUsesEachShippedCharactersOwnRow) {
  auto g = services_test::Game();
  UIRewads* r = services_test::Spawn("Prefabs/Core/UIRewads")->GetComponent<UIRewads>();
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(Data().ReadCharacterNewList());
  // Both counters must end at 2 or more, so the test cannot pass with one of the two branches
  // hardly used.
  int byController = 0, byShowcase = 0;
  for (const auto& row : Data().CharacterLists) {
    engine::GameObject* go = r->GetCharacter(row.secondId);
    ASSERT_NE(go, nullptr) << row.secondId;
    auto* animator = go->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << row.secondId;
    // The first matching row wins, so the order of the table matters when a model's name contains
    // more than one namePart.
    const UIRewads::ModelAnimation* rule = nullptr;
    for (const auto& m : UIRewads::ModelAnimations())
      if (!rule && go->name.find(m.namePart) != std::string::npos) rule = &m;
    if (rule) {
      ++byShowcase;
      // A row may have no parameter; then only the riding bool can be checked.
      if (rule->parameter) {
        EXPECT_TRUE(animator->GetBool(rule->parameter)) << go->name;
      }
      EXPECT_EQ(animator->GetBool("MoTuo"), rule->riding) << go->name;
    } else {
      // No showcase row matches, so the character's own motion decides: motion 1 must give the
      // path in element 0.
      ++byController;
      ASSERT_NE(animator->runtimeAnimatorController(), nullptr) << go->name;
      EXPECT_EQ(animator->runtimeAnimatorController()->path,
                r->runtimeAnimatorControllers[static_cast<size_t>(row.motion_bangding - 1)])
          << go->name << " of secondId " << row.secondId;
    }
  }
  EXPECT_GT(byController, 1);
  EXPECT_GT(byShowcase, 1);
}

// The character controllers: a run bool runs, riding holds over running, a
// showcase bool shows the model while it stands.
TEST(Registry, ShippedCharacterControllersRunRideAndShow) {
  auto g = services_test::Game();
  engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefabs/AllPLayerPrefabs/AllMan/body_1"));
  ASSERT_NE(go, nullptr);
  auto* a = go->GetComponent<engine::Animator>();
  ASSERT_NE(a, nullptr);
  // Reads the state anew at each call, so it has to be called after the Step whose result is
  // wanted.
  auto state = [&] { return a->GetCurrentAnimatorStateInfo(0).name; };
  g->Step();
  EXPECT_EQ(state(), "Idle");
  a->SetBool("Show10", true);
  g->Step();
  EXPECT_EQ(state(), "Show");
  // Show10 stays set from here on. Run must therefore take precedence over Show, and the last
  // check can expect Show without setting it again.
  a->SetBool("RenZhe", true);
  g->Step();
  EXPECT_EQ(state(), "Run");
  a->SetBool("MoTuo", true);
  // Several steps are checked because one would not reveal a controller that swings back and forth
  // between riding and running while both bools are set.
  for (int i = 0; i < 3; ++i) {
    g->Step();
    EXPECT_EQ(state(), "MoTuo") << "riding holds while running";
  }
  a->SetBool("MoTuo", false);
  // Only the state after two steps is checked; what the first step shows is left open.
  g->Step();
  g->Step();
  EXPECT_EQ(state(), "Run");
  a->SetBool("RenZhe", false);
  g->Step();
  g->Step();
  EXPECT_EQ(state(), "Show") << "back to the showcase once no run bool is set";
}

// The level-editor grids are read from the registry while the start-up tables
// load: the loading scene holds a registry for that, and the game scene's own
// registry takes over once the loading scene has gone with it.
TEST(Registry, TheLoadingSceneReadsTheGridsFromItsRegistryAndTheGameSceneHasItsOwn) {
  // The reader below is a lambda without captures, so it can report back only through variables
  // with static lifetime. They are reset by hand because they would keep their values if the test
  // ran again in the same process.
  static int readerScene = -1;
  static bool readerHadRegistry = false;
  readerScene = -1;
  readerHadRegistry = false;
  auto* const shipped = game::DataCtrl::HandDataReader;  // the coin levels' grid reader, put back below
  game::DataCtrl::HandDataReader = [](game::DataCtrl&) {
    readerScene = engine::SceneManager::ActiveScene().index;
    readerHadRegistry = UIRewads::Instance != nullptr;
  };
  testsupport::TestGame g;
  const bool entered = g.RunUntilScene(2, 30);
  // Put back before the first assertion, since a failing ASSERT returns at once and would leave
  // the test's reader in place for later tests.
  game::DataCtrl::HandDataReader = shipped;
  ASSERT_TRUE(entered) << g.startError();
  // The grids are read in scene 1, while the run goes on to scene 2. The registry seen there and
  // the live one found below therefore belong to different scenes.
  EXPECT_EQ(readerScene, 1);
  EXPECT_TRUE(readerHadRegistry);
  UIRewads* live = UIRewads::Instance;
  ASSERT_NE(live, nullptr);
  std::vector<engine::GameObject*> all;
  engine::AllObjects(all);
  int registries = 0;
  // Counts over all objects, because Instance alone would not reveal a second registry left
  // behind.
  for (engine::GameObject* go : all) registries += go->GetComponent<UIRewads>() ? 1 : 0;
  EXPECT_EQ(registries, 1) << "the loading scene's registry went with its scene";
  EXPECT_FALSE(live->characterSprites.empty());
}

TEST(LiveTuning, SkillTimeCopy) {
  struct Case {
    game::SkillType skill;
    // A pointer to member lets one loop both write and compare the fields, whichever field a case
    // names.
    float game::Test::*field;  // null: nothing changes
    float expected;
  };
  const Case cases[] = {
      {game::SkillType::BulletLargen, &game::Test::BulletlargenTime, 5},
      {game::SkillType::ScatBullet, &game::Test::ThreeBulletTime, 5},
      {game::SkillType::RapidFire, &game::Test::ReturnRapidFireTime, 5},
      {game::SkillType::ScatteringFire, &game::Test::ScatteringFireTime, 5},
      {game::SkillType::Sprint, &game::Test::SprintSpeedTime, 5},
      {game::SkillType::Psyesis, &game::Test::PsyesisTime, 5},
      {game::SkillType::Annihilate, &game::Test::AnnihilateTime, 5},
      {game::SkillType::SiBaDa, &game::Test::sibada, 3},
      {game::SkillType::flashBeforeOne, nullptr, 0},
      {game::SkillType::None, nullptr, 0},
      {game::SkillType::MoneyUp, nullptr, 0},
  };
  // FlashBeforeOneTime is listed although no case names it, so the test also shows that no skill
  // here overwrites it.
  float game::Test::*const all[] = {&game::Test::BulletlargenTime, &game::Test::ThreeBulletTime,
                                    &game::Test::ReturnRapidFireTime, &game::Test::ScatteringFireTime,
                                    &game::Test::SprintSpeedTime, &game::Test::PsyesisTime,
                                    &game::Test::AnnihilateTime, &game::Test::sibada,
                                    &game::Test::FlashBeforeOneTime};
  for (const Case& c : cases) {
    auto g = services_test::Game();
    Data().CharacterLists.resize(2);
    // The selected row's powertime is the value copied. SiBaDa expects 3 instead, so it does not
    // take its time from the row.
    Data().CharacterLists[1].powertime = 5;
    Data().SelectedCharacter = 1;
    auto* test = engine::CreateGameObject("Test")->AddComponent<game::Test>();
    // 7 is neither 5 nor 3, so a field that was written can be told from one left alone.
    for (auto f : all) test->*f = 7;  // written by other code
    auto* run = engine::CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    // The first step runs with no playerskill set, and the copy must then leave the fields as they
    // are.
    g->Step();
    for (auto f : all) EXPECT_FLOAT_EQ(test->*f, 7) << "before the skill component, skill " << static_cast<int>(c.skill);
    auto* skill = engine::CreateGameObject("body")->AddComponent<game::PlayerSkill>();
    skill->CurrentSkill = c.skill;
    run->playerskill = skill;
    g->Step();
    // For Sprint, SprintSpeedTime must be 5 and the other eight fields 7. A null field equals none
    // of the members, so for MoneyUp all nine must still be 7.
    for (auto f : all)
      EXPECT_FLOAT_EQ(test->*f, f == c.field ? c.expected : 7) << "skill " << static_cast<int>(c.skill);
  }
}

TEST(LiveTuning, ASelectedRowOutsideTheListIsWarnedOnceAndCopiesNothing) {
  auto g = services_test::Game();
  Data().CharacterLists.resize(2);
  // The list has rows 0 and 1 only, so the skill has no powertime to copy.
  Data().SelectedCharacter = 5;
  auto* test = engine::CreateGameObject("Test")->AddComponent<game::Test>();
  auto* run = engine::CreateGameObject("GameManager")->AddComponent<game::GameManager>();
  auto* skill = engine::CreateGameObject("body")->AddComponent<game::PlayerSkill>();
  skill->CurrentSkill = game::SkillType::Sprint;
  run->playerskill = skill;
  engine::log::StartCapture();
  // Ten steps with the same bad row show that the warning is not repeated on each frame.
  for (int i = 0; i < 10; ++i) g->Step();
  int warnings = 0;
  for (const auto& line : engine::log::CapturedLines())
    warnings += line.text.find("selected character row 5") != std::string::npos ? 1 : 0;
  engine::log::StopCapture();
  EXPECT_EQ(warnings, 1);
  // 2 is the field's default, so nothing was written over it.
  EXPECT_FLOAT_EQ(test->SprintSpeedTime, 2);
}

// Development mode: the scene spawns its own rig with the first character's
// model; the game as played spawns nothing.
TEST(LiveTuning, TestModeSpawnsItsOwnTaggedRig) {
  for (game::Testtype mode : {game::Testtype::test, game::Testtype::Notest}) {
    // Declared before the game in the same block, so the folder is removed only after the game has
    // been destroyed.
    testsupport::TempFolder assets;
    // The collider starts disabled and the trail inactive, so finding both switched on later
    // proves that the scene code did it.
    WriteResource(assets, "Prefabs/AllPLayerPrefabs/PLayerNow.template.json", R"({"name": "PLayerNow", "children": [
      {"name": "Car", "components": [{"type": "BoxCollider", "enabled": false}], "children": [
        {"name": "Holder"},
        {"name": "Fx", "children": [{"name": "Trail", "active": false}]}]}]})");
    WriteResource(assets, "Prefabs/AllPLayerPrefabs/AllMan/body_1.template.json", R"({"name": "body_1"})");
    testsupport::TestGameOptions o;
    o.loadFirstScene = false;
    o.assetsDir = assets.path();
    testsupport::TestGame g(o);
    // The mode is set after the component is added but before the first step, because Start runs
    // in that step and acts on it.
    engine::CreateGameObject("TestScene")->AddComponent<game::TestScene>()->testtype = mode;
    g.Step();  // Start
    engine::GameObject* rig = engine::Find("PLayerNow(Clone)");
    if (mode == game::Testtype::Notest) {
      EXPECT_EQ(rig, nullptr);
      // No rig exists in this mode, so the checks below would only dereference null.
      continue;
    }
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->tag, "PlayerReal");
    const engine::Vector3 p = rig->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(p.z, 2);
    engine::Transform* car = rig->transform()->GetChild(0);
    EXPECT_EQ(car->gameObject()->tag, "PlayerChild");
    EXPECT_TRUE(car->gameObject()->GetComponent<engine::BoxCollider>()->enabled());
    // Follows the template's order: child 1 of the car is Fx, and its child 0 is the trail that
    // was inactive.
    EXPECT_TRUE(car->GetChild(1)->GetChild(0)->gameObject()->activeSelf());
    // The holder is empty in the template, so its one child must be the spawned model.
    ASSERT_EQ(car->GetChild(0)->childCount(), 1);
    engine::Transform* model = car->GetChild(0)->GetChild(0);
    EXPECT_EQ(model->gameObject()->name, "body_1(Clone)");
    EXPECT_FLOAT_EQ(model->localPosition().z, -1.54f);
  }
}

TEST(LiveTuning, SceneValuesOfTheGameScenesObject) {
  auto g = services_test::Game();
  engine::GameObject* go = services_test::Spawn("Prefabs/Core/Test");
  ASSERT_NE(go, nullptr);
  auto* test = go->GetComponent<game::Test>();
  EXPECT_EQ(game::Test::_instance.get(), test);
  EXPECT_EQ(test->type, game::GameType::test);
  EXPECT_FLOAT_EQ(test->SprintCarMoveSpeed, 2);
  EXPECT_FLOAT_EQ(test->FlashBeforeOneTime, 3);
  // GameType::test on the Test component does not turn on test mode; the two settings are
  // independent, and here they differ.
  EXPECT_FALSE(game::TestScene::IsTestMode());
  // Test and TestScene sit on the same object, and each class keeps an instance pointer of its
  // own.
  EXPECT_EQ(game::TestScene::_instance.get(), go->GetComponent<game::TestScene>());
}

TEST(LiveTuning, DefaultsAndTheLastComponentWins) {
  auto g = services_test::Game();
  auto* a = engine::CreateGameObject("A")->AddComponent<game::Test>();
  EXPECT_EQ(a->type, game::GameType::test);
  EXPECT_FLOAT_EQ(a->SprintSpeedTime, 2);
  EXPECT_FLOAT_EQ(a->sibada, 3);
  EXPECT_FLOAT_EQ(a->FlashBeforeOneInvDistance, 100);
  auto* b = engine::CreateGameObject("B")->AddComponent<game::Test>();
  // The newest Test takes over the instance, the opposite of the registry, where the first one
  // stays.
  EXPECT_EQ(game::Test::_instance.get(), b);
}

}  // namespace
