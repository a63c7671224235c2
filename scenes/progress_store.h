// The player's central counters, kept in the settings store under fixed keys, and the one number
// format every screen uses for likes, followers and prices (1234567 -> "1.234.567").
// Nothing is cached here: every call reads or writes the store.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

class LevelManager {
 public:
  static int GetLevel();
  static void SetLevel(int level);
  static void IncrementLevel();
  static void Reflect(engine::TypeBuilder<LevelManager>& t);
};

class LikeManager {
 public:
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
  // The stored name in lower case ("username" while none was chosen).
  static std::string GetUsername();
  static void SetUsername(const std::string& newUsername);
  static void Reflect(engine::TypeBuilder<UsernameManager>& t);
};

// Digits grouped in threes with "." between the groups; negative numbers keep a leading "-".
std::string FormatDisplayNumber(long long value);
// Lower case for ASCII and the common accented Latin, Greek and Cyrillic capitals; other text
// passes through unchanged. Invalid UTF-8 bytes pass through as they are.
std::string LowerCaseUtf8(std::string_view text);

void RegisterProgressTypes();
