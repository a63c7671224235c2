// Pictures of the performer drawn in software from its own mesh, rig and pose clips, for the shop's
// entries: the figure in a skin (lit softly, turned a little towards the viewer) or the bare shape
// of a pose (a silhouette in white, for the entry to tint).
#pragma once

#include <memory>
#include <string>

#include "platform/image/image.h"

namespace shop_art {

struct FigureShot {
  int width = 256, height = 320;
  std::string clip = "Idle1";  // the pose clip the figure holds
  float clipShare = 0.25f;     // where in the clip, 0..1
  float turn = 0;              // degrees about the vertical, + turns its front to the picture's right
  // The skin worn (RGBA, the 256x256 skin layout); null draws the silhouette.
  std::shared_ptr<const engine::Image> skin;
  float margin = 0.06f;  // share of the picture left clear round the figure
};

// RGBA, rows top first; clear where the figure is not.
std::shared_ptr<engine::Image> PaintFigure(const FigureShot& shot);

}  // namespace shop_art
