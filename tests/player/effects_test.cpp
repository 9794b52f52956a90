// The timed effects of the super mode's props, picked up through the real
// physics: each effect's values when it starts and when it ends (the values
// it changed come back), their icons and banners, and how they overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/ui_widgets.h"
#include "game/modes/SuperUIMsg.h"
#include "game/weapons/WingWanManager.h"
#include "tests/player/player_fixture.h"

namespace {

using game::CarState;
using player_test::PlayerRun;

// A started run with the super mode's display: five icons (child 1 the fill)
// and the prop banner.
struct PropRun : PlayerRun {
  // Does nothing when the base could not load the scene, because Start and the canvas lookup need
  // it. super then stays null, so a test must assert ok before it touches the display.
  PropRun() {
    if (!ok) return;
    Start();
    Frames(2);
    engine::GameObject* display = engine::CreateGameObject("SuperManager");
    super = display->AddComponent<game::SuperUIMsg>();
    // The points for one prop: five pickups bring the score to 50 in the first test.
    super->PropNum = 10;
    super->PropHintPrefabs = "Prefabs/Run/Props/PropHint";
    super->SpecialUIHintParent = engine::Find("Canvas")->transform();
    super->PropBG = {"bg0", "bg1", "bg2"};
    // The name lists and the icons below share one index: 0 sprint, 1 enlarged shots, 2 shrink, 3
    // invincibility, 4 fire bomb. The three backgrounds are shared out among the five, so PropBG
    // does not follow that index.
    super->PropNameImg = {"name0", "name1", "name2", "name3", "name4"};
    super->EnglishPropNameImg = {"en0", "en1", "en2", "en3", "en4"};
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* icon = engine::CreateGameObject("Icon" + std::to_string(i));
      icon->transform()->SetParent(engine::Find("Canvas")->transform());
      for (int k = 0; k < 2; ++k) {
        engine::GameObject* part = engine::CreateGameObject("Part");
        part->transform()->SetParent(icon->transform());
        part->AddComponent<engine::Image>();
      }
      // Hidden from the start, so a shown icon proves that a pickup turned it on.
      icon->SetActive(false);
      super->AllSpcialImg.push_back(icon);
    }
  }
  // Picks up the prop of `tag` just ahead.
  void Pick(const std::string& tag) {
    // The player runs into the prop during the next eight frames, about 0.13 s. The exact frame of
    // the pickup is not known, so time checks after a Pick must allow for up to that much.
    Ahead("Prefabs/Run/Props/" + tag, 1.5f, 0);
    Frames(8);
  }
  float Fill(int icon) const {
    return super->AllSpcialImg[static_cast<size_t>(icon)]->transform()->GetChild(1)->gameObject()
        ->GetComponent<engine::Image>()->fillAmount();
  }
  bool IconShown(int icon) const { return super->AllSpcialImg[static_cast<size_t>(icon)]->activeSelf(); }
  // The widths come in child order, so two calls can be compared index by index as long as no
  // trail is added or removed between them.
  std::vector<float> TrailWidths() const {
    std::vector<float> out;
    engine::Transform* trails = body()->GetChild(1);
    for (int i = 0; i < trails->childCount(); ++i)
      out.push_back(trails->GetChild(i)->GetChild(0)->gameObject()->GetComponent<engine::TrailRenderer>()->widthMultiplier);
    return out;
  }
  game::SuperUIMsg* super = nullptr;
};

