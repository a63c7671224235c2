// Liveness tokens: an object hands out weak references to its token so that tweens, scheduled calls and
// routines bound to it can tell, cheaply and without dangling pointers, that it has gone.
#pragma once

#include <memory>

namespace engine {

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : Lifetime() {}             // a copy is a new life
  Lifetime& operator=(const Lifetime&) { return *this; }
  std::weak_ptr<const void> Token() const { return token_; }
  void End() { token_.reset(); }
  bool alive() const { return token_ != nullptr; }

 private:
  std::shared_ptr<char> token_;
};

}  // namespace engine
