/*
 * Maps text anchors to fractions and splits label text into plain runs and icon pieces.
 */
#include "platform/ui/text.h"

#include "platform/core/reflect.h"

namespace engine::ui {

float AnchorX(TextAnchor a) {
  // Relies on the enum listing three columns per row: MiddleRight is 5, so 5 % 3 = 2 gives x 1 and
  // 5 / 3 = 1 gives y 0.5.
  return 0.5f * static_cast<float>(static_cast<int>(a) % 3);
}
float AnchorY(TextAnchor a) {
  return 0.5f * static_cast<float>(static_cast<int>(a) / 3);
}

std::vector<TextPiece> SplitRichText(std::string_view text) {
  std::vector<TextPiece> out;
  std::string pending;
  constexpr std::string_view kOpen = "<sprite=";
  size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, kOpen.size()) == kOpen) {
      size_t j = i + kOpen.size();
      int index = 0;
      size_t digits = 0;
      // Six digits at most keep index from overflowing; a longer number fails the '>' test and
      // stays text.
      while (j < text.size() && text[j] >= '0' && text[j] <= '9' && digits < 6) {
        index = index * 10 + (text[j] - '0');
        ++j;
        ++digits;
      }
      if (digits > 0 && j < text.size() && text[j] == '>') {
        if (!pending.empty()) out.push_back({std::move(pending), -1});
        // A moved-from string has unspecified contents, so it is emptied before reuse.
        pending.clear();
        out.push_back({"", index});
        i = j + 1;
        continue;
      }
    }
    // A failed tag gives up just one character, so "<sprite=<sprite=1>" still yields the text
    // "<sprite=" and then icon 1.
    pending += text[i++];
  }
  if (!pending.empty()) out.push_back({std::move(pending), -1});
  return out;
}

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("shrinkToFit", &Text::shrinkToFit)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("outlineColor", &Text::outlineColor)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("shadow", &Text::shadow)
      .Field("shadowColor", &Text::shadowColor)
      .Field("shadowOffset", &Text::shadowOffset)
      .Field("icon", &Text::icon)
      .Method("SetText", &Text::SetText);
}

}  // namespace engine::ui
