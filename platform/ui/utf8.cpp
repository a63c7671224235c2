/*
 * Walks text by code point, with SequenceLength as the single judge of what is well formed. It
 * returns 0 for a malformed start, and the callers then treat that one byte as a unit or reject
 * the text, so the loops move forward on bad input too.
 */
#include "platform/ui/utf8.h"

namespace engine::ui {
namespace {

// Length of the well-formed sequence starting at text[i], or 0 if it is malformed.
size_t SequenceLength(std::string_view text, size_t i) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
  // tests below.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b = byte(i);
  if (b < 0x80) return 1;
  size_t n;
  unsigned cp;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
    // sign.
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return 0;  // overlong
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;                        // surrogate
  if (cp > 0x10FFFF) return 0;
  return n;
}

}  // namespace

size_t CountCodePoints(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    size_t n = SequenceLength(text, i);
    i += n ? n : 1;
  }
  return count;
}

bool PopCodePoint(std::string& text) {
  if (text.empty()) return false;
  // Step back over continuation bytes (at most three) to the lead byte.
  size_t start = text.size() - 1;
  while (start > 0 && text.size() - start < 4 &&
         (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
    --start;
  // For C3 A9 the start moves back to C3, whose length 2 matches, so both bytes go. For 'a'
  // followed by a stray 0x80 it reaches 'a', whose length 1 is not 2, so only the stray byte is
  // removed.
  if (SequenceLength(text, start) != text.size() - start)
    start = text.size() - 1;  // a stray byte goes alone
  text.erase(start);
  return true;
}

// The result points into the storage of `text` and must not outlive it. A count beyond the end
// gives the whole text.
std::string_view FirstCodePoints(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t k = 0; k < count && i < text.size(); ++k) {
    size_t n = SequenceLength(text, i);
    i += n ? n : 1;
  }
  return text.substr(0, i);
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t n = SequenceLength(text, i);
    if (!n) return false;
    i += n;
  }
  return true;
}

std::string SanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t n = SequenceLength(text, i);
    if (n) out.append(text.substr(i, n));
    // Skipping a single byte lets good text resume at once: E2 82 41 loses two bytes and keeps the
    // 'A'.
    i += n ? n : 1;
  }
  return out;
}

}  // namespace engine::ui
