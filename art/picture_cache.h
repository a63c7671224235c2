// Painted pictures kept between runs as files in a cache folder (the window game: the player data
// folder's cache/), like the sounds: a launch reads a picture back instead of painting it again.
// The folder is named after the running executable's size and modification time, so a rebuilt or
// updated game never shows pictures an older painter made; folders of other builds are removed.
// A file that is missing, damaged or of another size is painted again and rewritten.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image/image.h"

namespace art {

using Painter = std::function<std::shared_ptr<const engine::Image>()>;

// Names the running build (the executable's size and modification time): what one build keeps
// is not read back by another.
std::string BuildStamp();

// Where pictures are kept from now on, for the whole process; empty (the default) keeps none.
void SetPictureCacheDir(const std::filesystem::path& dir);
std::filesystem::path PictureCacheFolder();  // the folder in use, empty when none

// The picture `name` (width x height) from the cache, else painted and stored there.
std::shared_ptr<const engine::Image> CachedPicture(std::string_view name, int width, int height,
                                                   const Painter& paint);
// Paints and stores `name` unless the cache has it already; keeps nothing in memory. Does nothing
// without a cache folder. Safe on any thread.
void WarmPicture(std::string_view name, int width, int height, const Painter& paint);

}  // namespace art
