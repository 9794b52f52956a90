#pragma once
// One reward for the reward pop-up: the screens build lists of these and the
// pop-up shows them one at a time and credits them.
//   id         a character's row index (CHARACTER); LIFE: 520 selects the
//              greeting text; 1 for most other kinds
//   secondId   a character's stable id (CHARACTER); 1 for most other kinds
//   amount     stones, hearts, mode plays, scene chips; 1 for a character
//   Amount     coins (COIN, FREECOIN, BIGCOINS)
//   DropPosition  where the reward comes from; analytics and the pop-up's
//                 video placement read it
//   CallBack   run when the drop is collected (may be empty)
//
// Two drops are equal when all seven fields are: texts by content, coins by
// value, callbacks when they name the same operation on the same object. The
// pop-up keeps only the first of equal drops of a list.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <gmpxx.h>

#include "game/meta/DropType.h"

namespace game {

// What a drop runs when it is collected. Made from a plain function it equals
// only its own copies; made with a target and an operation name
// (DropCallBack(this, "OnWheelGet", [this] { OnWheelGet(); })) it equals every
// callback naming that operation on that object.
class DropCallBack {
 public:
  DropCallBack() = default;
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<void, F&> &&
                                              !std::is_same_v<std::decay_t<F>, DropCallBack>>>
  DropCallBack(F fn) : fn_(std::move(fn)), id_(fn_ ? NextId() : 0) {}
  DropCallBack(const void* target, std::string_view operation, std::function<void()> fn)
      : fn_(std::move(fn)), target_(target), operation_(operation) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()() const { fn_(); }

  bool operator==(const DropCallBack& o) const {
    if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
    if (!operation_.empty() || !o.operation_.empty()) return target_ == o.target_ && operation_ == o.operation_;
    return id_ == o.id_;
  }

 private:
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }
  std::function<void()> fn_;
  const void* target_ = nullptr;
  std::string operation_;
  uint64_t id_ = 0;
};

struct DropData {
  DropType dropType = DropType::NOADSCOIN;
  int id = 0;
  int secondId = 0;
  int amount = 0;
  mpz_class Amount;
  std::string DropPosition;
  DropCallBack CallBack;

  bool operator==(const DropData& o) const {
    return dropType == o.dropType && id == o.id && secondId == o.secondId && amount == o.amount &&
           Amount == o.Amount && DropPosition == o.DropPosition && CallBack == o.CallBack;
  }
};

}  // namespace game
