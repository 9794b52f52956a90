// The selected character model's run pose, run animation and firing parts
// (members of the run controller). Models are told apart by their object
// names: "body_mod_" and two digits, and "QVR".
#include <cstring>
#include <string>

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/transform.h"
#include "game/player/CarMove.h"
#include "game/player/PLayerModleAnimator.h"
#include "game/run/GameManager.h"

namespace game {

namespace {

// The shared run controller every model but QVR takes at the start of a run.
const char* const kRunController = "Prefabs/AllPLayerPrefabs/AllAnimator/Body_Ani";
// PLayerRun looks the rig up by this exact text, "(Clone)" included, and returns before setting
// player when nothing matches.
const std::string kRigName = "PLayerNow(Clone)";

// The run bool of each model, in the order the names are tested; nullptr is
// the model's own run bool ("Run" followed by its number). `lift`: the
// model stands at local y 1.
struct RunBool {
  int model;
  const char* name;
  bool lift;
};
// AllPLayerModleRun takes the first row whose number matches. Model 16 gets "Run16" and is raised
// to local y 1, model 11 gets "RenZhe", and a model without a row, such as 1, gets the plain
// "Run".
const RunBool kRunBools[] = {
    {10, nullptr, false},      {16, nullptr, true},      {11, "RenZhe", false},   {32, "NiuTou", false},
    {38, "MoTuo", false},      {33, "QingWa", false},    {31, "JuXie", false},    {5, "PinkKongLong", false},
    {12, "Fenwo", false},      {8, nullptr, false},      {36, nullptr, false},    {28, nullptr, false},
    {13, nullptr, false},      {4, nullptr, false},      {39, nullptr, true},     {19, "BuOu", false},
    {40, nullptr, false},      {20, "NanGuaTou", false}, {26, nullptr, false},    {6, nullptr, false},
    {7, nullptr, false},       {17, nullptr, false},     {45, nullptr, false},    {55, nullptr, false},
    {56, "NaiChaRen", false},  {57, nullptr, false},     {44, "RenZhe", false},   {59, nullptr, false},
};

// The models whose firing swaps child 0 (the body) for child 3.
const int kSwapModels[] = {1, 2, 9, 14, 15, 22, 23, 24, 27, 30, 58};

// A null object or an index past the last child is ignored, so models with fewer parts can go
// through the same calls. The index must not be negative.
void SetChildActive(engine::GameObject* go, int index, bool on) {
  if (go && index < go->transform()->childCount()) go->transform()->GetChild(index)->gameObject()->SetActive(on);
}

// The position is read and written back whole so that x and z stay as they were. Unlike
// SetChildActive, this needs a non-null object.
void SetLocalY(engine::GameObject* go, float y) {
  engine::Vector3 p = go->transform()->localPosition();
  p.y = y;
  go->transform()->SetLocalPosition(p);
}

}  // namespace

// Any name that does not fit gives 0. "body_mod_07" gives 0 * 10 + 7 = 7, while "body_mod_7" and
// "body_mod_07(Clone)" fail the length test and give 0.
int GameManager::ParseModelNumber(const std::string& name) {
  if (name == "QVR") return kQVRModel;
  static constexpr const char* kPrefix = "body_mod_";
  const size_t n = std::strlen(kPrefix);
  // The exact length is tested first, which makes the two digit reads below valid.
  if (name.size() != n + 2 || name.compare(0, n, kPrefix) != 0) return 0;
  const char a = name[n], b = name[n + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

// The number is cached per model object, so the name is parsed again only when playerskillMan
// points to another object. Renaming the same object later does not change the result.
int GameManager::ModelNumber() const {
  engine::GameObject* model = playerskillMan.get();
  if (!model) return 0;
  if (numberedModel_.get() != model) {
    numberedModel_ = model;
    modelNumber_ = ParseModelNumber(model->name);
  }
  return modelNumber_;
}

// Puts the selected model into its running state. The shadow object YinYing is switched on even
// when the rig or the model is missing; player is set as soon as the rig is found.
void GameManager::PLayerRun() {
  CarMove* body = CarMove::_instance;
  if (body && body->YinYing) body->YinYing->SetActive(true);
  engine::GameObject* rig = engine::Find(kRigName);
  if (!rig) return;
  player = rig->transform();
  engine::GameObject* model = playerskillMan.get();
  if (!model) return;
  if (ModelNumber() != kQVRModel) {
    model->transform()->SetRotation(engine::IdentityQuat());
    if (rig->transform()->childCount() > 0) SetChildActive(rig->transform()->GetChild(0)->gameObject(), 1, false);
    // The shared controller goes in before AllPLayerModleRun, so that the run bools are set on the
    // controller that will play them.
    if (auto* anim = model->GetComponent<engine::Animator>())
      anim->SetRuntimeAnimatorController(engine::AnimatorController::Load(kRunController));
    AllPLayerModleRun();
    SetChildActive(model, 2, true);
  } else {
    // QVR keeps its own controller and gets its run bool through PLayerModleAnimator instead of
    // the table.
    if (auto* pose = model->GetComponent<PLayerModleAnimator>()) pose->ToRun();
    if (model->transform()->childCount() > 3) {
      engine::Transform* part = model->transform()->GetChild(3);
      part->SetLocalPosition({-0.89f, 2.34f, -0.38f});
      part->SetLocalScale({1, 1, 1});
      if (auto* anim = part->gameObject()->GetComponent<engine::Animator>()) anim->SetEnabled(true);
    }
    SetChildActive(model, 2, true);
  }
}

// Sets the run bool chosen by kRunBools. A missing Animator skips the bools, but the lift is still
// applied.
void GameManager::AllPLayerModleRun() {
  engine::GameObject* model = playerskillMan.get();
  if (!model) return;
  auto* anim = model->GetComponent<engine::Animator>();
  const int number = ModelNumber();
  const RunBool* match = nullptr;
  for (const RunBool& r : kRunBools)
    if (r.model == number) {
      match = &r;
      break;
    }
  if (anim) {
    // Numbers below 10 are padded to two digits to match the bool names: model 8 sets "Run08",
    // model 13 sets "Run13".
    if (!match) anim->SetBool("Run", true);
    else if (match->name) anim->SetBool(match->name, true);
    else anim->SetBool("Run" + std::string(number < 10 ? "0" : "") + std::to_string(number), true);
  }
  if (match && match->lift) SetLocalY(model, 1);
  if (number == 38) return;  // the rider keeps "MoTuo"
  if (anim) anim->SetBool("MoTuo", false);
}

// Shows the model's firing parts for true and restores its normal look for false. What changes
// depends on the model number: a swap of children, a height change or an object on the player
// body.
void GameManager::AllModMan(bool TrueOrFalse) {
  engine::GameObject* model = playerskillMan.get();
  if (!model) return;
  const int number = ModelNumber();
  // Model 21 shows child 3 without hiding child 0, so it is kept out of kSwapModels.
  if (number == 21) {
    SetChildActive(model, 3, TrueOrFalse);
    return;
  }
  for (int swap : kSwapModels)
    if (swap == number) {
      SetChildActive(model, 3, TrueOrFalse);
      SetChildActive(model, 0, !TrueOrFalse);
      return;
    }
  switch (number) {
    case 39: {
      CarMove* body = CarMove::_instance;
      if (TrueOrFalse) {
        if (body && body->ZhiZhuSi) body->ZhiZhuSi->SetActive(true);
      } else {
        // The collider size is written only when the parts are turned off; turning them on leaves
        // the box alone.
        if (CarMoveObj)
          if (auto* box = CarMoveObj->GetComponent<engine::BoxCollider>()) box->SetSize({2.3f, 3, 2.3f});
        if (body && body->ZhiZhuSi) body->ZhiZhuSi->SetActive(false);
      }
      return;
    }
    case 3:
      // Model 3 is lowered to local y -2 while child 3 is shown and returns to 0 afterwards.
      SetLocalY(model, TrueOrFalse ? -2.0f : 0.0f);
      SetChildActive(model, 3, TrueOrFalse);
      return;
    case 4:
      for (int i = 3; i <= 6; ++i) SetChildActive(model, i, TrueOrFalse);
      return;
    // Models with no case, including an unrecognised name (0), are left unchanged.
    default:
      return;
  }
}

}  // namespace game
