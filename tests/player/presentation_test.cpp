// The character models' run pose, run bools and firing parts on the real
// models and the shared run controller, and the small presentation
// components: death dissolve, effect lifetimes, particles, turntable,
// helicopter, look-at and off-screen markers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/render.h"
#include "engine/world.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/CameraShowOBJ.h"
#include "game/player/CarModleRotate.h"
#include "game/player/DeadEffect.h"
#include "game/player/EffectPool.h"
#include "game/player/HelicopterAnimationController.h"
#include "game/player/LookRotate.h"
#include "game/player/PLayerModleAnimator.h"
#include "game/player/ParticleCtrl.h"
#include "game/run/SpecialPrefabLib.h"
#include "tests/player/player_fixture.h"
#include "tests/support/started_world.h"

namespace {

using player_test::PlayerRun;

// The selected model swapped for a copy of a real model renamed `name`, under the rig's holder.
engine::GameObject* UseModel(PlayerRun& r, const std::string& name, const char* tpl = "Prefabs/AllPLayerPrefabs/AllMan/body_1") {
  // The model is put under the rig's holder, and the run controller's reference is then set
  // directly, so the swap works at once and needs no frame. The model used before stays in the
  // scene but is no longer the one the controller drives.
  engine::GameObject* model = engine::Instantiate(engine::Resources::Load(tpl), r.body()->GetChild(0));
  model->name = name;
  // The shared run controller is loaded here by hand so that the run bools the tests set and read
  // are there without a started run.
  model->GetComponent<engine::Animator>()->SetRuntimeAnimatorController(
      engine::AnimatorController::Load("Prefabs/AllPLayerPrefabs/AllAnimator/Body_Ani"));
  r.run()->playerskillMan = model;
  return model;
}

// Every case first sets the rider's bool, so that finding it false shows it was cleared and not
// merely unset. The height is checked as a fixed value per model, 1 or 0, on a new copy each time.
TEST(Models, EachModelSetsItsOwnRunBoolAndTheRiderKeepsMoTuo) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  const struct {
    const char* name;
    const char* on;
    bool lift;
  } cases[] = {{"body_mod_11", "RenZhe", false}, {"body_mod_44", "RenZhe", false}, {"body_mod_16", "Run16", true},
               {"body_mod_39", "Run39", true},   {"body_mod_08", "Run08", false},  {"body_mod_56", "NaiChaRen", false},
               {"body_mod_99", "Run", false},    {"QVR", "Run", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* model = UseModel(r, c.name);
    auto* anim = model->GetComponent<engine::Animator>();
    anim->SetBool("MoTuo", true);
    r.run()->AllPLayerModleRun();
    EXPECT_TRUE(anim->GetBool(c.on));
    EXPECT_FALSE(anim->GetBool("MoTuo"));
    EXPECT_FLOAT_EQ(model->transform()->localPosition().y, c.lift ? 1.0f : 0.0f);
  }
  engine::GameObject* rider = UseModel(r, "body_mod_38");
  auto* anim = rider->GetComponent<engine::Animator>();
  // Set beforehand for the opposite reason: the rider's rule must add its own bool and leave this
  // one alone, while the other models' rules clear MoTuo.
  anim->SetBool("Run", true);
  r.run()->AllPLayerModleRun();
  EXPECT_TRUE(anim->GetBool("MoTuo"));
  EXPECT_TRUE(anim->GetBool("Run")) << "everything else as it was";
}

// Firing is switched on and then off for most models, because the parts have to return to their
// resting look. The parts are found by child index, so reordering a model's children changes what
// is shown.
TEST(Models, TheFiringPartsOfEachModel) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  auto child = [](engine::GameObject* m, int i) { return m->transform()->GetChild(i)->gameObject()->activeSelf(); };
  engine::GameObject* m = UseModel(r, "body_mod_21");
  r.run()->AllModMan(true);
  EXPECT_TRUE(child(m, 3));
  r.run()->AllModMan(false);
  EXPECT_FALSE(child(m, 3));
  m = UseModel(r, "body_mod_02");
  r.run()->AllModMan(true);
  EXPECT_TRUE(child(m, 3));
  EXPECT_FALSE(child(m, 0)) << "the body gives way to the firing pose";
  r.run()->AllModMan(false);
  EXPECT_FALSE(child(m, 3));
  EXPECT_TRUE(child(m, 0));
  // This model shows its firing by being lowered 2 units as a whole, and the switch off must put
  // it back to 0.
  m = UseModel(r, "body_mod_03");
  r.run()->AllModMan(true);
  EXPECT_FLOAT_EQ(m->transform()->localPosition().y, -2);
  r.run()->AllModMan(false);
  EXPECT_FLOAT_EQ(m->transform()->localPosition().y, 0);
  // Made from another template, because this rule turns on children 3 to 6 and the model must have
  // that many.
  m = UseModel(r, "body_mod_04", "Prefabs/AllPLayerPrefabs/AllMan/body_9");
  r.run()->AllModMan(true);
  for (int i = 3; i <= 6; ++i) EXPECT_TRUE(child(m, i)) << i;
  // The part of this model hangs on the player and not on the model itself. After the switch off
  // the player's box must also have the size given below.
  m = UseModel(r, "body_mod_39");
  r.run()->AllModMan(true);
  EXPECT_TRUE(r.player()->ZhiZhuSi->activeSelf());
  r.run()->AllModMan(false);
  EXPECT_FALSE(r.player()->ZhiZhuSi->activeSelf());
  EXPECT_EQ(r.player()->GetComponent<engine::BoxCollider>()->size(), engine::Vector3(2.3f, 3, 2.3f));
  // A name without a rule falls through, so child 3 keeps the hidden state it has in the template.
  m = UseModel(r, "body_mod_77");
  r.run()->AllModMan(true);
  EXPECT_FALSE(child(m, 3)) << "a model of no rule changes no part";
}

