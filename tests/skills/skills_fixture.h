#pragma once
// The skills' tests: the real game launched from scene 0 on a stored level
// (the run controller's fixture), the run started through the menu's start
// button; the bar is charged through the charge contract or set outright,
// and the finger lifted as a player lifts it.
#include <string>

#include "engine/audio.h"
#include "engine/objects.h"
#include "engine/transform.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/Test.h"
#include "game/player/CarMove.h"
#include "game/weapons/PlayerSkill.h"
#include "tests/runctl/runctl_fixture.h"

namespace skills_test {

using runctl_test::Stored;
using runctl_test::operator+;
using runctl_test::Selection;

class SkillRun : public runctl_test::Launch {
 public:
  // A run of level `level` with the character of `secondId`.
  explicit SkillRun(int level = 3, int secondId = 2, const Stored& stored = {})
      : Launch(Selection(secondId) + Stored{{"LevelNum_Key", level}, {"currentLevel", level}} + stored) {
    started = ok && TapStart("Play") && game->RunUntil([] { return game::UIManager::_instance->CanPLay; }, 3);
    Frames(2);
  }

  // The finish out of reach and the player invincible, so that a long skill
  // is cut short by neither a win nor a death.
  void FarFinish() {
    if (engine::GameObject* end = engine::Find("End(Clone)")) end->transform()->SetPosition({0, 0, 1e5f});
    car()->state = game::CarState::TestInvincible;
  }
  // The selected character's skill time (the kinds' durations follow it every frame).
  void SkillTime(float seconds) {
    game::DataCtrl& d = data();
    d.CharacterLists[static_cast<size_t>(d.SelectedCharacter)].powertime = seconds;
  }

  game::PlayerSkill* skill() const { return gm()->playerskill.get(); }
  game::CarMove* car() const { return game::CarMove::_instance; }
  game::Test* tuning() const { return game::Test::_instance; }
  float fill() const { return board()->Skill_bar ? board()->Skill_bar->fillAmount() : -1; }

  // Charges until the bar shows full.
  void Charge() {
    for (int i = 0; i < 1000 && fill() < 1; ++i) skill()->AddEnergy();
  }
  // The finger down for a frame and lifted on the next.
  void Lift() {
    testsupport::Finger f(*game);
    f.Down({540, 600});
    Frames(1);
    f.Up();
    Frames(1);
  }
  void ChargeAndRelease() {
    Charge();
    Frames(1);
    Lift();
  }
  // Plays of sound effect `type` recorded so far.
  static int SfxPlays(game::AudioSFXType type) {
    game::AudioCtrl* audio = game::AudioCtrl::Instance;
    const size_t i = static_cast<size_t>(type);
    if (!audio || i >= audio->audioSFXSources.size() || !audio->audioSFXSources[i]) return -1;
    const std::string& clip = audio->audioSFXSources[i]->clip;
    int n = 0;
    for (const engine::AudioEvent& e : engine::Audio::events())
      if ((e.kind == engine::AudioEvent::Play || e.kind == engine::AudioEvent::OneShot) && e.clip == clip) ++n;
    return n;
  }
  engine::GameObject* Banner() const {
    engine::Transform* parent = board()->SkillPropParent.get();
    return parent && parent->childCount() > 0 ? parent->GetChild(parent->childCount() - 1)->gameObject() : nullptr;
  }

  bool started = false;
};

}  // namespace skills_test