TEST(Props, EachPropCountsScoresShowsItsBannerAndIconAndGoes) {
  PropRun r;
  ASSERT_TRUE(r.ok);
  const char* const tags[] = {"SprintProp", "Bulltlargen", "ShrinkProp", "InvincibleProp", "FireBombProp"};
  const char* const names[] = {"name0", "name1", "name2", "name3", "name4"};
  const char* const backgrounds[] = {"bg0", "bg1", "bg0", "bg2", "bg1"};
  // The sprint last: the player's box is off for most of it, and nothing is met meanwhile.
  for (int i : {1, 2, 3, 4, 0}) {
    SCOPED_TRACE(tags[i]);
    // Counted before the pickup, because the banner is appended as the canvas's last child: with 7
    // children before, it is found at index 7. The five icons hang under the canvas too and are
    // already in this count.
    const int banners = engine::Find("Canvas")->transform()->childCount();
    r.Pick(tags[i]);
    // With the order 1, 2, 3, 4, 0, prop i is the i-th one picked up, and the sprint, index 0, is
    // the fifth.
    EXPECT_EQ(r.super->PropCount, i == 0 ? 5 : i);
    EXPECT_FLOAT_EQ(r.super->Score, 10.0f * static_cast<float>(i == 0 ? 5 : i));
    EXPECT_TRUE(r.IconShown(i));
    EXPECT_LT(r.Fill(i), 1);
    ASSERT_EQ(engine::Find("Canvas")->transform()->childCount(), banners + 1) << "one banner";
    engine::Transform* banner = engine::Find("Canvas")->transform()->GetChild(banners);
    EXPECT_EQ(banner->gameObject()->GetComponent<engine::Image>()->sprite.name, backgrounds[i]);
    EXPECT_EQ(banner->GetChild(0)->gameObject()->GetComponent<engine::Image>()->sprite.name, names[i])
        << "the Chinese name";
  }
}

TEST(Props, AnIconCountsDownInTenthsAndHidesAfterItsTime) {
  PropRun r;
  ASSERT_TRUE(r.ok);
  // Set before the pickup, which starts the countdown with it. Steps of 0.1 s out of 2 s move the
  // fill by 0.05, and the tolerance of 0.051 below allows one such step either way.
  r.player()->BulletlargenTime = 2;
  r.Pick("Bulltlargen");
  EXPECT_NEAR(r.Fill(1), 1.9f / 2, 0.051f) << "the first step shows at once";
  r.Seconds(1);
  // Ten more steps of 0.05 take the fill from 0.95 to 0.45.
  EXPECT_NEAR(r.Fill(1), 0.45f, 0.051f);
  r.Seconds(1.1f);
  EXPECT_FALSE(r.IconShown(1));
  EXPECT_EQ(r.player()->BulletTimeCor.id(), 0u) << "its handle is cleared at its end";
}

