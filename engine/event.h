#pragma once
// Events: a list of callbacks invoked together (a button's onClick, a
// slider's onValueChanged, a screen's revive event).
//
//   button->onClick.AddListener([this] { BtnStartGame(); });
//   ReliveEvent.Invoke();
//
// Listeners added or removed while the event runs take effect at the next
// Invoke; a listener runs at most once per Invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  uint64_t AddListener(Listener fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void RemoveListener(uint64_t id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    const std::vector<Entry> now = listeners_;  // a listener may change the list
    for (const Entry& e : now)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    uint64_t id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  uint64_t lastId_ = 0;
};

}  // namespace engine
