// The handlers of one advert event. Each handler is tied to the life of its owner (a component's
// LifeToken), so an owner that has gone is never called back and its handlers fall away.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine::ads {

template <class... Args>
class AdSignal {
 public:
  void Connect(std::weak_ptr<const void> owner, std::function<void(const Args&...)> fn) {
    handlers_.push_back({std::move(owner), std::move(fn)});
  }
  void Emit(const Args&... args) {
    // Copy: a handler may connect or clear while we walk the list.
    auto copy = handlers_;
    for (auto& h : copy)
      if (!h.owner.expired()) h.fn(args...);
    std::erase_if(handlers_, [](const Handler& h) { return h.owner.expired(); });
  }
  void Clear() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }

 private:
  struct Handler {
    std::weak_ptr<const void> owner;
    std::function<void(const Args&...)> fn;
  };
  std::vector<Handler> handlers_;
};

}  // namespace engine::ads
