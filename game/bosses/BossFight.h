#pragma once
// What the boss fights share: the player's rig looked up by name, a boss
// table's row at a defeat counter, the starting health after deaths at the
// boss, the weighted behaviour draw, the health bar's fill steps, the
// general number format of the health texts, and the floating damage
// numbers placed on the 750 x 1334 reference canvas that the bosses' formulas
// use (mapped onto the real container "Canvas/AllUIspecial/SpownText").
#include <functional>
#include <string>
#include <vector>

#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/ui_widgets.h"
#include "game/core/store/StoredIndex.h"

namespace engine {
class Animator;
class Transform;
struct Collision;
}

namespace game::bossfight {

inline const std::string kPlayerRig = "PLayerNow(Clone)";
inline const std::string kSpownText = "Canvas/AllUIspecial/SpownText";
inline const std::string kBulletTag = "Bullet";
inline const std::string kBossTag = "BossTank";

// A boss level's arena (a segment of the arena kind placed on a stage row of
// type 4, not on a give-up road) switches its boss trigger "BossOrigin" on;
// any other segment, and the arenas of other levels, keep theirs off.
void OpenBossArena(engine::GameObject* segment);
inline const std::string kBossTrigger = "BossOrigin";

// The active player rig "PLayerNow(Clone)", or null.
engine::Transform* FindPlayer();

// `v` scaled to length 1; a vector shorter than 1e-5 gives zero.
engine::Vector3 Normalized(const engine::Vector3& v);

// The row of a boss table at a defeat counter. A counter past the table's
// last row reads the last row, a negative one the first; both log. Null
// (logged) for an empty table.
template <class T>
const T* Row(const std::vector<T>& rows, int counter, const char* what) {
  const int fallback = counter < 0 ? 0 : static_cast<int>(rows.size()) - 1;
  return StoredIndex::Row(rows, counter, fallback, what);
}

// A boss's health at the start of its fight: `sumHP`, or 30 % of it
// (truncated) while the player has died at this boss since its last defeat.
float StartBlood(int sumHP);

// The weighted draw list: for each weight i, weight x 100 (single precision,
// truncated toward zero) copies of i, in order. `out` keeps its storage.
void BuildDrawList(const std::vector<float>& weights, size_t count, std::vector<int>& out);
// A uniform pick from the list. An empty list draws the pause (0) and logs
// once per boss (`warned`), naming `who`.
int Draw(const std::vector<int>& list, const char* who, bool& warned);
// A fresh direction part: a uniform 0 or 1, 0 giving 1 and 1 giving -1.
int DrawSign();

// The bounds of a boss's direction draw on its local x and z.
struct Box {
  float left, right, back, forward;
};
// (H, V) by the row of a local position, for a = 0, 1, 2; the rows in the
// order they are tested: left and back, left and forward, left, right and
// back, right and forward, right, back, forward.
using DirectionRows = int[8][3][2];
// A drawn direction: a uniform a from 0 to 2 first, then the first row the
// position `p` is in (x < left, x > right, z > back, z < forward); in none,
// H and V each a fresh sign.
void DrawDirection(const engine::Vector3& p, const Box& box, const DirectionRows& rows, int& H, int& V);

// The boss bar's images from HpManager's BossHpImage (root, child 0, its child 0).
void TakeBossBar(engine::Ref<engine::Image>& bg, engine::Ref<engine::Image>& current,
                 engine::Ref<engine::Image>& gradient);
// The boss root kept `distance` ahead of the player on z.
void KeepDistance(engine::Transform* root, const engine::Transform* player, float distance);
// One frame of a ground boss's following: with its player known, the root
// kept ahead (while isKeepDistance) and a drawn move started; without, the
// rig looked up (found: isDie cleared, else set).
template <class Boss>
void FollowPlayer(Boss& b, engine::Transform* root) {
  if (b.Player) {
    if (b.isKeepDistance) KeepDistance(root, b.Player.get(), b.cantAttackDistance);
    if (b.rangMove) {
      b.DoMove();
      b.rangMove = false;
    }
  } else if (engine::Transform* found = FindPlayer()) {
    b.Player = found;
    b.isDie = false;
  } else {
    b.isDie = true;
  }
}
// Whether the frame's number is a multiple of `interval` (at least 1).
bool EveryNthFrame(int interval);
// A contact with a player projectile (tag "Bullet").
bool IsBulletContact(const engine::Collision& c);
// The damage of a player bullet on a boss now (`fallback` without a run controller).
float BulletDamageNow(float fallback);
// The boss bar's step: toward the health ratio while the boss has health
// (true); toward 0 without (false: the caller's death follows).
bool BossBarStep(engine::Image* current, engine::Image* gradient, float blood, float full);
// The animator plays "Idle" on its layer 0 (where a hit reaction may start).
bool InIdle(const engine::Animator* animator);
// A hit's health text (the boss's health, shown as it is) and its number.
void HealthAndNumber(const engine::Vector3& world, float blood, float value, bool big,
                     engine::Ref<engine::GameObject>& spownText);
// The last live entry of a pool (a stack), taken off it; null when none is left.
engine::Transform* Pop(std::vector<engine::Ref<engine::Transform>>& pool);
// A copy of a template, or null (logged, naming `who` and `what`).
engine::GameObject* Spawn(const std::string& path, const char* who, const char* what);
// The damage number "-value" of a hit: big ones red, normal ones `normal`
// (null: the pooled text's colour).
void HitNumber(const engine::Vector3& world, float value, bool big, const engine::Color* normal,
               engine::Ref<engine::GameObject>& spownText);
// The hit flash: `hit` on the renderer, the next frame `origin` again.
engine::Routine HitFlash(engine::Ref<engine::MeshRenderer> renderer, engine::MaterialPtr hit, engine::MaterialPtr origin);
// Plays an effect, its object shown first.
void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect);
// Runs `action` after `seconds` of game time.
engine::Routine After(float seconds, std::function<void()> action);

// Moves an image's fill toward `target` by min(1, rate x frame time) of the
// gap (nothing for an unbound image; the image keeps fills within 0..1).
void MoveFill(engine::Image* image, float target, float rate);
// The bar's two fills toward `target`: the current one at 10, the trailing one at 5.
void BarStep(engine::Image* current, engine::Image* gradient, float target);

// `v` in the general number format: up to seven significant digits, no
// group separators, a whole value without a decimal point.
std::string General(float v);

// A floating number from the template pool ("CubeHp") at the screen point
// of `world`: big (1000 x 1000, placed at viewport x 750 - 200, y 1334 - 150)
// or normal (150 x 150, at x 750 + 50, y 1334 + 70) on the reference canvas;
// `color` null keeps the pooled text's colour. Nothing when the pool or the
// main camera gives none. `spownText` is the container (found by path when unset).
void DamageNumber(const engine::Vector3& world, const std::string& text, bool big, const engine::Color* color,
                  engine::Ref<engine::GameObject>& spownText);
// A point of the 750 x 1334 reference canvas as an anchored position of a
// centre-anchored child of `container` (which spans the screen).
engine::Vector2 ReferencePoint(const engine::GameObject* container, const engine::Vector2& reference);

constexpr float kRetryBloodFactor = 0.3f;
constexpr float kReferenceWidth = 750;
constexpr float kReferenceHeight = 1334;

}  // namespace game::bossfight