TEST(Models, TheRunPoseSharesTheRunControllerButQVRKeepsItsOwn) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  engine::GameObject* model = r.run()->playerskillMan;
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->activeInHierarchy()) << "the selected character's model";
  EXPECT_EQ(model->GetComponent<engine::Animator>()->runtimeAnimatorController()->name, "Body_Ani");
  EXPECT_TRUE(model->transform()->GetChild(2)->gameObject()->activeSelf());
  EXPECT_FALSE(r.body()->GetChild(1)->gameObject()->activeSelf()) << "the trail holder";
  EXPECT_TRUE(r.player()->YinYing->activeSelf());
  // The run controller follows the rig and not the player's own transform, which lies elsewhere in
  // the hierarchy.
  EXPECT_EQ(r.run()->player.get(), r.rig()->transform());

  engine::GameObject* qvr = engine::Instantiate(engine::Resources::Load("Prefabs/AllPLayerPrefabs/QVR"), r.body()->GetChild(0));
  qvr->name = "QVR";
  r.run()->playerskillMan = qvr;
  // Taken before PLayerRun, which gives the other models the shared controller. The comparison
  // after it shows that this model was passed over.
  const auto own = qvr->GetComponent<engine::Animator>()->runtimeAnimatorController();
  r.run()->PLayerRun();
  EXPECT_EQ(qvr->GetComponent<engine::Animator>()->runtimeAnimatorController(), own);
  EXPECT_TRUE(qvr->GetComponent<engine::Animator>()->GetBool("Run")) << "ToRun";
  // The hat is moved to a fixed place and its own animator is switched on as part of the run pose.
  engine::Transform* hat = qvr->transform()->GetChild(3);
  EXPECT_EQ(hat->localPosition(), engine::Vector3(-0.89f, 2.34f, -0.38f));
  EXPECT_TRUE(hat->gameObject()->GetComponent<engine::Animator>()->enabled());
}

// A plain world whose frames last `frame` seconds, for the small components.
struct SmallWorld {
  // The options are built inside a lambda because the world takes them in its constructor, so the
  // frame time has to be set before the member exists. Objects created after a SmallWorld belong
  // to it, so it must come first in a test.
  explicit SmallWorld(float frame = 1.0f / 60) : world([&] {
    engine::WorldOptions o = testsupport::QuietWorld();
    o.frameTime = frame;
    return o;
  }()) {}
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  engine::World world;
};

