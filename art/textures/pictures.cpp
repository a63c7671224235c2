/*
 * Holds a compile-time table that ties each picture name to its size, placement and painter
 * function, and answers lookups against it. The small builder functions fill the rows, starting
 * from plain centred pictures and adding nine-slice borders or a moved pivot. A request by name
 * scans the table, and the matching row's function pointer then does the drawing. Nothing is
 * painted while the table is built, and no finished image is kept here, so each paint request runs
 * the painter again.
 */
#include "art/textures/pictures.h"

#include "art/textures/painters.h"

namespace art {
namespace {

namespace p = painters;

using Painter = std::shared_ptr<engine::Image> (*)();

constexpr PictureInfo Pic(std::string_view name, int w, int h, Painter paint) {
  PictureInfo info;
  info.name = name;
  info.width = w;
  info.height = h;
  info.paint = paint;
  return info;
}
// The borders are given in the order left, bottom, right, top, which is the order PictureInfo
// stores them.
constexpr PictureInfo Sliced(std::string_view name, int w, int h, Painter paint, float left,
                             float bottom, float right, float top) {
  PictureInfo info = Pic(name, w, h, paint);
  info.border[0] = left;
  info.border[1] = bottom;
  info.border[2] = right;
  info.border[3] = top;
  return info;
}
constexpr PictureInfo Hung(std::string_view name, int w, int h, Painter paint) {
  PictureInfo info = Pic(name, w, h, paint);
  info.pivot = {0.5f, 1.0f};  // hangs from the lamp
  return info;
}

// Sizes here are not passed to the painters, which set up their own canvases, so a changed size
// must be changed in both places. Borders must cover the rounded corners: "button" has a 40-pixel
// corner starting 10 from the left and 16 from the bottom, which ends at 50 and 56, inside its
// borders of 56 and 60. The flag and map rows wrap their painter in a captureless lambda, which
// converts to the plain function pointer, and names count from 1 while locations count from 0.
constexpr PictureInfo kPictures[] = {
    // The names the first scenes were written with.
    Pic("white", 16, 16, p::White),
    Sliced("panel", 128, 128, p::Panel, 48, 48, 48, 48),
    Pic("circle", 128, 128, p::Circle),
    Pic("heart", 128, 128, p::Heart),
    Pic("cross", 128, 128, p::Cross),
    Pic("star", 128, 128, p::Star),
    Pic("like", 128, 128, p::Like),
    Pic("follower", 128, 128, p::Follower),
    Sliced("bar_back", 256, 64, p::BarBack, 31, 31, 31, 31),
    Sliced("bar_fill", 256, 64, p::BarFill, 31, 31, 31, 31),
    Pic("plane", 256, 160, p::Plane),
    Sliced("button", 256, 128, p::Button, 56, 60, 56, 52),
    Pic("profile_default", 256, 256, p::ProfileDefault),
    Pic("flag_default", 256, 192, p::FlagDefault),
    // Interface.
    Pic("heart_empty", 128, 128, p::HeartEmpty),
    Pic("cross_red", 128, 128, p::CrossRed),
    Pic("arrow_up", 128, 128, p::ArrowUp),
    Pic("arrow_down", 128, 128, p::ArrowDown),
    Pic("arrow_left", 128, 128, p::ArrowLeft),
    Pic("arrow_right", 128, 128, p::ArrowRight),
    Pic("hit_circle", 256, 256, p::HitCircle),
    Sliced("button_green", 256, 128, p::ButtonGreen, 56, 60, 56, 52),
    Sliced("button_pink", 256, 128, p::ButtonPink, 56, 60, 56, 52),
    Sliced("button_blue", 256, 128, p::ButtonBlue, 56, 60, 56, 52),
    Sliced("panel_round", 160, 160, p::PanelRound, 64, 64, 64, 64),
    Pic("lock", 128, 128, p::Lock),
    Pic("level_open", 192, 192, p::LevelOpen),
    Pic("level_locked", 192, 192, p::LevelLocked),
    Pic("level_done", 192, 192, p::LevelDone),
    Pic("shop_icon", 128, 128, p::ShopIcon),
    Pic("pose_icon", 128, 128, p::PoseIcon),
    Pic("video", 128, 128, p::Video),
    Pic("sound_on", 128, 128, p::SoundOn),
    Pic("sound_off", 128, 128, p::SoundOff),
    // Effects.
    Hung("light_cone", 128, 256, p::LightCone),
    Pic("sparkle", 64, 64, p::Sparkle),
    Pic("confetti", 32, 48, p::Confetti),
    Pic("shard", 64, 64, p::Shard),
    Pic("blood", 128, 128, p::Blood),
    // The tour: flags and map backgrounds.
    Pic("flag_1", 256, 192, [] { return p::Flag(0); }),
    Pic("flag_2", 256, 192, [] { return p::Flag(1); }),
    Pic("flag_3", 256, 192, [] { return p::Flag(2); }),
    Pic("flag_4", 256, 192, [] { return p::Flag(3); }),
    Pic("flag_5", 256, 192, [] { return p::Flag(4); }),
    Pic("flag_6", 256, 192, [] { return p::Flag(5); }),
    Pic("flag_7", 256, 192, [] { return p::Flag(6); }),
    Pic("map_1", 1080, 1920, [] { return p::Map(0); }),
    Pic("map_2", 1080, 1920, [] { return p::Map(1); }),
    Pic("map_3", 1080, 1920, [] { return p::Map(2); }),
    Pic("map_4", 1080, 1920, [] { return p::Map(3); }),
    Pic("map_5", 1080, 1920, [] { return p::Map(4); }),
    Pic("map_6", 1080, 1920, [] { return p::Map(5); }),
    Pic("map_7", 1080, 1920, [] { return p::Map(6); }),
};

}  // namespace

std::span<const PictureInfo> Pictures() {
  return kPictures;
}

// A linear, exact-match scan; the first row wins if a name is repeated. The pointer refers to the
// static table, so it stays valid and must not be freed.
const PictureInfo* FindPicture(std::string_view name) {
  for (const PictureInfo& p : kPictures) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

std::shared_ptr<engine::Image> PaintPicture(std::string_view name) {
  const PictureInfo* info = FindPicture(name);
  return info && info->paint ? info->paint() : nullptr;
}

}  // namespace art
