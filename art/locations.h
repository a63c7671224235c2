// The seven places the show tours, in the order the level map visits them (nine levels each, then
// the tour starts again): each with its flag, its map background and the three jury members who
// judge its final shows.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/core/math.h"

namespace art {

struct Location {
  std::string_view name;
  std::string_view tagline;     // what the place is, for the new-location card
  std::string_view flagSprite;  // "flag_1" .. "flag_7"
  std::string_view mapSprite;   // "map_1" .. "map_7"
  std::array<std::string_view, 3> juryNames;
};

std::span<const Location> Locations();

// Where the road of every map passes the nine level icons, first level at the bottom, in
// reference pixels of the 1080x1920 canvas (y down). Lay the level buttons here.
std::span<const engine::Vec2> LevelSpots();

}  // namespace art
