// Which way an arrow points or a swipe went. The arrows ask only for up and down; left is a swipe's
// direction before the first long enough swipe, which no arrow asks for. The values are the shared
// swipe reader's (stage::SwipeDir).
#pragma once

#include <cstdint>

#include "platform/core/reflect.h"
#include "stage/swipe.h"

namespace Guitar {

enum class Dir : std::int32_t { left = 0, right = 1, up = 2, down = 3 };

inline Dir ToDir(stage::SwipeDir d) { return static_cast<Dir>(d); }
inline stage::SwipeDir ToSwipeDir(Dir d) { return static_cast<stage::SwipeDir>(d); }

}  // namespace Guitar

template <>
struct engine::EnumNames<Guitar::Dir> {
  static constexpr const char* kNames[] = {"left", "right", "up", "down"};
};