TEST(DeadEffect, DissolvesItsParentsMaterialAndPlaysTheBurst) {
  SmallWorld w;
  engine::GameObject* block = engine::CreateGameObject("Block");
  auto* r = block->AddComponent<engine::MeshRenderer>();
  auto origin = std::make_shared<engine::Material>("Block");
  origin->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
  r->SetSharedMaterial(origin);
  // The block's type decides how the effect is fitted: a large one has it moved to the centre and
  // scaled to 3.
  block->AddComponent<game::SpecialPrefabLib>()->ModeType = game::SmallLibType::Large;
  engine::GameObject* fx = engine::CreateGameObject("Dead");
  fx->transform()->SetParent(block->transform());
  // Away from the centre on purpose, so that the zero position below can only come from the
  // component.
  fx->transform()->SetLocalPosition({1, 1, 1});
  auto* burst = fx->AddComponent<engine::ParticleSystem>();
  // Without this the system could start by itself, and a play count of 1 would not prove that Show
  // started it.
  burst->playOnAwake = false;
  auto* dead = fx->AddComponent<game::DeadEffect>();
  dead->effect = burst;
  dead->DeadMat = engine::MaterialRef(std::make_shared<engine::Material>("Dissolve"));
  // One frame lets the component's start run before Show is called.
  w.Frames(1);
  EXPECT_EQ(fx->transform()->localPosition(), engine::Vector3(0, 0, 0)) << "a large block's effect sits at its centre";
  EXPECT_FLOAT_EQ(fx->transform()->localScale().x, 3);
  dead->Show();
  engine::Material* own = r->material();
  // The dissolve material takes over the block's own colour, so the block does not change its look
  // when the dissolve begins.
  EXPECT_EQ(own->GetColor("_Diffuse"), origin->color());
  EXPECT_EQ(own->GetTextureScale("_MainTex"), engine::Vector2(1, 0.03f));
  w.Frames(15);  // 0.25 s
  EXPECT_EQ(burst->playCount(), 1);
  // The threshold goes from 0 to 1 in half a second: 15 frames give 0.5, and one frame is worth
  // about 0.033, just inside the tolerance. After 31 frames it has reached 1 and stays there.
  EXPECT_NEAR(own->GetFloat("_DissolveThreshold"), 0.5f, 0.04f);
  w.Frames(16);
  EXPECT_FLOAT_EQ(own->GetFloat("_DissolveThreshold"), 1);
}

// A renderer with more than one material gets DeadBossMat, and both models point at the same
// material object. Its threshold is therefore shared state, and a dissolve on one model shows on
// the other.
TEST(DeadEffect, ModelsOfSeveralMaterialsShareOneDissolveAndAModelWithoutARendererDoesNothing) {
  SmallWorld w;
  auto shared = std::make_shared<engine::Material>("BossDissolve");
  game::DeadEffect* effects[2];
  engine::MeshRenderer* renderers[2];
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* boss = engine::CreateGameObject("Boss");
    renderers[i] = boss->AddComponent<engine::MeshRenderer>();
    renderers[i]->SetSharedMaterials({std::make_shared<engine::Material>("a"), std::make_shared<engine::Material>("b")});
    engine::GameObject* fx = engine::CreateGameObject("Dead");
    fx->transform()->SetParent(boss->transform());
    effects[i] = fx->AddComponent<game::DeadEffect>();
    effects[i]->DeadBossMat = engine::MaterialRef(shared);
    effects[i]->noShowPEffect = true;
  }
  w.Frames(1);
  effects[0]->Show();
  w.Frames(10);
  // The first dissolve is 10 frames in at this moment. Both write the same value from here on, and
  // 40 frames, 0.67 s, are enough for the later one to finish, so it must end at 1 whichever wrote
  // last.
  effects[1]->Show();  // the second dissolve starts the shared value again
  EXPECT_EQ(renderers[1]->sharedMaterials()[1], shared);
  w.Frames(40);
  EXPECT_FLOAT_EQ(shared->GetFloat("_DissolveThreshold"), 1);

  engine::GameObject* bare = engine::CreateGameObject("Bare");
  engine::GameObject* fx = engine::CreateGameObject("Dead");
  fx->transform()->SetParent(bare->transform());
  auto* none = fx->AddComponent<game::DeadEffect>();
  w.Frames(1);
  // Neither a material nor a renderer is there. The call and the frames after it must pass without
  // touching either.
  none->Show();  // nothing to dissolve
  w.Frames(20);
  EXPECT_FALSE(bare->GetComponent<engine::Renderer>());
}

