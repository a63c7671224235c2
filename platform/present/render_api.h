// The renderer's headers for code that also sees the engine core. Both name the reference screen
// size in namespace engine (the core's input.h as float, the renderer's letterbox.h as int), and
// the two declarations cannot meet in one file; here the letterbox's pair is read under other
// names. Include this before any other renderer header.
#pragma once

#include "platform/core/input.h"

#define kReferenceWidth kLetterboxReferenceWidth
#define kReferenceHeight kLetterboxReferenceHeight
#include "platform/render/letterbox.h"
#undef kReferenceWidth
#undef kReferenceHeight

#include "platform/render/font.h"
#include "platform/render/mat4.h"
#include "platform/render/mesh.h"
#include "platform/render/render_target.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "platform/render/ui_geometry.h"
#include "platform/render/window.h"
