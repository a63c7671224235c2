// The profile photo file "pp.jpg" in the player's data folder: read at start-up, written after a
// photo session in the pose studio.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/assets.h"

// The photo as a picture over its whole texture (pivot lower-left, 1 pixel per unit), or null when
// there is no file. A file that cannot be read or decoded is reported in the log and gives null:
// the game keeps the picture it had. Unfinished photo files that a killed run left beside it are
// removed first.
std::shared_ptr<engine::Sprite> LoadProfilePhoto(const std::filesystem::path& dataFolder);
std::filesystem::path ProfilePhotoPath(const std::filesystem::path& dataFolder);
