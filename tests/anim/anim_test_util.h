// Shared by the animator tests: the sample controller, a component that records the operations clip
// events call on it, and a stage with one performer.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

namespace engine::anim_test {

inline const std::filesystem::path kDataDir = ENCORE_ANIM_TEST_DATA;

// Stands in for the game code a clip event calls on the same object.
class Probe : public Component {
 public:
  struct Call {
    std::string function;
    std::uint64_t frame;
    std::string state;  // the animator's state while the call ran
  };
  std::vector<Call> calls;
  std::string interruptTo = "Bow";

  void Breathe() { Record("Breathe"); }
  void ClapHands() { Record("ClapHands"); }
  void Whoo() { Record("Whoo"); }
  void CheerDone() { Record("CheerDone"); }
  // Jumps the animator elsewhere from inside an event.
  void Interrupt() {
    Record("Interrupt");
    gameObject()->GetComponent<Animator>()->Play(interruptTo);
  }

  std::vector<std::uint64_t> FramesOf(const std::string& function) const {
    std::vector<std::uint64_t> out;
    for (const Call& c : calls)
      if (c.function == function) out.push_back(c.frame);
    return out;
  }

  static void Reflect(TypeBuilder<Probe>& t) {
    t.Method("Breathe", &Probe::Breathe)
        .Method("ClapHands", &Probe::ClapHands)
        .Method("Whoo", &Probe::Whoo)
        .Method("CheerDone", &Probe::CheerDone)
        .Method("Interrupt", &Probe::Interrupt);
  }

 private:
  void Record(const char* function) {
    auto* animator = gameObject()->GetComponent<Animator>();
    calls.push_back({function, gameObject()->engine().frameCount(),
                     animator ? animator->currentState() : std::string()});
  }
};

inline void RegisterTestTypes() {
  RegisterAnimatorType();
  TypeRegistry::Get().Add<Probe>("AnimTest.Probe");
}

inline std::shared_ptr<AnimatorController> ParseOrDie(const char* text) {
  std::string error;
  auto c = ParseAnimatorController(Json::parse(text), "inline", &error);
  EXPECT_TRUE(c) << error;
  return c;
}

// One performer (probe first, then animator) on an empty stage, stepped at 60 frames a second.
class Stage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterTestTypes(); }

  void SetUp() override {
    std::string error;
    performer_ = LoadAnimatorController(kDataDir / "performer.json", &error);
    ASSERT_TRUE(performer_) << error;
    Use(performer_);
  }

  void Use(std::shared_ptr<AnimatorController> controller) {
    object_ = engine_.CreateObject("Contestant");
    probe_ = object_->AddComponent<Probe>();
    animator_ = object_->AddComponent<Animator>();
    animator_->SetController(std::move(controller));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Tick(1.0 / 60.0);
  }

  Engine engine_{EngineOptions{}};
  std::shared_ptr<AnimatorController> performer_;
  GameObject* object_ = nullptr;
  Probe* probe_ = nullptr;
  Animator* animator_ = nullptr;
};

}  // namespace engine::anim_test
