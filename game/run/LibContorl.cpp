/*
 * Runs on each placed road segment and keeps the road going: Update notices that the player has
 * passed, sees to the successor and starts the delayed recycle. Start keeps a reference to the
 * mode's main builder, and requests through it are dropped while it is empty. isBack stays set
 * after the pass so that one placement asks only once; Hide clears it in normal and endless mode.
 * Endless mode makes its request in Hide, so there the successor comes after the five second wait.
 */
#include "game/run/LibContorl.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/instance.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "game/core/store/DataCtrl.h"
#include "game/modes/EndLessLevel.h"
#include "game/modes/SuperUIMsg.h"
#include "game/run/DynamicStage.h"
#include "game/run/InitData.h"
#include "game/run/LibsManager.h"
#include "game/run/PrefabLib.h"
#include "game/run/RewardManager.h"
#include "game/ui/UIManager.h"

namespace game {

ENGINE_REGISTER(LibContorl)

namespace {

const std::string kPlayerTag = "PlayerReal";
const std::string kDarkControlTag = "EndLessLevelControl";
const std::string kNormalBuilderObject = "GameManager";
const std::string kSuperBuilderObject = "SuperManager";

// Without a UIManager the run counts as normal; ChooseNormalBuilder then answers None, so no
// builder is asked.
LevelType RunLevelType() {
  UIManager* ui = UIManager::_instance;
  return ui ? ui->leveltype : LevelType::CommonLv;
}

bool RunIsOver() {
  UIManager* ui = UIManager::_instance;
  return ui && ui->isGameOver;
}

// The stage_type of a level's row; a level past the stage list's end counts
// as 0 (a normal level), so the last level reads no row that is not there.
int StageTypeOf(int levelNum) {
  const StageModle* row = InitData::StageRow(levelNum);
  return row ? row->stage_type : 0;
}

// The player by its tag. Every placed segment looks it up every frame; the
// answer is kept for the rest of the frame while it still holds (active,
// tagged, not destroyed), so the scene is walked about once a frame.
engine::GameObject* PlayerByTag() {
  struct Seen {
    uint64_t frame = ~uint64_t{0};
    engine::Ref<engine::GameObject> player;
  };
  Seen& seen = engine::Singleton<Seen>();
  const uint64_t frame = static_cast<uint64_t>(engine::Time::frameCount());
  // A missing player is not remembered: the kept reference is empty, so every call searches again
  // until one is found.
  if (seen.frame == frame) {
    engine::GameObject* p = seen.player.get();
    if (p && p->activeInHierarchy() && !p->isPendingDestroy() && p->CompareTag(kPlayerTag)) return p;
  }
  engine::GameObject* p = engine::FindWithTag(kPlayerTag);
  seen.frame = frame;
  seen.player = p;
  return p;
}

// A variant outside the known ones is warned once per world.
struct UnknownVariantWarned {
  bool warned = false;
};

}  // namespace

void LibContorl::Awake() {
  if (!libChildLocalPos.empty() || !libChildLocalRotation.empty()) return;  // a copy keeps the poses it carries
  // Poses are stored by child index and ResetChild matches them by the same index, so the children
  // must keep their order.
  engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    libChildLocalPos.push_back(child->localPosition());
    libChildLocalRotation.push_back(child->localRotation());
  }
}

void LibContorl::Start() {
  if (!RunIsOver())
    if (engine::GameObject* p = PlayerByTag()) player = p->transform();
  switch (RunLevelType()) {
    case LevelType::CommonLv:
      if (engine::GameObject* gm = engine::Find(kNormalBuilderObject)) CommonControl = gm->GetComponent<UIManager>();
      break;
    case LevelType::Endless:
      if (UIManager* ui = UIManager::_instance) {
        // The listener captures a reference that empties with the segment, so a late event does
        // not reach a destroyed object.
        engine::Ref<LibContorl> self(this);
        // Kept so that OnDestroy unsubscribes from the very UIManager it subscribed to, even if
        // _instance has changed by then.
        reliveOwner_ = ui;
        reliveListener_ = ui->ReliveEvent.AddListener([self] {
          if (self) self->playerRelive();
        });
      }
      if (engine::GameObject* dark = engine::FindWithTag(kDarkControlTag)) gameControl = dark->GetComponent<EndLessLevel>();
      break;
    case LevelType::SuperLevel:
      if (engine::GameObject* super = engine::Find(kSuperBuilderObject)) SuperControl = super->GetComponent<SuperUIMsg>();
      break;
  }
  if (PrefabLib* lib = GetComponent<PrefabLib>()) {
    // The measured length is the default; a DynamicStage on the first child overrides it with its
    // own Length.
    selfLength = lib->SelfLenth;
    engine::Transform* t = transform();
    if (t->childCount() > 0)
      if (auto* platform = t->GetChild(0)->gameObject()->GetComponent<DynamicStage>()) selfLength = platform->Length;
  }
}

