/*
 * Holds the fixed tables of tour places and of level icon positions, and hands them out as
 * read-only views. Both arrays are compile-time constants with static storage, so the views stay
 * valid for the whole run and nothing needs loading first.
 */
#include "art/locations.h"

namespace art {

namespace {

// Order matters: an entry's position is its place in the tour, and the flag and map numbers follow
// it, so moving an entry means renumbering its sprites.
constexpr Location kLocations[] = {
    {"Coralia",
     "A sunny city by the sea",
     "flag_1",
     "map_1",
     {"Marina Sol", "Rico Wavely", "Pearl Shoreby"}},
    {"Frostpeak",
     "Snowy mountains and pine woods",
     "flag_2",
     "map_2",
     {"Olga Winterby", "Sven Icicle", "Yuna Flurry"}},
    {"Dunehaven",
     "A desert oasis under a golden sun",
     "flag_3",
     "map_3",
     {"Zara Mirage", "Omar Dunewell", "Layla Palmer"}},
    {"Blossomvale",
     "A valley of blossom trees",
     "flag_4",
     "map_4",
     {"Petal Rosewood", "Hana Meadows", "Basil Thornton"}},
    {"Neonport",
     "The city that never sleeps",
     "flag_5",
     "map_5",
     {"Vega Starlight", "Max Neonby", "Luna Glow"}},
    {"Junglara",
     "Jungle islands with a smoking volcano",
     "flag_6",
     "map_6",
     {"Kiki Canopy", "Tomas Vine", "Rosa Parrotti"}},
    {"Windmere",
     "Windmills over tulip fields",
     "flag_7",
     "map_7",
     {"Milly Breeze", "Hugo Millwright", "Greta Tulip"}},
};

// The lowest level and its label stay above the banner advert (the bottom 150 pixels).
constexpr engine::Vec2 kSpots[] = {{540, 1560}, {790, 1428}, {560, 1295}, {300, 1172}, {520, 1040},
                                   {790, 918},  {600, 785},  {330, 672},  {540, 540}};

}  // namespace

std::span<const Location> Locations() {
  return kLocations;
}
// Ordered from the first level upwards, so y falls from 1560 to 540. The length follows the array.
std::span<const engine::Vec2> LevelSpots() {
  return kSpots;
}

}  // namespace art
