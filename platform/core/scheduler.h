// Scheduled calls: an operation of a component, by name, called once after a delay or repeatedly with a
// first delay and a period. A call belongs to its component: it is dropped when the component goes and
// can be cancelled by name. Due calls run in the order they fell due (ties: the order they were made).
#pragma once

#include <cstdint>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
struct MethodInfo;

class Scheduler {
 public:
  void Add(Component* owner, const MethodInfo* method, double due, double period);
  void Cancel(const Component* owner, std::string_view method);  // empty name: all of the owner's calls
  bool IsPending(const Component* owner, std::string_view method) const;
  // Runs every call due at or before `now`; calls made while running wait for the next Run.
  void Run(double now);
  size_t PendingCount() const { return live_; }
  void Clear();

 private:
  struct Entry {
    Component* owner;
    std::weak_ptr<const void> alive;
    const MethodInfo* method;
    double due;
    double period;  // < 0: once
    std::uint64_t seq;
    bool cancelled = false;
  };
  struct Key {
    double due;
    std::uint64_t seq;
    std::uint32_t slot;
    bool operator>(const Key& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  std::uint32_t Allocate();
  void Release(std::uint32_t slot);

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
  std::priority_queue<Key, std::vector<Key>, std::greater<Key>> queue_;
  std::unordered_multimap<const Component*, std::uint32_t> byOwner_;
  std::uint64_t nextSeq_ = 0;
  size_t live_ = 0;
};

}  // namespace engine
