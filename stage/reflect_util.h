// Registering members a component inherits from a shared base: the type tables are built per
// concrete class ("Balance.GameManager"), but the fields live in the shared performance base.
//   t.Field("failCount", stage::Inherited<GameManager>(&PerformanceBase::failCount));
#pragma once

// The performance's table template (stage/performance.h) is instantiated in each mini-game's
// controller file, which takes the reflection machinery from here.
#include "platform/core/reflect.h"

namespace stage {

// A member of a base class seen as a member of the derived class D (a data member or an operation).
template <class D, class M, class B>
constexpr M D::*Inherited(M B::*member) {
  return member;
}

}  // namespace stage