TEST(EffectPool, APooledEffectHidesAfterItsLifetime) {
  // Frames of 0.05 s make the boundary visible: two of them add up to the lifetime of 0.1 s, and
  // the effect hides when its time is above that, not equal to it.
  SmallWorld w(0.05f);
  engine::GameObject* eff = engine::CreateGameObject("Eff");
  eff->AddComponent<game::EffectPool>();  // 0.1 s
  w.Frames(2);
  EXPECT_TRUE(eff->activeSelf()) << "after two frames its time equals the lifetime";
  w.Frames(1);
  EXPECT_FALSE(eff->activeSelf()) << "the third frame";
  // Set back when it hides, so a pooled copy switched on again has its full two frames and does
  // not vanish at once.
  EXPECT_FLOAT_EQ(eff->GetComponent<game::EffectPool>()->times, 0);
  eff->SetActive(true);
  w.Frames(2);
  EXPECT_TRUE(eff->activeSelf()) << "each use counts afresh";
}

TEST(EffectPool, AProliferationEffectLeavesTheBlueEffectOutsideTheDarkMode) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    PlayerRun r;
    ASSERT_TRUE(r.ok);
    game::DataCtrl::Instance().CurrentMode = mode;
    // Registers the key in advance. A first request just parks a copy, and the blue effect would
    // then be missing in mode 0 for the wrong reason.
    r.pool()->GetGameObjectInDic("BlueBarrier");
    engine::GameObject* eff = engine::CreateGameObject("Proliferation");
    auto* pool = eff->AddComponent<game::EffectPool>();
    pool->effType = game::effType::Prolife;
    eff->transform()->SetPosition({3, 1, 40});
    // Eight frames are 0.133 s, past the default lifetime of 0.1 s, and the blue effect is left
    // when the effect ends. It is still active at the check.
    r.Frames(8);
    EXPECT_FALSE(eff->activeSelf());
    int blue = 0;
    for (const auto& copy : r.pool()->m_dic["BlueBarrier"])
      if (copy->activeSelf()) {
        // Parked copies of the pool are inactive and are not counted, so the one made by the
        // request above does not disturb the result.
        ++blue;
        EXPECT_EQ(copy->transform()->position(), engine::Vector3(3, 1, 40));
        EXPECT_EQ(copy->transform()->parent()->gameObject()->name, "AllEffPool");
      }
    EXPECT_EQ(blue, mode == 1 ? 0 : 1);
  }
}

TEST(EffectPool, AFloatingNumberRisesAndFades) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  engine::GameObject* number = engine::CreateGameObject("CubeHp(Clone)");
  number->transform()->SetParent(engine::Find("Canvas/AllUIspecial/SpownText")->transform());
  auto* text = number->AddComponent<engine::Text>();
  // Nearly transparent at first, so that the full alpha after Move shows that the call resets it.
  // A reused number would otherwise start as faded as it ended.
  text->color.a = 0.2f;
  auto* life = number->AddComponent<game::EffectPool>();
  // Longer than the rise and fade, so the object is not hidden before the end values are read.
  life->DestroyBulletTime = 2;
  r.Frames(1);
  auto* rt = number->GetComponent<engine::RectTransform>();
  // The rise is relative, so the place is read before Move starts it and compared with 150 units
  // above.
  const engine::Vector2 at = rt->anchoredPosition();
  life->Move();
  EXPECT_FLOAT_EQ(text->color.a, 1);
  EXPECT_EQ(number->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
  r.Seconds(0.55f);
  EXPECT_NEAR(rt->anchoredPosition().y, at.y + 150, 1e-2f);
  EXPECT_NEAR(text->color.a, 0, 1e-3f);
}

