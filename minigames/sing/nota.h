// One note button of a Sing card. A tap (its button's click) is judged against the note the card
// wants: right turns the display green and the button `_trueColor`; wrong turns the display red,
// counts a mistake, shows the wanted button green and turns this one `_falseColor`. Either way the
// performer sings this button's note, and the card takes no further tap.
#pragma once

#include <memory>

#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace engine::ui {
class Image;
}

namespace Sing {

class Target;

class Nota : public engine::Component {
 public:
  Sing::Target* Target = nullptr;
  engine::ui::Image* nota = nullptr;  // its sprite is the note of this button
  std::shared_ptr<engine::SoundClip> sound;  // the note, sung

  void Click();

  static void Reflect(engine::TypeBuilder<Nota>& t);
};

}  // namespace Sing
