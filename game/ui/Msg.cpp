/*
 * ShowMsg prepares the text and hands over to the animator, while ScaleIn and ScaleOut do the
 * visible scaling by tween.
 */
#include "game/ui/Msg.h"

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/transform.h"

namespace game {

engine::Instance<Msg> Msg::msgInstance;

ENGINE_REGISTER(Msg)

void Msg::Start() { transform()->SetLocalScale({0, 0, 0}); }

void Msg::ShowMsg(const std::string& msg, bool isDelay) {
  // Killed before the reset, or a scale tween still running would overwrite the zero.
  engine::Tween::Kill(transform());
  transform()->SetLocalScale({0, 0, 0});
  if (engine::Text* label = msgText.get()) label->text = msg;
  engine::log::Info("Msg: " + msg);
  auto* anim = GetComponent<engine::Animator>();
  // Without an animator the text is set and logged, but the scale stays at zero.
  if (!anim) return;
  anim->SetEnabled(true);
  if (isDelay) {
    anim->SetTrigger("AnimTrigger1");
  } else {
    anim->SetTrigger("AnimTrigger");
    anim->SetInteger("AnimState", 0);
  }
}

void Msg::ScaleIn() {
  engine::Tween::Kill(transform());
  // OutBack overshoots full size briefly before settling.
  engine::Tween::Scale(transform(), 1.0f, kScaleSeconds).Ease(engine::Ease::OutBack);
}

void Msg::ScaleOut() {
  engine::Tween::Kill(transform());
  engine::Tween::Scale(transform(), 0.0f, kScaleSeconds);
}

}  // namespace game
