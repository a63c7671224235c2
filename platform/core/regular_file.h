// Opening the player's files without trusting what is in the data folder: a FIFO, a device or a
// socket put where the game expects its log, photo or settings would block the game or feed it
// endless bytes. Only regular files are opened, and the open itself never waits.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// open(2) with O_NONBLOCK and O_CLOEXEC added, then fstat: anything but a regular file is closed
// again and refused. The descriptor returned is back in blocking mode. -1 and *error (e.g.
// "pp.jpg: not a regular file", "encore.log: cannot open: Permission denied") otherwise.
int OpenRegularFile(const std::filesystem::path& file, int flags, mode_t mode = 0666,
                    std::string* error = nullptr);

// The whole file as bytes, refused when it is not a regular file or holds more than maxBytes.
// A missing file gives nullopt with *error naming it.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string* error = nullptr);

// Appends `text` to the file (created if missing) in one write; false when it is not a regular
// file or the write fails.
bool AppendToRegularFile(const std::filesystem::path& file, std::string_view text,
                         std::string* error = nullptr);

}  // namespace engine
