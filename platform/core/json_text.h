// Reading JSON text that came from outside the program (data files, the console, a server's
// answer). The parser itself copes with any depth, but the code that walks, prints or checks a
// value afterwards recurses once per level: a few thousand nested brackets would overflow the
// stack there. Such text is refused before it is parsed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper than anything the game writes by a wide margin.
constexpr int kMaxJsonDepth = 64;

// How deeply arrays and objects nest in `text` (0 for a plain value); counting stops once past
// `limit`, so the result is at most limit + 1. Brackets inside strings do not count.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// Parses `text`; nullopt and *error ("nested deeper than 64 levels", or the parser's message
// when `quoteParserMessage`) when it is refused.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* error,
                                            int maxDepth = kMaxJsonDepth,
                                            bool quoteParserMessage = true);

// dump() that never throws: bytes that are not UTF-8 (a stored name, a typed text) come out as
// U+FFFD.
std::string DumpJson(const nlohmann::json& value);

}  // namespace engine
