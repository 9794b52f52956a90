#pragma once
// The boss fights' tests: the player's fixture (the real game scene on a
// fresh world, a run started on a long road) with a boss brought in by the
// player's own BossCome, and player bullets that hit the boss through the
// physics contacts: objects tagged "Bullet" with a body and a collider, put
// against the boss's box, each taken away again once it has touched it.
// Unless a case wants them, the player's own shots are held (firing paused)
// so that a case counts its hits.
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "game/bosses/BossMonkey.h"
#include "game/bosses/BossPig.h"
#include "game/bosses/BossTank.h"
#include "game/bosses/HpManager.h"
#include "game/core/store/DataCtrl.h"
#include "tests/player/player_fixture.h"
#include "tests/runctl/runctl_fixture.h"

namespace boss_test {

using player_test::kFrame;
// The launch from scene 0 (and its log-line counter, Launch::LogLines).
using runctl_test::Launch;

// `n` player bullets (bodies tagged "Bullet" on the layer "Bullet") put inside
// the box of the boss object `target`: they touch it at the next physics step.
inline std::vector<engine::Ref<engine::GameObject>> BulletsAgainst(engine::GameObject* target, int n = 1) {
  std::vector<engine::Ref<engine::GameObject>> shots;
  const engine::Vector3 at = target->transform()->position() + engine::Vector3{0, 2, 0};
  for (int i = 0; i < n; ++i) {
    engine::GameObject* shot = engine::CreateGameObject("TestBullet");
    shot->tag = "Bullet";
    shot->layer = engine::LayerMask::NameToLayer("Bullet");
    shot->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    shot->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    shot->transform()->SetPosition(at + engine::Vector3{0.1f * static_cast<float>(i), 0, 0});
    shots.emplace_back(shot);
  }
  return shots;
}
inline void TakeAway(std::vector<engine::Ref<engine::GameObject>>& shots) {
  for (auto& s : shots)
    if (s) engine::Destroy(s.get());
  shots.clear();
}

class Fight : public player_test::PlayerRun {
 public:
  // A run on level `level` with boss number `boss` stored; `prefs` sets more stored values.
  explicit Fight(int boss, int level = 10, const std::function<void()>& prefs = {})
      : PlayerRun([boss, prefs] {
          engine::Prefs::SetInt("BossTypeNum", boss);
          if (prefs) prefs();
        }) {
    if (!ok) return;
    Frames(150);  // the menu's time: the template pool has warmed its keys
    Start(level);
    Frames(2);
  }

  // The boss comes (as the warning banner's event brings it), and its set-up runs.
  void Come(bool holdShots = true) {
    player()->BossCome();
    holdShots_ = holdShots;
    Frames(2);
    Hold();
  }
  void Hold() {
    if (holdShots_) board()->isFireBullet = true;
  }
  // Frames with the player's shots held.
  void Step(int n) {
    for (int i = 0; i < n; ++i) {
      Hold();
      game->Step();
    }
  }
  void StepSeconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  bool StepUntil(const std::function<bool()>& pred, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (pred()) return true;
      Step(1);
    }
    return pred();
  }

  engine::GameObject* BossRoot() const { return run()->BossTarget.get(); }
  game::BossTank* tank() const {
    engine::GameObject* root = BossRoot();
    return root ? root->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<game::BossTank>() : nullptr;
  }
  game::BossPig* pig() const {
    engine::GameObject* root = BossRoot();
    return root ? root->transform()->GetChild(0)->gameObject()->GetComponent<game::BossPig>() : nullptr;
  }
  game::BossMonkey* monkey() const {
    engine::GameObject* root = BossRoot();
    return root ? root->transform()->GetChild(0)->gameObject()->GetComponent<game::BossMonkey>() : nullptr;
  }
  game::HpManager* hp() const { return game::HpManager::_instance; }
  game::DataCtrl& data() const { return game::DataCtrl::Instance(); }

  // `n` player bullets hit the boss object `target` in this frame (each put
  // inside its box, touching it at the next physics step); steps until they
  // have all touched it, then takes them away. Returns how many touched.
  int Hit(engine::GameObject* target, int n = 1) {
    auto shots = BulletsAgainst(target, n);
    Step(2);  // one fixed step comes within two frames
    TakeAway(shots);
    Step(1);
    return n;
  }

 private:
  bool holdShots_ = true;
};

}  // namespace boss_test
