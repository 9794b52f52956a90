/*
 * Opens a gold box once its hit points are gone and drops an item from it. ShowOBJ waits and then
 * takes the item from a fixed sequence, whose position is kept in DataCtrl and in storage, so the
 * next box carries on from there; the two random methods draw by weight instead. Both ways end in
 * Drop, which creates the item at the box and lets move set its count and schedule the hiding of
 * the box. Booking goes by the item's tag, either inside Drop or, for a draw, afterwards in Draw.
 */
#include "game/run/GoldBox.h"

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/run/GameManager.h"
#include "game/run/InitData.h"
#include "game/run/ObjMove.h"
#include "game/ui/OpenNewUserContent.h"
#include "game/ui/UIManager.h"

namespace game {

ENGINE_REGISTER(GoldBox)

namespace {

// How a dropped item is booked and named for analytics, by its tag.
struct Booking {
  const char* tag;
  void (*book)();
  const char* itemType;
};

// The order matters: DrawBooking picks entries by position, so a new entry belongs at the end
// unless those indices change too.
const Booking kBookings[] = {
    {"BoxJinBi", &ObjMove::JinBiEvent, "获得金币券"},
    {"BoxZuanShi", &ObjMove::ZuanShiEvent, "获得钻石券"},
    {"BoxShiYong", &ObjMove::ShiYongEvent, "获得试用券"},
    {"BoxHeiYe", &ObjMove::HeiYeEvent, "获得黑夜模式券"},
    {"BoxChaoJi", &ObjMove::ChaoJiEvent, "获得超级模式券"},
    {"TenMustipleTicket", &ObjMove::TenMultipleEvent, "获得十倍倍数券"},
};

const Booking* BookingOf(const engine::GameObject* item) {
  for (const Booking& b : kBookings)
    if (item->CompareTag(b.tag)) return &b;
  return nullptr;
}

// What each weighted draw's outcome (box-table row) books, when the drawn
// item carries the tag.
const Booking* DrawBooking(int row) {
  // Table rows and booking positions differ: row 3 books entry 5, the ten-fold ticket, and row 4
  // books entry 2. Row 2 is not among the drawn rows and books nothing.
  switch (row) {
    case 0: return &kBookings[0];
    case 1: return &kBookings[1];
    case 3: return &kBookings[5];
    case 4: return &kBookings[2];
    case 5: return &kBookings[3];
    default: return nullptr;
  }
}

int RunLevelNum() {
  const UIManager* ui = UIManager::_instance;
  return ui ? ui->LevelNum : 1;
}

// The copy in memory and the stored one are written together, so the walk resumes at the same row
// after a restart.
void StoreIndex(DataCtrl& data, int i) {
  data.HypocrisyBoxNum = i;
  data.WriteUserLocalIntData(DataObject::HypocrisyBoxNum, i);
}

}  // namespace

void GoldBox::BoxBoom() {
  if (BoxHp > 0) return;
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetInteger("AnimState", 1);
}

engine::Routine GoldBox::ShowOBJ() {
  co_await engine::WaitSeconds(kDropDelay);
  // The flag is tested after the wait, so of two routines started within the delay only the first
  // drops something. It is set even when the walk finds nothing to drop.
  if (isInstanceBox) co_return;
  ShowObj();
  isInstanceBox = true;
}

// Returns the row to drop, or -1 for none. ID 3 needs the trial unlock, ID 4 the dark ticket and
// ID 5 the super ticket. With IDs 1, 4, 5, 2, index 1 and both modes locked, the first pass moves
// to row 2, the second to row 3, whose ID 2 is free, and 3 is returned. Each move is stored at
// once.
int GoldBox::WalkDropSequence() {
  const ::game::HypocrisyBoxData* table = InitData::HypocrisyBoxData.get();
  const int n = table ? static_cast<int>(table->HypocrisyBoxList.size()) : 0;
  if (n == 0) {
    engine::log::Warn("GoldBox: no drop sequence (BoxJson/hypocrisyBox); the box drops nothing");
    return -1;
  }
  DataCtrl& data = DataCtrl::Instance();
  int i = data.HypocrisyBoxNum;
  // A stored index can lie outside the table, for example when the table has become shorter.
  if (i < 0 || i >= n) {
    engine::log::Warn("GoldBox: drop sequence index " + std::to_string(i) + " is outside the table's " +
                      std::to_string(n) + " rows; back to 0");
    i = 0;
    StoreIndex(data, i);
  }
  const int last = n - 1;
  const bool dark = OpenNewUserContent::CanGetDrakModeTicket();
  const bool super = OpenNewUserContent::CanGetSupertModeTicket();
  const bool trial = data.CanUnlockCharacterMergeMode();
  auto id = [&](int k) { return table->HypocrisyBoxList[static_cast<size_t>(k)].ID; };
  auto set = [&](int k) {
    i = k;
    StoreIndex(data, i);
  };
  // One step over a locked mode ticket: true to start the walk again.
  auto skipTicket = [&]() {
    // On the last row the index wraps to 0 and the current pass goes on with the checks that
    // follow.
    if (i == last) {
      set(0);
      return false;
    }
    set(i + 1);
    const int next = id(i);
    return (next == 3 && !trial) || next == 4 || next == 5;
  };
  // Each restart has moved the index on by one, so a walk that ends does so
  // within one pass; a sequence whose entries are all locked would cycle.
  for (int pass = 0; pass <= n; ++pass) {
    if (id(i) == 4 && !dark && skipTicket()) continue;
    if (id(i) == 5 && !super && skipTicket()) continue;
    if (trial || id(i) != 3) return i;
    if (i == last) {
      set(0);
      return i;
    }
    set(i + 1);
    const int next = id(i);
    if (next != 3 && next != 4 && next != 5) return i;
  }
  engine::log::Warn("GoldBox: every drop the sequence offers is locked; the box drops nothing");
  return -1;
}

void GoldBox::ShowObj() {
  const int i = WalkDropSequence();
  if (i < 0) return;
  // IDs count from 1 and DropObj from 0, so ID 4 drops DropObj[3]. Reading the table unchecked is
  // fine here, because a row of 0 or more means the walk found it.
  const int id = InitData::HypocrisyBoxData->HypocrisyBoxList[static_cast<size_t>(i)].ID;
  if (engine::GameObject* item = Drop(id - 1, /*book=*/true))
    if (GameManager* gm = GameManager::_instance) gm->GoldBoxTarget = item;
}

engine::GameObject* GoldBox::Drop(int index, bool book) {
  if (index < 0 || index >= static_cast<int>(DropObj.size())) {
    engine::log::Warn("GoldBox: no drop object " + std::to_string(index) + " (" + std::to_string(DropObj.size()) +
                      " on the box); nothing dropped");
    return nullptr;
  }
  engine::GameObject* tpl = engine::Resources::Load(DropObj[static_cast<size_t>(index)]);
  if (!tpl) {
    engine::log::Warn("GoldBox: drop object \"" + DropObj[static_cast<size_t>(index)] + "\" not found; nothing dropped");
    return nullptr;
  }
  engine::GameObject* item = engine::Instantiate(tpl);
  // An item whose tag is not in kBookings still drops, but nothing is booked or reported for it.
  if (book)
    if (const Booking* b = BookingOf(item)) {
      b->book();
      ZilManager::Instance().ZilEventGetItems(RunLevelNum(), b->itemType, "宝箱掉落", "获得成功", 1);
    }
  item->transform()->SetPosition(transform()->position());
  move(item);
  return item;
}

// Draws among the first `rows` entries of kRows. With weights 10, 20, 30 and 40 the sum is 100; a
// result of 25 is not below 10 but is below 30, so row 1 drops. When the table is too short,
// `result` keeps its old value.
void GoldBox::Draw(int rows, int& result) {
  static constexpr int kRows[] = {0, 1, 3, 4, 5};
  const ::game::GoldBoxData* table = InitData::GoldBoxData.get();
  const int have = table ? static_cast<int>(table->GoldBoxList.size()) : 0;
  // The highest row needed must exist: four entries reach row 4 and need five table rows, five
  // entries need six.
  if (have <= kRows[rows - 1]) {
    engine::log::Warn("GoldBox: the box table has " + std::to_string(have) + " rows; no weighted draw");
    return;
  }
  int sum = 0;
  for (int k = 0; k < rows; ++k) sum += table->GoldBoxList[static_cast<size_t>(kRows[k])].Weight;
  result = engine::Random::Range(0, sum + 1);
  // The last entry takes every result the loop does not place, so its weight counts only in the
  // sum.
  int outcome = kRows[rows - 1];
  for (int k = 0, below = 0; k < rows - 1; ++k) {
    below += table->GoldBoxList[static_cast<size_t>(kRows[k])].Weight;
    if (result < below) {
      outcome = kRows[k];
      break;
    }
  }
  engine::GameObject* item = Drop(outcome, /*book=*/false);
  if (!item) return;
  // A draw books only the kind its outcome stands for.
  if (const Booking* b = DrawBooking(outcome); b && item->CompareTag(b->tag)) {
    b->book();
    ZilManager::Instance().ZilEventGetItems(RunLevelNum(), b->itemType, "宝箱掉落", "获得成功", 1);
  }
}

// Leaves out row 5, the one that books the "BoxHeiYe" item.
void GoldBox::NoSuperBlickLvRandom() { Draw(4, randomNum); }

void GoldBox::NoSuperLvRandom() { Draw(5, randomNums); }

void GoldBox::move(engine::GameObject* Money) {
  if (auto* item = Money->GetComponent<ObjMove>()) item->ObjNum = Num;
  // The delayed call holds a Ref, so a box destroyed before the delay ends is left alone.
  engine::Ref<engine::GameObject> box(gameObject());
  Invoke("Close", [box] {
    if (box) box->SetActive(false);
  }, kCloseDelay);
}

}  // namespace game
