/*
 * Checks how the player's level, likes, followers and name are stored, read back and shown. The
 * managers are called statically, while their values live in the settings of the running engine,
 * so the fixture has to create an engine before a test touches them. Some tests write raw values
 * into the settings and read them through a manager, to show that cleaning and clamping happen on
 * reading. Others change values through a manager and look at the totals or the stored text.
 */
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/store/settings_store.h"
#include "scenes/progress_store.h"

namespace {

class ProgressTest : public ::testing::Test {
 protected:
  // Runs before each test, so registration has to stand being repeated in one process. The new
  // engine keeps progress from leaking between tests.
  void SetUp() override {
    RegisterAllTypes();
    game = std::make_unique<engine::Engine>(engine::EngineOptions{});
  }
  std::unique_ptr<engine::Engine> game;
};

TEST_F(ProgressTest, FreshInstallDefaults) {
  EXPECT_EQ(LevelManager::GetLevel(), 0);
  EXPECT_EQ(LikeManager::GetPoint(), 0);
  EXPECT_EQ(FollowerManager::GetFollower(), 0);
  EXPECT_EQ(UsernameManager::GetUsername(), "username");
}

TEST_F(ProgressTest, DisplayFormatGroupsDigitsInThrees) {
  // Groups are counted from the right and the minus sign is not a digit, so -1234 becomes
  // "-1.234".
  const std::pair<long long, const char*> cases[] = {
      {0, "0"},       {1, "1"},           {7, "7"},           {950, "950"},          {999, "999"},
      {1000, "1.000"}, {1234, "1.234"},   {100000, "100.000"}, {1000000, "1.000.000"}, {1234567, "1.234.567"},
      {2147483647, "2.147.483.647"},      {-1234, "-1.234"}};
  for (auto [n, text] : cases) EXPECT_EQ(FormatDisplayNumber(n), text) << n;
  for (auto [n, text] : cases) {
    // Only positive numbers are parsed back; 0 and the negative one are checked for display alone.
    if (n > 0) {
      EXPECT_EQ(LikeManager::ConvertToIntLikePoint(text), n) << text;
    }
  }
}

TEST_F(ProgressTest, ZeroShowsTheStoredTotal) {
  // Zero stands for "the stored total", so it prints "0" only while that total is zero. Other
  // numbers are formatted as given.
  EXPECT_EQ(LikeManager::ConvertToStringLikePoint(0), "0");
  LikeManager::IncrementPoint(2500);
  EXPECT_EQ(LikeManager::ConvertToStringLikePoint(0), "2.500");
  EXPECT_EQ(LikeManager::ConvertToStringLikePoint(12), "12");
  FollowerManager::IncrementFollower(1000000);
  EXPECT_EQ(FollowerManager::ConvertToStringFollowerPoint(0), "1.000.000");
}

TEST_F(ProgressTest, TotalsAddAndNeverWrapPastThirtyTwoBits) {
  LikeManager::IncrementPoint(100);
  LikeManager::DecramentPoint(30);
  LikeManager::IncrementPoint(-20);
  EXPECT_EQ(LikeManager::GetPoint(), 50);
  // 50 + 2147483600 is 3 more than a 32-bit int can hold, so the total stops at the maximum.
  LikeManager::IncrementPoint(2147483600);
  EXPECT_EQ(LikeManager::GetPoint(), 2147483647);  // a wrap would turn a rich player into a debtor
  LevelManager::SetLevel(41);
  LevelManager::IncrementLevel();
  EXPECT_EQ(LevelManager::GetLevel(), 42);
}

// A stored name is shown as cleaned as a typed one: whatever wrote the store, the result popup
// never shows controls, direction overrides or an invisible name.
TEST_F(ProgressTest, StoredNameIsReadBackCleaned) {
  // The first literal is split because a hex escape would otherwise swallow the A of "Admin". Runs
  // of spaces shrink to one, and a long name is cut to 16 characters.
  const std::pair<const char*, const char*> cases[] = {
      {"\xe2\x80\xae" "Admin\x01\xff", "admin"},
      {"  Ana   Lu  ", "ana lu"},
      {"\xe3\x85\xa4\xe3\x85\xa4\xe3\x85\xa4", "username"},  // nothing visible: no name chosen
      {"", "username"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
  };
  for (auto [stored, shown] : cases) {
    game->settings().SetString("username", stored);
    EXPECT_EQ(UsernameManager::GetUsername(), shown) << stored;
  }
}

// Values that no play can produce are read back into the game's range: a top level that would
// wrap round, a level or totals below zero that would make a win cost likes.
TEST_F(ProgressTest, StoredCountersAreReadIntoTheirRange) {
  const struct {
    const char* key;
    int stored, read;
  } cases[] = {
      {"level", -5, 0},
      {"level", 2147483647, LevelManager::kMaxLevel},
      {"level", 41, 41},
      {"point", -1000, 0},
      {"point", 2147483647, 2147483647},
      {"follower", -1, 0},
  };
  for (const auto& c : cases) {
    game->settings().SetInt(c.key, c.stored);
    const int read = std::string(c.key) == "level"   ? LevelManager::GetLevel()
                     : std::string(c.key) == "point" ? LikeManager::GetPoint()
                                                     : FollowerManager::GetFollower();
    EXPECT_EQ(read, c.read) << c.key << " " << c.stored;
  }
  // Adding one to this stored value would overflow, so it must be clamped before the increment,
  // and the corrected level is what gets saved.
  game->settings().SetInt("level", 2147483647);
  LevelManager::IncrementLevel();
  EXPECT_EQ(game->settings().GetInt("level"), LevelManager::kMaxLevel);
  // The debt is read as 0 before the 30 is added; otherwise the result would be -970.
  game->settings().SetInt("point", -1000);
  LikeManager::IncrementPoint(30);
  EXPECT_EQ(LikeManager::GetPoint(), 30);
}

TEST_F(ProgressTest, UsernameIsStoredAsTypedAndReadInLowerCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"StarSinger", "starsinger"}, {"ÉLODIE", "élodie"}, {"ΑΘΗΝΑ", "αθηνα"}, {"ИВАН", "иван"},
      {"İstanbul", "istanbul"}, {"Zoë_99", "zoë_99"}, {"UserName", "username"}};
  for (auto [typed, lower] : cases) {
    UsernameManager::SetUsername(typed);
    // The settings keep the typed spelling; lower case is applied only on reading, and beyond
    // ASCII too.
    EXPECT_EQ(game->settings().GetString("username"), typed);
    EXPECT_EQ(UsernameManager::GetUsername(), lower) << typed;
  }
}

}  // namespace
