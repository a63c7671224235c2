/*
 * Checks nesting with a plain scan before handing text to the parser, and turns parser exceptions
 * into an empty result with an optional message.
 */
#include "platform/core/json_text.h"

namespace engine {

int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if ((c == '}' || c == ']') && depth > 0) {
      // A stray closer at depth 0 is ignored, so it cannot hide later nesting.
      --depth;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* error, int maxDepth,
                                            bool quoteParserMessage) {
  if (JsonNestingDepth(text, maxDepth) > maxDepth) {
    if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = quoteParserMessage ? std::string("not valid JSON: ") + e.what() : "not valid JSON";
    return std::nullopt;
  }
}

std::string DumpJson(const nlohmann::json& value) {
  // One line without indentation, non-ASCII text kept as it is.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
