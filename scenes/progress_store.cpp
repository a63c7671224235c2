#include "scenes/progress_store.h"

#include <algorithm>
#include <charconv>

#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/store/settings_store.h"
#include "platform/ui/utf8.h"

namespace {

engine::SettingsStore& Store() { return engine::Engine::Current().settings(); }

// Adds in 64 bits and keeps the stored 32-bit total from wrapping round into negative numbers.
int SaturatingAdd(int a, long long b) {
  long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

int ParseDisplayNumber(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c != '.') digits += c;
  int value = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty()) return 0;
  return value;
}

// ---- user names ----

char32_t DecodeAt(std::string_view s, size_t i, size_t n) {
  auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
  switch (n) {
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

size_t LeadLength(unsigned char b) {
  return b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
}

bool In(char32_t cp, char32_t lo, char32_t hi) { return cp >= lo && cp <= hi; }

// Characters that draw nothing: controls, format characters that reorder, join or hide text,
// fillers and variation selectors, tags, and non-characters.
bool IsInvisible(char32_t cp) {
  return cp < 0x20 || In(cp, 0x7F, 0x9F) || cp == 0xAD || cp == 0x34F || cp == 0x61C ||
         In(cp, 0x115F, 0x1160) || In(cp, 0x17B4, 0x17B5) || In(cp, 0x180B, 0x180F) ||
         In(cp, 0x200B, 0x200F) || In(cp, 0x2028, 0x202E) || In(cp, 0x2060, 0x206F) ||
         cp == 0x3164 || In(cp, 0xFE00, 0xFE0F) || cp == 0xFEFF || cp == 0xFFA0 ||
         In(cp, 0xFFF0, 0xFFFB) || In(cp, 0xFDD0, 0xFDEF) || (cp & 0xFFFE) == 0xFFFE ||
         In(cp, 0x1BCA0, 0x1BCA3) || In(cp, 0x1D173, 0x1D17A) || In(cp, 0xE0000, 0xE0FFF);
}

// Characters that draw as empty space; inside a name they become one plain space.
bool IsBlank(char32_t cp) {
  return cp == ' ' || cp == 0xA0 || cp == 0x1680 || In(cp, 0x2000, 0x200A) || cp == 0x202F ||
         cp == 0x205F || cp == 0x2800 || cp == 0x3000;
}

// Marks drawn on the letter before them.
bool IsCombiningMark(char32_t cp) {
  return In(cp, 0x300, 0x36F) || In(cp, 0x1AB0, 0x1AFF) || In(cp, 0x1DC0, 0x1DFF) ||
         In(cp, 0x20D0, 0x20FF) || In(cp, 0xFE20, 0xFE2F);
}

// A letter keeps at most this many marks: enough for any script, too few to pile up over the
// lines around the name.
constexpr int kMaxMarksPerLetter = 3;

}  // namespace

std::string UsernameManager::CleanName(std::string_view typed) {
  const std::string valid = engine::ui::SanitizeUtf8(typed);
  std::string out;
  bool pendingSpace = false;  // blanks seen since the last letter
  int marks = -1;             // marks on the last letter; -1: no letter to carry one
  size_t letters = 0;
  for (size_t i = 0; i < valid.size() && letters < kMaxLength;) {
    const size_t n = std::min(LeadLength(static_cast<unsigned char>(valid[i])), valid.size() - i);
    const char32_t cp = DecodeAt(valid, i, n);
    const std::string_view sequence(valid.data() + i, n);
    i += n;
    if (IsInvisible(cp)) continue;
    if (IsBlank(cp)) {
      pendingSpace = !out.empty();
      marks = -1;
      continue;
    }
    if (IsCombiningMark(cp)) {
      if (marks < 0 || marks >= kMaxMarksPerLetter) continue;
      ++marks;
      out.append(sequence);
      continue;
    }
    if (pendingSpace) {
      if (letters + 1 >= kMaxLength) break;  // a name never ends in a space
      out += ' ';
      ++letters;
      pendingSpace = false;
    }
    out.append(sequence);
    ++letters;
    marks = 0;
  }
  return out;
}

size_t UsernameManager::Length(std::string_view cleaned) {
  size_t letters = 0;
  for (size_t i = 0; i < cleaned.size();) {
    const size_t n = std::min(LeadLength(static_cast<unsigned char>(cleaned[i])), cleaned.size() - i);
    if (!IsCombiningMark(DecodeAt(cleaned, i, n))) ++letters;
    i += n;
  }
  return letters;
}

std::string FormatDisplayNumber(long long value) {
  bool negative = value < 0;
  unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(v);
  std::string out;
  int lead = static_cast<int>(digits.size() % 3);
  if (lead == 0) lead = 3;
  out.append(digits, 0, static_cast<size_t>(lead));
  for (size_t i = static_cast<size_t>(lead); i < digits.size(); i += 3) {
    out += '.';
    out.append(digits, i, 3);
  }
  return negative ? "-" + out : out;
}

std::string LowerCaseUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  auto append = [&](char32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  };
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
      char32_t cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      char32_t lower = cp;
      if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) lower = cp + 0x20;              // Latin-1
      else if (cp >= 0x100 && cp <= 0x17F && cp != 0x130 && cp != 0x131 && cp != 0x138 && cp != 0x149 && cp != 0x17F) {
        // Latin Extended-A pairs: capitals on even code points up to U+0137, odd ones after.
        bool evenPairs = cp <= 0x137 || (cp >= 0x14A && cp <= 0x177);
        if (evenPairs ? (cp % 2 == 0) : (cp % 2 == 1 && cp != 0x178)) lower = cp + 1;
        if (cp == 0x178) lower = 0xFF;
      } else if (cp == 0x130) lower = 'i';                                          // dotted capital I
      else if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) lower = cp + 0x20;         // Greek
      else if (cp >= 0x410 && cp <= 0x42F) lower = cp + 0x20;                        // Cyrillic
      else if (cp >= 0x400 && cp <= 0x40F) lower = cp + 0x50;
      append(lower);
      i += 2;
      continue;
    }
    out += static_cast<char>(c);  // other sequences are copied byte by byte
    ++i;
  }
  return out;
}

