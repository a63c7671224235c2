// Internal: one tween as the manager keeps it. Public behaviour is described in tween.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_track.h"

namespace engine::detail {

struct Tween {
  TweenManager* owner = nullptr;
  std::uint32_t generation = 0;  // bumped on reuse, so old handles miss
  Track track;

  // Settings.
  double duration = 0;  // seconds; units per second while speed_based and not started
  double delay = 0;
  int loops = 1;  // -1: endless
  LoopType loop_type = LoopType::Restart;
  Ease ease = Ease::Unset;
  bool relative = false;
  bool speed_based = false;
  std::function<void()> on_update;
  std::function<void()> on_complete;
  const void* target_id = nullptr;
  std::weak_ptr<const void> token;
  bool bound = false;  // a token was given (an empty weak_ptr also reads as expired)

  // State.
  double clock = 0;  // seconds since creation, delay included
  bool started = false;
  bool finishing = false;  // completing through a kill; further kills are ignored
  bool dead = false;       // finished, killed or dropped; waits to be removed
  // A callback replaced while it runs is swapped in once it has returned.
  int calling = 0;
  bool replace_update = false;
  bool replace_complete = false;
  std::function<void()> next_on_update;
  std::function<void()> next_on_complete;
};

}  // namespace engine::detail
