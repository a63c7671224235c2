#include "scenes/progress_store.h"

#include <charconv>

#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/store/settings_store.h"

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

}  // namespace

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

int LevelManager::GetLevel() { return Store().GetInt("level", 0); }
void LevelManager::SetLevel(int level) { Store().SetInt("level", level); }
void LevelManager::IncrementLevel() { Store().SetInt("level", SaturatingAdd(GetLevel(), 1)); }

int LikeManager::GetPoint() { return Store().GetInt("point", 0); }
void LikeManager::IncrementPoint(int point) { Store().SetInt("point", SaturatingAdd(GetPoint(), point)); }
void LikeManager::DecramentPoint(int point) {
  Store().SetInt("point", SaturatingAdd(GetPoint(), -static_cast<long long>(point)));
}
std::string LikeManager::ConvertToStringLikePoint(int likePoint) {
  return FormatDisplayNumber(likePoint != 0 ? likePoint : GetPoint());
}
int LikeManager::ConvertToIntLikePoint(const std::string& likePoint) { return ParseDisplayNumber(likePoint); }

int FollowerManager::GetFollower() { return Store().GetInt("follower", 0); }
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

std::string UsernameManager::GetUsername() { return LowerCaseUtf8(Store().GetString("username", kDefaultName)); }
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