void LibContorl::OnDestroy() {
  if (UIManager* ui = reliveOwner_.get()) ui->ReliveEvent.RemoveListener(reliveListener_);
  reliveListener_ = 0;
}

void LibContorl::Update() {
  if (RunIsOver()) return;
  engine::GameObject* p = PlayerByTag();
  player = p ? p->transform() : nullptr;
  if (!p) return;
  // With the origin at z 120 and selfLength 40, the segment is passed beyond z 160; at exactly 160
  // it is not.
  const bool passed = p->transform()->position().z > transform()->position().z + selfLength;
  if (!passed || isBack) return;
  isBack = true;
  const LevelType type = RunLevelType();
  if (type == LevelType::CommonLv) AskNormalBuilder();
  if (type == LevelType::SuperLevel) {
    AskedLog("SuperUIMsg.dynamicCreateLib");
    if (SuperControl) SuperControl->dynamicCreateLib();
    // Hide is started in super mode too, but has no branch for it, so DestroyObj alone does that
    // mode's recycling.
    StartRoutine("DestroyObj", DestroyObj());
  }
  StartRoutine("Hide", Hide());
}

NormalBuilder LibContorl::ChooseNormalBuilder() {
  UIManager* ui = UIManager::_instance;
  if (!ui) return NormalBuilder::None;
  const DataCtrl& data = DataCtrl::Instance();
  const int level = ui->LevelNum;
  const bool fewDeaths = data.PLayerDiedCount <= 2 && data.CurrentLVPLayerDiedCount <= 1;
  // A current row of type 4 is decided before the variant is looked at: a third death, or a second
  // one in this level, turns Reward into Generated.
  if (StageTypeOf(level) == 4) return fewDeaths ? NormalBuilder::Reward : NormalBuilder::Generated;
  int variant = static_cast<int>(data.EndlessListVersion);
  if (variant < -1 || variant > 2) {
    // An unknown variant would stop the road short of its goal: it streams as the default one.
    auto& warned = engine::Singleton<UnknownVariantWarned>().warned;
    if (!warned)
      engine::log::Warn("LibContorl: EndlessListVersion " + std::to_string(variant) +
                        " is not one of -1, 0, 1, 2; the road streams as for -1");
    warned = true;
    variant = -1;
  }
  // With variant 0, level 75 can still be hand-made through the next line while level 76 cannot;
  // the other variants move that border to 134.
  const int limit = variant == 0 ? 76 : 134;
  if (level < limit && fewDeaths && level < INT_MAX && StageTypeOf(level + 1) != 3) return NormalBuilder::HandMade;
  // Reached past the limit, after too many deaths, or when the next row is of type 3. Level 80 is
  // then HandMade unless isRanWanZun is set, and level 81 is Generated.
  return level % 5 == 0 && !ui->isRanWanZun ? NormalBuilder::HandMade : NormalBuilder::Generated;
}

// The log line is written before the builder is tested, so it names the choice even when that
// builder is absent and no segment follows.
void LibContorl::AskNormalBuilder() {
  switch (ChooseNormalBuilder()) {
    case NormalBuilder::HandMade:
      AskedLog("UIManager.dynamicCreateLib");
      if (CommonControl) CommonControl->dynamicCreateLib();
      break;
    case NormalBuilder::Generated:
      AskedLog("UIManager.dynamicRandomCreateLib");
      if (CommonControl) CommonControl->dynamicRandomCreateLib();
      break;
    case NormalBuilder::Reward:
      AskedLog("RewardManager.dynamicCreateLib");
      if (RewardManager* reward = RewardManager::_instance) reward->dynamicCreateLib();
      break;
    case NormalBuilder::None:
      AskedLog("nothing (no run blackboard)");
      break;
  }
}