// Stored values are read back into the range the game works in: a store edited by hand or
// written by another build must not make the level wrap round at the top (every count that adds to
// it) nor, below zero, make a won level take likes and followers away.
int LevelManager::GetLevel() { return std::clamp(Store().GetInt("level", 0), 0, kMaxLevel); }
void LevelManager::SetLevel(int level) { Store().SetInt("level", level); }
void LevelManager::IncrementLevel() { Store().SetInt("level", std::min(GetLevel() + 1, kMaxLevel)); }

int LikeManager::GetPoint() { return std::max(Store().GetInt("point", 0), 0); }
void LikeManager::IncrementPoint(int point) { Store().SetInt("point", SaturatingAdd(GetPoint(), point)); }
void LikeManager::DecramentPoint(int point) {
  Store().SetInt("point", SaturatingAdd(GetPoint(), -static_cast<long long>(point)));
}
std::string LikeManager::ConvertToStringLikePoint(int likePoint) {
  return FormatDisplayNumber(likePoint != 0 ? likePoint : GetPoint());
}
int LikeManager::ConvertToIntLikePoint(const std::string& likePoint) { return ParseDisplayNumber(likePoint); }

int FollowerManager::GetFollower() { return std::max(Store().GetInt("follower", 0), 0); }
void FollowerManager::IncrementFollower(int follower) {
  Store().SetInt("follower", SaturatingAdd(GetFollower(), follower));
}
void FollowerManager::DecramentFollower(int follower) {
  Store().SetInt("follower", SaturatingAdd(GetFollower(), -static_cast<long long>(follower)));
}
std::string FollowerManager::ConvertToStringFollowerPoint(int follower) {
  return FormatDisplayNumber(follower != 0 ? follower : GetFollower());
}
int FollowerManager::ConvertToIntFollowerPoint(const std::string& follower) { return ParseDisplayNumber(follower); }

std::string UsernameManager::GetUsername() {
  // Cleaned as a typed name is: the store may hold what an older build or another tool wrote.
  const std::string name = LowerCaseUtf8(CleanName(Store().GetString("username", kDefaultName)));
  return name.empty() ? kDefaultName : name;
}
void UsernameManager::SetUsername(const std::string& newUsername) { Store().SetString("username", newUsername); }

void LevelManager::Reflect(engine::TypeBuilder<LevelManager>& t) {
  t.StaticMethod("GetLevel", &LevelManager::GetLevel)
      .StaticMethod("SetLevel", &LevelManager::SetLevel)
      .StaticMethod("IncrementLevel", &LevelManager::IncrementLevel);
}

void LikeManager::Reflect(engine::TypeBuilder<LikeManager>& t) {
  t.StaticMethod("GetPoint", &LikeManager::GetPoint)
      .StaticMethod("IncrementPoint", &LikeManager::IncrementPoint)
      .StaticMethod("DecramentPoint", &LikeManager::DecramentPoint)
      .StaticMethod("ConvertToStringLikePoint", &LikeManager::ConvertToStringLikePoint)
      .StaticMethod("ConvertToIntLikePoint", &LikeManager::ConvertToIntLikePoint);
}

void FollowerManager::Reflect(engine::TypeBuilder<FollowerManager>& t) {
  t.StaticMethod("GetFollower", &FollowerManager::GetFollower)
      .StaticMethod("IncrementFollower", &FollowerManager::IncrementFollower)
      .StaticMethod("DecramentFollower", &FollowerManager::DecramentFollower)
      .StaticMethod("ConvertToStringFollowerPoint", &FollowerManager::ConvertToStringFollowerPoint)
      .StaticMethod("ConvertToIntFollowerPoint", &FollowerManager::ConvertToIntFollowerPoint);
}

void UsernameManager::Reflect(engine::TypeBuilder<UsernameManager>& t) {
  t.StaticMethod("GetUsername", &UsernameManager::GetUsername)
      .StaticMethod("SetUsername", &UsernameManager::SetUsername);
}

void RegisterProgressTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.Add<LevelManager>("LevelManager");
  r.Add<LikeManager>("LikeManager");
  r.Add<FollowerManager>("FollowerManager");
  r.Add<UsernameManager>("UsernameManager");
}
