// The player's central counters, kept in the settings store under fixed keys, and the one number
// format every screen uses for likes, followers and prices (1234567 -> "1.234.567").
// Nothing is cached here: every call reads or writes the store.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

class LevelManager {
 public:
  // The highest level index the game counts to (a million levels); a stored level is read back
  // into 0 ... kMaxLevel.
  static constexpr int kMaxLevel = 999999;
  static int GetLevel();
  static void SetLevel(int level);
  static void IncrementLevel();
  static void Reflect(engine::TypeBuilder<LevelManager>& t);
};

class LikeManager {
 public:
  // The stored total, a negative one read as 0.
  static int GetPoint();
  static void IncrementPoint(int point);
  static void DecramentPoint(int point);
  // Display text of likePoint; of the stored like total when likePoint is 0.
  static std::string ConvertToStringLikePoint(int likePoint);
  static int ConvertToIntLikePoint(const std::string& likePoint);
  static void Reflect(engine::TypeBuilder<LikeManager>& t);
};

class FollowerManager : public engine::Component {
 public:
  // The stored total, a negative one read as 0.
  static int GetFollower();
  static void IncrementFollower(int follower);
  static void DecramentFollower(int follower);
  static std::string ConvertToStringFollowerPoint(int follower);
  static int ConvertToIntFollowerPoint(const std::string& follower);
  static void Reflect(engine::TypeBuilder<FollowerManager>& t);
};

class UsernameManager : public engine::Component {
 public:
  static constexpr const char* kDefaultName = "username";
  static constexpr size_t kMaxLength = 16;  // characters, not counting marks on letters
  // The stored name, cleaned and in lower case ("username" while none was chosen, or when nothing
  // is left of the stored one once cleaned).
  static std::string GetUsername();
  // A name as the game keeps it: valid UTF-8 without controls or invisible characters, every run
  // of blanks one space and none at the ends, marks only on letters (three at most), at most
  // kMaxLength characters. Case is left alone. Empty when nothing visible was typed.
  static std::string CleanName(std::string_view typed);
  // Characters of a cleaned name as a reader counts them: a letter with its marks is one.
  static size_t Length(std::string_view cleaned);
  static void SetUsername(const std::string& newUsername);
  static void Reflect(engine::TypeBuilder<UsernameManager>& t);
};

// Digits grouped in threes with "." between the groups; negative numbers keep a leading "-".
std::string FormatDisplayNumber(long long value);
// Lower case for ASCII and the common accented Latin, Greek and Cyrillic capitals; other text
// passes through unchanged. Invalid UTF-8 bytes pass through as they are.
std::string LowerCaseUtf8(std::string_view text);

void RegisterProgressTypes();
