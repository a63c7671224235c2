// The renderer's headers in one place, for code that draws the stage.
#pragma once

#include "platform/core/input.h"

#include "platform/render/letterbox.h"

#include "platform/render/font.h"
#include "platform/render/mat4.h"
#include "platform/render/mesh.h"
#include "platform/render/render_target.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "platform/render/ui_geometry.h"
#include "platform/render/window.h"