TEST(Props, TheSprintRunsFastInvincibleThenSlowsAndPutsBackWhatItChanged) {
  PropRun r;
  ASSERT_TRUE(r.ok);
  game::CarMove* p = r.player();
  // Both speeds are read before the pickup, so the checks compare with what the sprint found and
  // hold for other tuning values.
  const float speed = r.tuning()->PLayerMoveSpeed, shots = r.tuning()->BulletSpeed;
  r.Pick("SprintProp");
  EXPECT_EQ(p->state, CarState::SprintInvincible);
  EXPECT_FLOAT_EQ(r.tuning()->PLayerMoveSpeed, p->SprintCarMoveSpeed);
  // The shots gain exactly what the player gains, which keeps their speed relative to the player.
  // For example, a run speed of 20 raised to 50 would take shots of 60 to 90.
  EXPECT_FLOAT_EQ(r.tuning()->BulletSpeed, shots + p->SprintCarMoveSpeed - speed);
  EXPECT_FALSE(p->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(p->SprintEffect->activeSelf());
  EXPECT_TRUE(p->isSprintInvin_1);
  const double picked = engine::Time::timeAsDouble();  // within the last 8 frames
  r.Pick("InvincibleProp");
  EXPECT_EQ(r.super->PropCount, 1) << "nothing is met while the box is off";
  ASSERT_TRUE(r.game->RunUntil([&] { return r.tuning()->PLayerMoveSpeed < p->SprintCarMoveSpeed; }, 5));
  // The clock was read up to 8 frames, 0.133 s, after the real pickup, which is why the tolerance
  // is 0.15.
  EXPECT_NEAR(engine::Time::timeAsDouble() - picked, 4, 0.15) << "4 s at the sprint's speed, then the slow-down";
  r.Seconds(0.1f);
  EXPECT_GT(r.tuning()->PLayerMoveSpeed, speed);
  EXPECT_FLOAT_EQ(r.tuning()->BulletSpeed, shots) << "the shots' speed before the sprint, not a fixed number";
  EXPECT_TRUE(p->GetComponent<engine::BoxCollider>()->enabled());
  // Together with the 0.1 s above this is 1.05 s of slow-down, enough for the speed to arrive back
  // at its old value while the invincibility still runs.
  r.Seconds(0.95f);
  EXPECT_NEAR(r.tuning()->PLayerMoveSpeed, speed, 1e-3f) << "back to the run speed it found";
  EXPECT_EQ(p->state, CarState::SprintInvincible);
  r.Seconds(1);
  EXPECT_EQ(p->state, CarState::Run) << "the invincibility outlasts the sprint by its extra time";
  EXPECT_FALSE(p->isSprintInvin_1);
  EXPECT_FALSE(p->SprintEffect->activeSelf());

  // A sprint picked up in an earlier sprint's slow-down adds its bonus once.
  r.Pick("SprintProp");
  // 4.2 s plus the pickup's own frames lands between 4.2 and 4.33 s, inside the slow-down, where
  // the box is on again and a second sprint can be met.
  r.Seconds(4.2f);
  const float slowing = r.tuning()->PLayerMoveSpeed;
  r.Pick("SprintProp");
  EXPECT_FLOAT_EQ(r.tuning()->BulletSpeed, shots + p->SprintCarMoveSpeed - speed);
  EXPECT_FLOAT_EQ(p->LastCarMoveSpeed, speed) << "it returns to the run speed, not to the slow-down's";
  // Guards the test itself: had the speed already been back to normal, the second sprint would not
  // have started inside a slow-down and the checks above would prove nothing.
  EXPECT_GT(slowing, speed);
  r.Seconds(7);
  EXPECT_NEAR(r.tuning()->PLayerMoveSpeed, speed, 1e-3f);
  EXPECT_FLOAT_EQ(r.tuning()->BulletSpeed, shots);
}

TEST(Props, AnInvincibilityPropOutlastingASprintKeepsTheStateAndViceVersa) {
  PropRun r;
  ASSERT_TRUE(r.ok);
  game::CarMove* p = r.player();
  // Long enough to outlast a whole sprint picked up right after it. The two effects share one
  // state field, so whichever ends first must leave it to the other.
  p->PLayerInvincibleTime = 9;
  r.Pick("InvincibleProp");
  EXPECT_EQ(p->state, CarState::Invincible);
  EXPECT_TRUE(p->ShieldEffect->activeSelf());
  r.Pick("SprintProp");
  EXPECT_EQ(p->state, CarState::SprintInvincible);
  r.Seconds(6.2f);  // the sprint's invincibility ends while the prop's runs: the state stays
  EXPECT_EQ(p->state, CarState::SprintInvincible);
  EXPECT_TRUE(p->ShieldEffect->activeSelf());
  // The pickups and both waits add up to more than 9.2 s since the shield's start, just past its 9
  // s.
  r.Seconds(3);
  EXPECT_EQ(p->state, CarState::Run);
  EXPECT_FALSE(p->ShieldEffect->activeSelf());

  // The other way round: the prop ends during a sprint and only hides the shield.
  p->PLayerInvincibleTime = 1;
  r.Pick("SprintProp");
  r.Seconds(4.3f);  // in the slow-down the box meets props again
  r.Pick("InvincibleProp");
  EXPECT_EQ(p->state, CarState::Invincible);
  // The shield's 1 s is over, while the sprint is about 5.6 s old and still holds its
  // invincibility. The 0.6 s below bring it past 6.1 s, when that has ended as well.
  r.Seconds(1.1f);
  EXPECT_EQ(p->state, CarState::Invincible) << "a sprint still runs: the state is left";
  EXPECT_FALSE(p->ShieldEffect->activeSelf());
  r.Seconds(0.6f);
  EXPECT_EQ(p->state, CarState::Run) << "the sprint's end gives the normal state";
}

TEST(Props, TheShrinkHalvesThePlayerAndItsTrailsOnceAndGivesBackItsSize) {
  PropRun r;
  ASSERT_TRUE(r.ok);
  game::CarMove* p = r.player();
  const engine::Vector3 scale = r.body()->localScale();
  const std::vector<float> widths = r.TrailWidths();
  // Without any trail the width loop would pass without checking a thing.
  ASSERT_FALSE(widths.empty());
  r.Pick("ShrinkProp");
  EXPECT_EQ(r.body()->localScale(), scale / p->PLayerShrinkMultiple);
  for (size_t i = 0; i < widths.size(); ++i) EXPECT_FLOAT_EQ(r.TrailWidths()[i], widths[i] / p->PLayerShrinkMultiple);
  r.Seconds(2);
  r.Pick("ShrinkProp");  // a second shrink: still one step small
  EXPECT_EQ(r.body()->localScale(), scale / p->PLayerShrinkMultiple);
  // More than the full time has passed since the first shrink but not since the second, so still
  // being small shows that the second pickup restarted the timer. The 0.5 s after it cross the new
  // end.
  r.Seconds(p->PLayerShrinkMultipleTime - 0.3f);
  EXPECT_EQ(r.body()->localScale(), scale / p->PLayerShrinkMultiple);
  r.Seconds(0.5f);
  EXPECT_EQ(r.body()->localScale(), scale) << "the size it had";
  EXPECT_EQ(r.TrailWidths(), widths);
}

TEST(Props, EnlargedShotsAndFireBombsLastTheirTimes) {
  PropRun r;
  ASSERT_TRUE(r.ok);
  game::CarMove* p = r.player();
  r.Pick("Bulltlargen");
  r.Pick("FireBombProp");
  EXPECT_TRUE(p->BulletisBig);
  EXPECT_TRUE(p->isBoomBullet);
  // At most 286 frames, 4.77 s, since the first pickup, so both effects must still be on. The next
  // 0.6 s bring the later one to at least 5.1 s, so a duration of 5 s fits both bounds.
  r.Seconds(4.5f);
  EXPECT_TRUE(p->BulletisBig);
  EXPECT_TRUE(p->isBoomBullet);
  r.Seconds(0.6f);
  EXPECT_FALSE(p->BulletisBig);
  EXPECT_FALSE(p->isBoomBullet) << "normal shots again";
}

TEST(Effects, TheCancelsOfOtherInvinciblePhases) {
  PropRun r;
  ASSERT_TRUE(r.ok);
  game::CarMove* p = r.player();
  // CloseInv takes no argument, so the manager and its object must exist before the call for it to
  // hide anything.
  auto* wing = engine::CreateGameObject("WingWanManager")->AddComponent<game::WingWanManager>();
  wing->WingManHudun = engine::CreateGameObject("Hudun");
  p->CloseInv();
  EXPECT_FALSE(wing->WingManHudun->activeSelf());
  // The jump stage's invincibility ends early.
  r.Ahead("Prefabs/Run/Triggers/JumpStage", 3);
  ASSERT_TRUE(r.game->RunUntil([&] { return p->state == CarState::Invincible; }, 2));
  r.Seconds(1.1f);
  // Set by hand so that the check below shows the cancel clearing it.
  p->NoCanRelease = true;
  p->CloseJumpStageInv();
  EXPECT_FALSE(p->NoCanRelease);
  EXPECT_FALSE(r.body()->GetChild(3)->gameObject()->activeSelf());
  r.Seconds(2.5f);
  EXPECT_EQ(p->state, CarState::Invincible) << "the stopped timer sets no state: the phase that cancelled it does";
}

}  // namespace