TEST(Presentation, ParticlesTurntableHelicopterLookAtAndMarkers) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  // A stopped particle system hides its object.
  engine::GameObject* fx = engine::CreateGameObject("Fx");
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.2f;
  // With 0.2 s of emission the system stops at about 0.25 s. At two frames, 0.033 s, the object
  // must still be visible, and after another 0.3 s it must be gone.
  ps->startLifetime = 0.05f;  // stopped once its last particle is gone
  ps->Play();
  fx->AddComponent<game::ParticleCtrl>();
  r.Frames(2);
  EXPECT_TRUE(fx->activeSelf());
  r.Seconds(0.3f);
  EXPECT_FALSE(fx->activeSelf());
  // The turntable.
  auto* spin = engine::CreateGameObject("Spin")->AddComponent<game::CarModleRotate>();
  spin->RotateSpeed = 90;
  r.Seconds(0.5f);
  // 90 degrees a second for half a second, with one degree of slack for the frame at which the
  // turning begins.
  EXPECT_NEAR(spin->transform()->eulerAngles().y, 45, 1);
  // The helicopter banks toward its motion and spins its rotor.
  engine::GameObject* heli = engine::CreateGameObject("Heli");
  // The rotor is created second and becomes child 1 of the helicopter.
  engine::CreateGameObject("Body")->transform()->SetParent(heli->transform());
  engine::GameObject* rotor = engine::CreateGameObject("Rotor");
  rotor->transform()->SetParent(heli->transform());
  heli->AddComponent<game::HelicopterAnimationController>();
  r.Frames(1);
  // A steady 0.1 per frame is 6 units a second along x. Two seconds of it give the bank time to
  // settle at its full 15 degrees.
  for (int i = 0; i < 120; ++i) {
    heli->transform()->SetPosition(heli->transform()->position() + engine::Vector3(0.1f, 0, 0));
    r.Frames(1);
  }
  EXPECT_NEAR(engine::Angle(heli->transform()->localRotation(), engine::Euler(0, 180, 15)), 0, 1)
      << "banked right";
  // The rotor's angle depends on the frame count, so the test asks just that it has left its
  // starting rotation.
  EXPECT_GT(engine::Angle(rotor->transform()->localRotation(), engine::IdentityQuat()), 1);
  // Look-at.
  auto* look = engine::CreateGameObject("Look")->AddComponent<game::LookRotate>();
  look->target = engine::CreateGameObject("Target");
  look->target->transform()->SetPosition({10, 0, 0});
  r.Frames(1);
  // The target lies straight along x from the origin, so looking at it makes the forward axis
  // equal to the world's right.
  EXPECT_NEAR(engine::Distance(look->transform()->forward(), engine::vec::right), 0, 1e-3f);
  // The markers of an object off the screen.
  engine::GameObject* markers = engine::CreateGameObject("OBJCamera");
  engine::CreateGameObject("Arrow")->transform()->SetParent(markers->transform());
  engine::GameObject* watched = engine::CreateGameObject("Watched");
  auto* show = watched->AddComponent<game::CameraShowOBJ>();
  show->xOffset = 10;
  watched->transform()->SetPosition({0, 0, 60});
  r.Frames(5);
  engine::GameObject* arrow = markers->transform()->GetChild(0)->gameObject();
  EXPECT_FALSE(arrow->activeSelf()) << "on the screen: no marker";
  // Far to the side but still in front of the camera at z 60, so its screen point is well defined
  // though outside the picture.
  watched->transform()->SetPosition({500, 0, 60});
  r.Frames(5);
  EXPECT_TRUE(arrow->activeSelf());
  const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(watched->transform()->position());
  // The marker sits at the object's projected x plus xOffset, so it is not held at the screen's
  // edge.
  EXPECT_NEAR(arrow->transform()->position().x, s.x + 10, 1);
}

}  // namespace
