/*
 * Puts a signed coin amount on a text label, resets it to its start look, then starts two tweens
 * of kSeconds, one for height and one for colour. Without a label nothing happens.
 */
#include "game/meta/CoinAddScirpt.h"

#include "engine/ease.h"
#include "engine/registry.h"
#include "engine/ui_rect.h"
#include "engine/ui_tween.h"
#include "game/merge/MergeUtils.h"

namespace game {

engine::Instance<CoinAddScirpt> CoinAddScirpt::Instance;

ENGINE_REGISTER(CoinAddScirpt)

void CoinAddScirpt::Show(const mpz_class& n) {
  engine::Text* label = AddShowText.get();
  if (!label) return;
  label->text = (n < 0 ? "" : "+") + MergeUtils::ConvertBigIntToString(n);
  label->color = defaultColor;
  auto* rt = label->gameObject()->GetComponent<engine::RectTransform>();
  if (rt) {
    rt->SetAnchoredPosition(startPos);
    // Only endPos.y is used: by default the label goes from (78, -110) to (78, -65).
    engine::UITween::AnchorPos(rt, engine::Vector2(startPos.x, endPos.y), kSeconds);
  }
  engine::UITween::ToColor(label, endColor, kSeconds).Ease(engine::Ease::InCirc);
}

}  // namespace game
