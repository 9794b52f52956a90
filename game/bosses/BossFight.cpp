/*
 * Stateless helpers for a boss fight: opening the arena, weighted draws of behaviours and
 * directions, the health bar, damage numbers, effects and small routines. What must last between
 * calls (the warning flag, bar images, pools, the numbers' parent) belongs to the caller and comes
 * in by reference. BuildDrawList has to fill a list before Draw picks from it. A damage number
 * goes from HealthAndNumber or HitNumber to DamageNumber, which places it through ReferencePoint;
 * the bar goes from BossBarStep through BarStep to MoveFill, one step per call.
 */
#include "game/bosses/BossFight.h"

#include <algorithm>
#include <cstdio>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui_rect.h"
#include "game/bosses/HpManager.h"
#include "game/core/services/BulletManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/EffectPool.h"
#include "game/run/GameManager.h"
#include "game/run/InitData.h"
#include "game/ui/UIManager.h"
#include "game/run/RoadObjects.h"

namespace game::bossfight {

// Acts only on an arena segment of a stage whose row has type 4, and never while isRanWanZun is
// set. Only direct children are searched, and each one with the trigger's name is switched on.
void OpenBossArena(engine::GameObject* segment) {
  UIManager* board = UIManager::_instance;
  if (!segment || !board || board->isRanWanZun || UIManager::KindOf(segment) != PrefabLibType::ArenaForm) return;
  const StageModle* row = InitData::StageRow(board->LevelNum);
  if (!row || row->type != 4) return;
  engine::Transform* t = segment->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (t->GetChild(i)->gameObject()->name == kBossTrigger) t->GetChild(i)->gameObject()->SetActive(true);
}

engine::Transform* FindPlayer() {
  engine::GameObject* rig = roadobjects::PlayerRig();
  return rig ? rig->transform() : nullptr;
}

// Vectors of length 1e-5 or less become zero, which avoids dividing by nearly nothing.
engine::Vector3 Normalized(const engine::Vector3& v) {
  const float m = glm::length(v);
  return m > 1e-5f ? v / m : engine::Vector3{0, 0, 0};
}

// After a recorded death the scaled health is cut to a whole number, so a product of 70.9 starts
// at 70.
float StartBlood(int sumHP) {
  if (DataCtrl::Instance().StatisticsBossLvDie > 0)
    return static_cast<float>(static_cast<int>(static_cast<float>(sumHP) * kRetryBloodFactor));
  return static_cast<float>(sumHP);
}

// Each index is repeated once per hundredth of its weight: weights 0.5 and 0.25 give fifty 0s and
// twenty-five 1s, so 0 is drawn two times in three. The weights need not add up to 1, but one
// below 0.01 is never drawn.
void BuildDrawList(const std::vector<float>& weights, size_t count, std::vector<int>& out) {
  out.clear();
  const size_t n = std::min(count, weights.size());
  for (size_t i = 0; i < n; ++i) {
    // The precision decides the count: 0.29f times 100 rounds to 29 as a float, while in double it
    // stays just under 29 and would be cut to 28.
    const float copies = weights[i] * 100.0f;  // single precision, as the weights are
    for (int k = 0; k < static_cast<int>(copies); ++k) out.push_back(static_cast<int>(i));
  }
}

int Draw(const std::vector<int>& list, const char* who, bool& warned) {
  if (list.empty()) {
    if (!warned) {
      warned = true;
      engine::log::Warn(std::string(who) + ": the behaviour weights give an empty draw list; it pauses");
    }
    // The same value as a drawn index 0, so the result alone does not reveal an empty list.
    return 0;
  }
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

int DrawSign() { return engine::Random::Range(0, 2) == 0 ? 1 : -1; }

// Outside the box, the side or corner picks a row and chance picks one of its three pairs; inside,
// both signs are random. With left -5 and back 10, a position of x -6, z 12 is left and back, row
// 0. The column is drawn even inside, so moving that draw changes the random sequence.
void DrawDirection(const engine::Vector3& p, const Box& box, const DirectionRows& rows, int& H, int& V) {
  const int a = engine::Random::Range(0, 3);
  const bool L = p.x < box.left, R = p.x > box.right, B = p.z > box.back, F = p.z < box.forward;
  int row = -1;
  if (L && B) row = 0;
  else if (L && F) row = 1;
  else if (L) row = 2;
  else if (R && B) row = 3;
  else if (R && F) row = 4;
  else if (R) row = 5;
  else if (B) row = 6;
  else if (F) row = 7;
  if (row >= 0) {
    H = rows[row][a][0];
    V = rows[row][a][1];
  } else {
    H = DrawSign();
    V = DrawSign();
  }
}

// Follows the first children down: bar, current fill, gradient. A missing level leaves its
// reference as the caller had it.
void TakeBossBar(engine::Ref<engine::Image>& bg, engine::Ref<engine::Image>& current,
                 engine::Ref<engine::Image>& gradient) {
  HpManager* hp = HpManager::_instance;
  if (!hp || !hp->BossHpImage) return;
  engine::Transform* bar = hp->BossHpImage->transform();
  bg = hp->BossHpImage->GetComponent<engine::Image>();
  if (bar->childCount() == 0) return;
  engine::Transform* fill = bar->GetChild(0);
  current = fill->gameObject()->GetComponent<engine::Image>();
  if (fill->childCount() > 0) gradient = fill->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

void KeepDistance(engine::Transform* root, const engine::Transform* player, float distance) {
  engine::Vector3 p = root->position();
  p.z = player->position().z + distance;
  root->SetPosition(p);
}

// An interval of zero or less counts as 1, which runs every frame and avoids a modulo by zero.
bool EveryNthFrame(int interval) { return engine::Time::frameCount() % (interval > 0 ? interval : 1) == 0; }

bool IsBulletContact(const engine::Collision& c) {
  const engine::GameObject* other = c.collider ? c.collider->gameObject() : c.gameObject();
  return other && other->tag == kBulletTag;
}

float BulletDamageNow(float fallback) {
  GameManager* run = GameManager::_instance;
  return run ? static_cast<float>(run->UseSkillReduceBossHp()) : fallback;
}

// Needs a call per frame, since each call only eases the bar: 30 blood of 120 aims at 0.25. False
// means the blood is gone, yet the fill may still be on its way to 0.
bool BossBarStep(engine::Image* current, engine::Image* gradient, float blood, float full) {
  if (blood > 0) {
    BarStep(current, gradient, full == 0 ? 0.0f : blood / full);
    return true;
  }
  BarStep(current, gradient, 0);
  return false;
}

bool InIdle(const engine::Animator* animator) {
  return animator && animator->GetCurrentAnimatorStateInfo(0).IsName("Idle");
}

void HealthAndNumber(const engine::Vector3& world, float blood, float value, bool big,
                     engine::Ref<engine::GameObject>& spownText) {
  if (HpManager* hp = HpManager::_instance) hp->ShowBossHpText(blood);
  HitNumber(world, value, big, nullptr, spownText);
}

// Takes the newest entry first; null means no live one is left.
engine::Transform* Pop(std::vector<engine::Ref<engine::Transform>>& pool) {
  while (!pool.empty()) {  // an entry destroyed meanwhile is dropped
    engine::Transform* t = pool.back().get();
    pool.pop_back();
    if (t) return t;
  }
  return nullptr;
}

engine::GameObject* Spawn(const std::string& path, const char* who, const char* what) {
  engine::GameObject* tpl = path.empty() ? nullptr : engine::Resources::Load(path);
  if (!tpl) {
    engine::log::Warn(std::string(who) + ": no " + what + " template \"" + path + "\"");
    return nullptr;
  }
  return engine::Instantiate(tpl);
}

void HitNumber(const engine::Vector3& world, float value, bool big, const engine::Color* normal,
               engine::Ref<engine::GameObject>& spownText) {
  static constexpr engine::Color kBig{1, 0, 0, 1};
  DamageNumber(world, "-" + General(value), big, big ? &kBig : normal, spownText);
}

// The original material is passed in rather than read from the renderer, so a flash started during
// another still restores the right one. The renderer is tested again after the wait because it may
// be destroyed meanwhile.
engine::Routine HitFlash(engine::Ref<engine::MeshRenderer> renderer, engine::MaterialPtr hit, engine::MaterialPtr origin) {
  if (renderer && hit) renderer->SetSharedMaterial(hit);
  co_await engine::WaitSeconds(0.001f);  // the next frame
  if (renderer && origin) renderer->SetSharedMaterial(origin);
}

void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect) {
  if (!effect) return;
  if (!effect->gameObject()->activeSelf()) effect->gameObject()->SetActive(true);
  effect->Play(/*withChildren=*/false);  // the bosses' effects are single systems
}

// The action is held by value until the wait ends, so whatever it captures must still be valid
// then.
engine::Routine After(float seconds, std::function<void()> action) {
  co_await engine::WaitSeconds(seconds);
  if (action) action();
}

// Covers a share of the remaining gap: at rate 10 and 1/60 s a fill of 1 aiming at 0.4 moves to
// 0.9. The cap of 1 keeps a long frame from overshooting.
void MoveFill(engine::Image* image, float target, float rate) {
  if (!image) return;
  const float f = std::min(1.0f, rate * engine::Time::deltaTime());
  const float from = image->fillAmount();
  image->SetFillAmount(from + (target - from) * f);
}

void BarStep(engine::Image* current, engine::Image* gradient, float target) {
  MoveFill(current, target, 10.0f);
  // Half the rate makes the gradient trail behind the current fill after a hit.
  MoveFill(gradient, target, 5.0f);
}

// Seven significant digits without trailing zeros: 12.5 stays "12.5", and ten million becomes
// "1e+07".
std::string General(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// Turns a point measured from the reference screen's corner into an offset from the centre, scaled
// to the container: three quarters across a container 800 wide gives x 200. Without a usable
// rectangle the reference size stands in.
engine::Vector2 ReferencePoint(const engine::GameObject* container, const engine::Vector2& reference) {
  engine::Vector2 size{kReferenceWidth, kReferenceHeight};
  if (container)
    if (auto* rt = container->GetComponent<engine::RectTransform>()) {
      const engine::Rect r = rt->rect();
      if (r.width > 0 && r.height > 0) size = {r.width, r.height};
    }
  return {(reference.x / kReferenceWidth - 0.5f) * size.x, (reference.y / kReferenceHeight - 0.5f) * size.y};
}

void DamageNumber(const engine::Vector3& world, const std::string& text, bool big, const engine::Color* color,
                  engine::Ref<engine::GameObject>& spownText) {
  engine::Camera* camera = engine::Camera::main();
  BulletManager* pool = BulletManager::_Instance;
  if (!camera || !pool) return;
  const engine::Vector3 vp = camera->WorldToViewportPoint(world);
  engine::GameObject* number = pool->GetGameObjectInDic(pool->CubeHp);
  if (!number) return;  // the pool's first request for the key gives none
  // Looked up by name only while the caller's reference is empty, then reused for later numbers.
  if (!spownText) spownText = engine::Find(kSpownText);
  if (spownText) number->transform()->SetParent(spownText->transform(), false);
  auto* rt = number->GetComponent<engine::RectTransform>();
  if (rt) rt->SetSizeDelta(big ? engine::Vector2{1000, 1000} : engine::Vector2{150, 150});
  if (auto* label = number->GetComponentInChildren<engine::Text>()) {
    label->text = text;
    if (color) label->color = *color;
  }
  // The offsets are in reference units and are scaled with the point: big numbers shift left and
  // down, small ones right and up.
  const engine::Vector2 reference = big ? engine::Vector2{vp.x * kReferenceWidth - 200, vp.y * kReferenceHeight - 150}
                                        : engine::Vector2{vp.x * kReferenceWidth + 50, vp.y * kReferenceHeight + 70};
  if (rt) rt->SetAnchoredPosition(ReferencePoint(spownText.get(), reference));
  // Started last, once the parent, size, text and position are set.
  if (auto* effect = number->GetComponent<EffectPool>()) effect->Move();
}

}  // namespace game::bossfight
