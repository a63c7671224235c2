// The painter of each picture (one function per picture, grouped by file). Used by the picture
// table in pictures.cpp; sizes are the table's.
#pragma once

#include <memory>

#include "platform/image/image.h"

namespace art::painters {

using Picture = std::shared_ptr<engine::Image>;

// ui_pictures.cpp: panels, bars, buttons, the level badges.
Picture White();
Picture Panel();
Picture PanelRound();
Picture Circle();
Picture BarBack();
Picture BarFill();
Picture Button();
Picture ButtonGreen();
Picture ButtonPink();
Picture ButtonBlue();
Picture LevelOpen();
Picture LevelLocked();
Picture LevelDone();
Picture HitCircle();

// icons.cpp
Picture Heart();
Picture HeartEmpty();
Picture Cross();
Picture CrossRed();
Picture Star();
// The launcher icon at `size` x `size` pixels: the star on a rounded violet tile.
Picture AppIcon(int size);
Picture Like();
Picture Follower();
Picture Plane();
Picture ProfileDefault();
Picture Lock();
Picture ArrowUp();
Picture ArrowDown();
Picture ArrowLeft();
Picture ArrowRight();
Picture ShopIcon();
Picture PoseIcon();
Picture Video();
Picture SoundOn();
Picture SoundOff();

// effects.cpp
Picture LightCone();
Picture Sparkle();
Picture Confetti();
Picture Shard();
Picture Blood();

// flags.cpp, maps.cpp: index 0..6 is the location; FlagDefault is the flag of no location.
Picture Flag(int location);
Picture FlagDefault();
Picture Map(int location);

}  // namespace art::painters
