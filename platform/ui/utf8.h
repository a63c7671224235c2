// UTF-8 helpers for typed text: players type names with accents and emoji, and limits count
// characters (code points), not bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

// Number of code points; an invalid byte counts as one.
size_t CountCodePoints(std::string_view text);
// Removes the last code point (a backspace). Returns false when the text was empty.
bool PopCodePoint(std::string& text);
// The first `count` code points of `text`.
std::string_view FirstCodePoints(std::string_view text, size_t count);
// True when `text` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);
// `text` without malformed sequences.
std::string SanitizeUtf8(std::string_view text);

}  // namespace engine::ui
