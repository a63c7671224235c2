#include "scenes/username_popup.h"

#include "platform/animate/animate.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/utf8.h"
#include "scenes/progress_store.h"

namespace {

// Length of the UTF-8 sequence that starts with lead byte b (1 for anything that is not a lead).
size_t SequenceLength(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

char32_t Decode(std::string_view s) {
  auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
  switch (s.size()) {
    case 1:
      return b(0);
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}

// C0 and C1 controls, DEL, and the invisible format characters that can reorder or hide text
// (bidirectional overrides and isolates, zero-width marks, line and paragraph separators).
bool IsControl(char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return true;
  if (cp >= 0x200B && cp <= 0x200F) return true;
  if (cp >= 0x2028 && cp <= 0x202E) return true;
  if (cp >= 0x2060 && cp <= 0x2069) return true;
  return cp == 0xFEFF;
}

bool IsSpace(char32_t cp) {
  return cp == ' ' || cp == 0xA0 || cp == 0x3000;
}

}  // namespace

std::string UsernamePopup::CleanName(std::string_view typed) {
  const std::string valid = engine::ui::SanitizeUtf8(typed);
  std::string out;
  size_t i = 0;
  while (i < valid.size()) {
    size_t n = SequenceLength(static_cast<unsigned char>(valid[i]));
    if (i + n > valid.size()) break;
    std::string_view seq(valid.data() + i, n);
    if (!IsControl(Decode(seq))) out.append(seq);
    i += n;
  }
  // Trim spaces at both ends.
  size_t begin = 0;
  while (begin < out.size()) {
    size_t n = SequenceLength(static_cast<unsigned char>(out[begin]));
    if (!IsSpace(Decode(std::string_view(out).substr(begin, n)))) break;
    begin += n;
  }
  size_t end = out.size();
  while (end > begin) {
    size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(out[start]) & 0xC0) == 0x80) --start;
    if (!IsSpace(Decode(std::string_view(out).substr(start, end - start)))) break;
    end = start;
  }
  out = out.substr(begin, end - begin);
  return std::string(engine::ui::FirstCodePoints(out, kMaxLength));
}

void UsernamePopup::Awake() {
  // The field may ask for less, never for more.
  if (InputField && (InputField->characterLimit <= 0 || InputField->characterLimit > kMaxLength))
    InputField->characterLimit = kMaxLength;
}

void UsernamePopup::Start() {
  isLock_ = true;
  if (holder)
    engine::animate::Scale(holder, 1.1f, 0.3f)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void UsernamePopup::ControlUsername() {
  const std::string name = CleanName(InputField ? InputField->text : std::string());
  isLock_ = static_cast<int>(engine::ui::CountCodePoints(name)) < minSize;
  if (frameText)
    frameText->color = isLock_ ? engine::Color{1, 0, 0, 0.3f} : engine::Color{0, 1, 0, 0.3f};
}

void UsernamePopup::UpdateUsername() {
  if (closing_) return;
  ControlUsername();  // the text may have been set without a change event
  const std::string name = LowerCaseUtf8(CleanName(InputField ? InputField->text : std::string()));
  if (!name.empty() && !isLock_) {
    UsernameManager::SetUsername(name);
    // The pose studio shows the name; it lives in its own module, so it is reached by name.
    if (const engine::TypeInfo* pose = engine::TypeRegistry::Get().Find("ScenePoseManager")) {
      engine::Component* studio = pose->instance ? pose->instance() : nullptr;
      if (const engine::MethodInfo* m = pose->FindMethod("NewUsername", 1);
          studio && studio->alive() && m) {
        engine::NullContext ctx;
        m->invoke(studio, engine::Json::array({name}), ctx);
      }
    }
  }
  CloseAnimated();
}

void UsernamePopup::ClosePopup() {
  if (closing_) return;
  CloseAnimated();
}

void UsernamePopup::CloseAnimated() {
  closing_ = true;
  engine::GameObject* self = gameObject();
  engine::animate::Scale(holder ? holder : self, 0.9f, 0.2f)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self] { self->engine().Destroy(self); });
}

void UsernamePopup::Reflect(engine::TypeBuilder<UsernamePopup>& t) {
  t.Field("holder", &UsernamePopup::holder)
      .Field("InputField", &UsernamePopup::InputField)
      .Field("frameText", &UsernamePopup::frameText)
      .Field("minSize", &UsernamePopup::minSize)
      .State("isLock", &UsernamePopup::isLock_)
      .Method("ControlUsername", &UsernamePopup::ControlUsername)
      .Method("UpdateUsername", &UsernamePopup::UpdateUsername)
      .Method("ClosePopup", &UsernamePopup::ClosePopup);
}
