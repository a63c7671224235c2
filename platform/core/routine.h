// Timed sequences: C++20 coroutines that run steps separated by waits.
//
//   Routine Crossing() {
//     Pose();                         // runs at once, inside StartRoutine
//     co_await Wait(0.2f);            // resumes on the first frame at least 0.2 s of game time later
//     co_await NextFrame();           // resumes on the next frame
//     Finish();
//   }
//   component->StartRoutine(Crossing());
//
// A routine belongs to the component that started it and is destroyed with it, mid-wait or not.
#pragma once

#include "platform/core/coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type {
    double wakeTime = 0;        // game time to resume at
    std::uint64_t minFrame = 0; // never resume before this frame
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

// The clock the awaiters read; set by the engine that runs the routines.
struct RoutineClock {
  static double now;
  static std::uint64_t frame;
};

struct Wait {
  constexpr Wait(float s) noexcept : seconds(s) {}  // NOLINT: Wait(0.2f) and Wait{0.2f} alike
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeTime = RoutineClock::now + static_cast<double>(seconds);
    h.promise().minFrame = RoutineClock::frame + 1;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeTime = RoutineClock::now;
    h.promise().minFrame = RoutineClock::frame + 1;
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
