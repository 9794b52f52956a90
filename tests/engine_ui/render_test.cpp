// Presentation data: materials, renderers and bounds, render settings, particles.
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/render.h"
#include "engine/time.h"
#include "engine/world.h"
#include "ui_test_util.h"

using namespace engine;

namespace {

// Checks how materials, renderers, render settings and particle systems behave inside a live
// world. The fixture builds a new World for each test, and calls such as CreateGameObject and
// Material::Load then work without being handed it. Tests that need time to pass or a scene change
// to take effect drive the world through w. Expected faults are read from the log, so capture is
// switched on before the call that should report them.
struct Render : ::testing::Test {
  World w{uitest::Options()};
};

TEST_F(Render, MaterialMadeAnInstanceGetsItsNameAndLeavesTheSharedOneUnchanged) {
  GameObject* a = CreateGameObject("A");
  auto* ra = a->AddComponent<MeshRenderer>();
  ra->SetSharedMaterial(Material::Load("Materials/Red"));
  // The copy is made before ra->material() is first called, so both renderers still hold the same
  // shared material and b can later show that it was not touched.
  GameObject* b = Instantiate(a);
  auto* rb = b->GetComponent<MeshRenderer>();
  Material* shared = ra->sharedMaterial();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->name, "Red");
  EXPECT_EQ(shared->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(rb->sharedMaterial(), shared) << "a copy shares the material";

  // Reading material() puts a private copy in the slot, after which sharedMaterial() returns that
  // copy too. The pointer to the original therefore has to be taken beforehand.
  Material* mine = ra->material();
  EXPECT_EQ(mine->name, "Red (Instance)");
  EXPECT_NE(mine, shared);
  mine->SetColor(Color::blue());
  mine->SetFloat("_DissolveThreshold", 0.5f);
  EXPECT_EQ(ra->material(), mine) << "one copy per slot";
  EXPECT_EQ(ra->sharedMaterial(), mine) << "the renderer now draws its copy";
  EXPECT_EQ(shared->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(shared->GetFloat("_DissolveThreshold"), 0.0f);
  EXPECT_EQ(rb->sharedMaterial()->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(Material::Load("Materials/Red").get(), shared) << "loaded once per world";

  // Assigning a material and reading it back copies the assigned one.
  auto dead = std::make_shared<Material>("DeadMat");
  // Assigning stores the very object given; the copy comes only with the next material() call, so
  // the sharedMaterial() check has to come first.
  ra->SetMaterial(dead);
  EXPECT_EQ(ra->sharedMaterial(), dead.get());
  EXPECT_EQ(ra->material()->name, "DeadMat (Instance)");
  EXPECT_EQ(dead->name, "DeadMat");

  // Every slot of a renderer with several materials, by name as game code looks for them.
  auto* rc = CreateGameObject("C")->AddComponent<MeshRenderer>();
  rc->SetSharedMaterials({std::make_shared<Material>("TuZi_Mat03"), std::make_shared<Material>("TuZi_Mat01")});
  std::vector<std::string> names;
  for (Material* m : rc->materials()) names.push_back(m->name);
  // Slot order is kept, and each name gains the suffix, so a lookup by exact name would miss.
  EXPECT_EQ(names, (std::vector<std::string>{"TuZi_Mat03 (Instance)", "TuZi_Mat01 (Instance)"}));
}

TEST_F(Render, MaterialFilesAndTheirFaults) {
  MaterialPtr red = Material::Load("Materials/Red");
  EXPECT_EQ(red->GetColor("_Diffuse"), Color::white());
  EXPECT_EQ(red->mainTexture(), "block");
  EXPECT_TRUE(red->HasProperty("_DissolveThreshold"));
  red->SetTextureOffset("_MainTex", {1.15f, 1});
  EXPECT_EQ(red->mainTextureOffset(), Vector2(1.15f, 1));

  log::StartCapture();
  MaterialPtr broken = Material::Load("Materials/Broken");
  MaterialPtr missing = Material::Load("Materials/Nope");
  EXPECT_TRUE(log::CapturedContains("Broken.material.json: color: expected"));
  EXPECT_TRUE(log::CapturedContains("Materials/Nope"));
  log::StopCapture();
  // A faulty file and a missing one both still yield a usable material; the missing one is named
  // after the last part of its path and is white.
  ASSERT_NE(broken, nullptr);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->name, "Nope");
  EXPECT_EQ(missing->color(), Color::white());
}

TEST_F(Render, RendererBoundsFollowTheMeshAndTheTransform) {
  GameObject* road = CreateGameObject("Road");
  auto* r = road->AddComponent<MeshRenderer>();
  r->mesh = "box";
  road->transform()->SetLocalScale({4, 1, 30});
  road->transform()->SetPosition({0, 0, 100});
  EXPECT_FLOAT_EQ(r->bounds().size().z, 30);
  EXPECT_FLOAT_EQ(r->bounds().center.z, 100);
  // The bounds are aligned to the world axes: a quarter turn about y brings the 30-long z side
  // onto x. The tolerance absorbs rounding in the rotation.
  road->transform()->SetEulerAngles({0, 90, 0});
  EXPECT_NEAR(r->bounds().size().x, 30, 1e-4);

  auto* car = CreateGameObject("Car")->AddComponent<MeshRenderer>();
  car->mesh = "Models/Car";
  ASSERT_NE(car->model(), nullptr);
  EXPECT_EQ(car->model()->parts.size(), 2u);
  const Bounds b = car->localBounds();
  EXPECT_FLOAT_EQ(b.min().y, 0);
  EXPECT_FLOAT_EQ(b.max().y, 2);
  EXPECT_FLOAT_EQ(b.size().z, 4);

  log::StartCapture();
  // Changing the name is enough: the next model() call looks up the new mesh and logs the failure.
  car->mesh = "Models/Missing";
  EXPECT_EQ(car->model(), nullptr);
  EXPECT_TRUE(log::CapturedContains("Models/Missing"));
  // A model with a part of no known shape is refused with its file and place; nothing is drawn.
  car->mesh = "Models/Broken";
  EXPECT_EQ(car->model(), nullptr);
  EXPECT_TRUE(log::CapturedContains("Broken.model.json: parts[1].mesh: expected box, sphere"));
  EXPECT_EQ(car->localBounds().size(), Vector3(0, 0, 0));
  log::StopCapture();
}

TEST_F(Render, RenderSettingsComeFromTheSceneAndResetOnLoad) {
  EXPECT_FALSE(RenderSettings::fog());
  ASSERT_TRUE(w.LoadSceneNow(0));
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 60);
  EXPECT_EQ(RenderSettings::ambientMode(), AmbientMode::Flat);
  RenderSettings::SetFogColor({0, 0, 0, 1});
  RenderSettings::SetAmbientSkyColor({0.01f, 0.01f, 0.02f, 1});
  Light* sun = FindObjectOfType<Light>();
  ASSERT_NE(sun, nullptr);
  // The sun is assigned by code here, so the null after the next load shows that loading clears
  // such assignments as well.
  RenderSettings::SetSun(sun);
  EXPECT_EQ(RenderSettings::sun(), sun);
  ASSERT_TRUE(SceneManager::Load(1));
  // The new scene's settings are looked at only after a frame has run, whereas those from
  // LoadSceneNow are read at once.
  w.Step();
  EXPECT_FALSE(RenderSettings::fog()) << "a scene without settings has the defaults";
  EXPECT_EQ(RenderSettings::sun(), nullptr);
  EXPECT_EQ(RenderSettings::ambientMode(), AmbientMode::Skybox);
}

TEST_F(Render, ParticleSystemsPlayForTheirDurationAndLoop) {
  GameObject* fx = CreateGameObject("Fx");
  // Kept inactive while it is set up, so that play on awake does not start before duration,
  // lifetime and loop have their values.
  fx->SetActive(false);
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->duration = 1;
  ps->startLifetime = 0.5f;
  ps->loop = false;
  auto* child = CreateGameObject("Spark");
  child->transform()->SetParent(fx->transform());
  auto* cps = child->AddComponent<ParticleSystem>();
  cps->playOnAwake = false;
  EXPECT_FALSE(ps->isPlaying());
  fx->SetActive(true);  // plays on awake
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(cps->isPlaying());
  // Emission ends at 1 s, but a particle born just before that lives until nearly 1.5 s, so at 1.2
  // s the system plays without emitting.
  w.StepSeconds(1.2f);
  EXPECT_TRUE(ps->isPlaying()) << "particles still live";
  EXPECT_FALSE(ps->isEmitting());
  // Now 1.6 s in, past 1 + 0.5, so the last particle is gone.
  w.StepSeconds(0.4f);
  EXPECT_FALSE(ps->isPlaying());

  // Stopped and restarted (as the merge effects are), with the children.
  ps->Play();
  EXPECT_TRUE(cps->isPlaying());
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(cps->isPlaying());
  ps->Play(false);
  // The three starts are the activation, Play() and Play(false); stopping does not reset the
  // count.
  EXPECT_EQ(ps->playCount(), 3);
  ps->loop = true;
  // With a duration of 1 s, 3.25 s makes three full passes and leaves the time at 0.25.
  w.StepSeconds(3.25f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_NEAR(ps->time(), 0.25f, 0.02f);
  // Paused time stands still; a time scale of 0 freezes it too.
  ps->Pause();
  w.StepSeconds(0.5f);
  EXPECT_NEAR(ps->time(), 0.25f, 0.02f);
  // Play resumes from the paused time rather than from 0, so the reading stays at 0.25 while the
  // time scale is 0.
  ps->Play();
  Time::SetTimeScale(0);
  w.StepSeconds(0.5f);
  EXPECT_NEAR(ps->time(), 0.25f, 0.02f);
  Time::SetTimeScale(1);
  fx->SetActive(false);
  EXPECT_FALSE(ps->isPlaying());

  auto* trail = CreateGameObject("Trail")->AddComponent<TrailRenderer>();
  trail->widthMultiplier = 0.2f;
  EXPECT_FLOAT_EQ(trail->widthMultiplier, 0.2f);
}

}  // namespace