void LibContorl::AskedLog(const char* builder) const {
  // Tested first so that the message is not put together when debug logging is off.
  if (!engine::log::Wants(engine::LogLevel::Debug)) return;
  engine::log::Debug("LibContorl: " + gameObject()->name + " passed; next segment from " + builder);
}

engine::Routine LibContorl::Hide() {
  co_await engine::WaitSeconds(kRecycleSeconds);
  // The mode is read after the wait, so the branch follows the mode at recycle time, not the one
  // at the pass.
  const LevelType type = RunLevelType();
  engine::Transform* t = transform();
  if (type == LevelType::CommonLv) {
    // Blocks still held up high (the telekinesis skill) count as placed once more.
    if (UIManager* ui = UIManager::_instance)
      for (int i = 0; i < t->childCount(); ++i) {
        // The height is local to the segment and must be read before ResetChild puts the blocks
        // back down. The count also comes before the notRecycle exit, so destroyed segments
        // contribute too.
        engine::Transform* child = t->GetChild(i);
        const engine::GameObject* go = child->gameObject();
        if ((go->CompareTag("Enemy") || go->CompareTag("CubeBarrier")) && child->localPosition().y >= kLiftedBlockHeight)
          ui->CurrentLVEnemyCount += 1;
      }
    const PrefabLib* lib = GetComponent<PrefabLib>();
    if (lib && lib->notRecycle) {
      notRecycleDestory();
      co_return;
    }
    // The pool treats an inactive copy as free, so the segment is switched off only after its
    // poses are restored and its children, some perhaps hidden during play, are active again.
    ResetChild();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(true);
    gameObject()->SetActive(false);
    isBack = false;
  } else if (type == LevelType::Endless) {
    gameObject()->SetActive(false);
    isBack = false;
    ResetChild();
    AskedLog("EndLessLevel.dynamicCreateLib");
    if (gameControl) {
      // The segment is handed back before the next one is requested, so the builder has its copy
      // again when it chooses.
      gameControl->RebackLib(gameObject());
      gameControl->dynamicCreateLib();
    }
  }
}

engine::Routine LibContorl::DestroyObj() {
  co_await engine::WaitSeconds(kRecycleSeconds);
  // If the mode has changed during the wait, the segment is left as it is.
  if (RunLevelType() != LevelType::SuperLevel) co_return;
  if (SuperControl) SuperControl->SuperRebackLib(gameObject());
  gameObject()->SetActive(false);
  ResetChild();
}

void LibContorl::ResetChild() {
  engine::Transform* t = transform();
  const int count = t->childCount();
  // Every child's body is stopped, including those without a recorded pose; otherwise a reused
  // segment would start with blocks still drifting.
  for (int i = 0; i < count; ++i)
    if (auto* body = t->GetChild(i)->gameObject()->GetComponent<engine::Rigidbody>()) {
      body->SetVelocity({0, 0, 0});
      body->SetAngularVelocity({0, 0, 0});
    }
  // The shortest list sets the bound: with 6 children and 4 recorded poses the first 4 are
  // restored and the last 2 stay where they are.
  const int recorded = static_cast<int>(std::min(libChildLocalPos.size(), libChildLocalRotation.size()));
  for (int i = 0; i < count && i < recorded; ++i) {
    engine::Transform* child = t->GetChild(i);
    child->SetLocalPosition(libChildLocalPos[static_cast<size_t>(i)]);
    child->SetLocalRotation(libChildLocalRotation[static_cast<size_t>(i)]);
  }
}

void LibContorl::playerRelive() {
  // Searches the scene directly instead of using the per-frame answer, and keeps the old player
  // when none is found.
  if (engine::GameObject* p = engine::FindWithTag(kPlayerTag)) player = p->transform();
}

void LibContorl::notRecycleDestory() { DestroyListed(gameObject()); }

bool LibContorl::DestroyListed(engine::GameObject* lib) {
  LibsManager* pool = LibsManager::_instance;
  if (!pool || !lib) return false;
  // The segment's own id is not known here, so each listed id is tried as a pool key until one
  // list contains this object.
  for (int id : kDestroyList)
    if (pool->Delete(LibsManager::Key(id), lib)) return true;
  return false;
}

}  // namespace game
