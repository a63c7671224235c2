// A label. "<sprite=0>" inside the text stays in the string: the renderer draws the label's icon
// there (a coin or a heart next to a number).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"
#include "platform/ui/graphic.h"

namespace engine {

namespace ui {
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
}  // namespace ui

template <>
struct EnumNames<ui::TextAnchor> {
  static constexpr const char* kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
};

namespace ui {

// Horizontal part of an anchor: 0 left, 0.5 centre, 1 right; vertical: 0 top, 0.5 middle, 1 bottom.
float AnchorX(TextAnchor a);
float AnchorY(TextAnchor a);

// A run of plain text, or an icon (sprite >= 0) where a "<sprite=N>" tag stood.
struct TextPiece {
  std::string text;
  int sprite = -1;
  bool operator==(const TextPiece&) const = default;
};
// Splits at "<sprite=N>" tags; anything that is not a well-formed tag stays text.
std::vector<TextPiece> SplitRichText(std::string_view text);

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 36;  // reference pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  // Draws the text smaller than fontSize where it would not fit its rect (a long number).
  bool shrinkToFit = false;
  float lineSpacing = 1.0f;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // reference pixels, 0: none
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vec2 shadowOffset{3, -3};      // canvas units, y up
  std::shared_ptr<Sprite> icon;  // drawn at "<sprite=0>"

  void SetText(std::string s) { text = std::move(s); }
  static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace ui
}  // namespace engine
