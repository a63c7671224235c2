// What the game sees of the store, for both a file-backed and a memory-only store.
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <variant>

#include "tests/store/store_test_util.h"

namespace engine {
namespace {

using store_test::StoreErrors;
using store_test::TempDir;
using Kind = SettingsStore::Kind;

// Runs one set of checks against a SettingsStore held in memory and one backed by a file. A test
// writes through store_, calls Reopen and reads again: with a file this shows what was saved,
// while in memory the same object simply carries on. The expectations are the same for both, so
// the two backings cannot drift apart in the behaviour tested here. AwkwardEntries and
// ExpectEntries supply and check the hard keys and values of the round-trip test.
enum class Backing { kMemory, kFile };

class StoreTest : public ::testing::TestWithParam<Backing> {
 protected:
  void SetUp() override {
    // Discards earlier log lines, so StoreErrors reports only what this test causes.
    Log::TakeRecent();
    Reopen();
  }

  // A file store is closed and opened again, so every check after it reads what reached the disk.
  void Reopen() {
    // A memory store's contents live only in the object, so it is created once and kept; replacing
    // it here would lose the values under test.
    if (GetParam() == Backing::kMemory) {
      if (!store_) store_ = SettingsStore::InMemory();
      return;
    }
    // Closed first because the assignment alone would run Open while the old store still had the
    // file open.
    store_.reset();
    store_ = SettingsStore::Open(dir_.path() / "save" / "settings.db");
    ASSERT_TRUE(store_->persistent());
  }

  // Declared before store_ so that it is destroyed after it, when the file is already closed.
  TempDir dir_;
  std::unique_ptr<SettingsStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Backings, StoreTest, ::testing::Values(Backing::kMemory, Backing::kFile),
                         [](const auto& info) {
                           return info.param == Backing::kMemory ? "Memory" : "File";
                         });

struct Entry {
  std::string key;
  std::variant<int, std::string> value;
};

// Keys must stay distinct, since the test compares the number of keys with the number of entries.
// The two keys starting with nul differ only after a zero byte, so cutting them there would merge
// them.
std::vector<Entry> AwkwardEntries() {
  std::string allBytes;
  for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
  std::string big(3 << 20, '\0');
  // Neighbouring bytes of the 3 MiB value differ, so lost or shifted pieces show.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) >> 3);
  return {
      {"coins", 120},
      {"", 7},
      {"it's a \"quoted\" key", -1},
      {"'); DROP TABLE settings; --", INT_MIN},
      {"level%_*?", INT_MAX},
      {std::string("nul\0inside", 10), 0},
      {std::string("nul\0other", 9), 1},
      {"\xff\xfe\x80 not utf-8", 2},
      {"\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87 \xf0\x9f\x8e\xa4", "\xe2\x9c\xa8 star"},
      {std::string(20000, 'k'), "long key"},
      {"empty", ""},
      {"nuls", std::string(3, '\0')},
      {"all bytes", allBytes},
      {"broken utf-8", "\xc3\x28\xa0\xa1\xed\xa0\x80"},
      {"big", big},
  };
}

void ExpectEntries(const SettingsStore& store, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    SCOPED_TRACE("key of " + std::to_string(e.key.size()) + " bytes: " + e.key.substr(0, 40));
    ASSERT_TRUE(store.HasKey(e.key));
    if (const int* number = std::get_if<int>(&e.value)) {
      EXPECT_EQ(store.KindOf(e.key), Kind::Int);
      // The default 12345 is not among the test values, so a lookup that fails cannot look right.
      EXPECT_EQ(store.GetInt(e.key, 12345), *number);
    } else {
      EXPECT_EQ(store.KindOf(e.key), Kind::String);
      // EXPECT_TRUE instead of EXPECT_EQ keeps a mismatch from printing megabytes of binary.
      EXPECT_TRUE(store.GetString(e.key, "default") == std::get<std::string>(e.value));
    }
  }
}

TEST_P(StoreTest, MissingKeysReadAsDefaults) {
  EXPECT_FALSE(store_->HasKey("coins"));
  EXPECT_EQ(store_->KindOf("coins"), Kind::None);
  EXPECT_EQ(store_->GetInt("coins"), 0);
  EXPECT_EQ(store_->GetInt("coins", 42), 42);
  EXPECT_EQ(store_->GetString("name"), "");
  EXPECT_EQ(store_->GetString("name", "Star"), "Star");
  EXPECT_TRUE(store_->Keys().empty());
}

TEST_P(StoreTest, AwkwardKeysAndValuesRoundTrip) {
  const std::vector<Entry> entries = AwkwardEntries();
  for (const Entry& e : entries) {
    if (const int* number = std::get_if<int>(&e.value)) {
      store_->SetInt(e.key, *number);
    } else {
      store_->SetString(e.key, std::get<std::string>(e.value));
    }
  }
  ExpectEntries(*store_, entries);
  Reopen();
  ExpectEntries(*store_, entries);
  EXPECT_EQ(store_->Keys().size(), entries.size());
  EXPECT_TRUE(StoreErrors().empty());
}

TEST_P(StoreTest, OverwritesAndTheOtherKindReadsAsDefault) {
  store_->SetInt("stars", 3);
  store_->SetString("name", "Mia");
  store_->SetInt("stars", 5);
  Reopen();
  EXPECT_EQ(store_->GetInt("stars"), 5);
  EXPECT_EQ(store_->GetString("stars", "none"), "none");
  EXPECT_EQ(store_->GetInt("name", -7), -7);

  // A key may change kind; the old value must not leak through.
  store_->SetString("stars", "five");
  store_->SetInt("name", 9);
  Reopen();
  EXPECT_EQ(store_->KindOf("stars"), Kind::String);
  EXPECT_EQ(store_->GetString("stars"), "five");
  EXPECT_EQ(store_->GetInt("stars", -1), -1);
  EXPECT_EQ(store_->KindOf("name"), Kind::Int);
  EXPECT_EQ(store_->GetInt("name"), 9);
  EXPECT_EQ(store_->GetString("name", "gone"), "gone");
}

TEST_P(StoreTest, DeletesReachTheDisk) {
  store_->SetInt("a", 1);
  store_->SetInt("b", 2);
  store_->SetString("c", "3");
  store_->DeleteKey("b");
  store_->DeleteKey("never set");
  Reopen();
  EXPECT_EQ(store_->Keys(), (std::vector<std::string>{"a", "c"}));

  store_->DeleteAll();
  Reopen();
  EXPECT_TRUE(store_->Keys().empty());
  store_->SetInt("a", 4);  // the store is still usable after a reset
  Reopen();
  EXPECT_EQ(store_->GetInt("a"), 4);
}

TEST_P(StoreTest, KeysAreSortedBytewise) {
  const std::vector<std::string> keys = {"b", "a", "", "\xff", "B", std::string("a\0b", 3), "ab"};
  for (const std::string& key : keys) store_->SetInt(key, 1);
  Reopen();
  // Bytes compare as unsigned: B (0x42) comes before a (0x61), the zero byte puts its key between
  // a and ab, and 0xff is last, where a signed comparison would put it before the letters.
  std::vector<std::string> expected = {"", "B", "a", std::string("a\0b", 3), "ab", "b", "\xff"};
  EXPECT_EQ(store_->Keys(), expected);
}

TEST_P(StoreTest, OversizedValueIsRefusedWithALogLine) {
  store_->SetString("photo", "small");
  // A value of kMaxEntryBytes is already too large here, and the refusal leaves the earlier value
  // in place.
  store_->SetString("photo", std::string(SettingsStore::kMaxEntryBytes, 'x'));
  const auto errors = StoreErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"photo\""), std::string::npos) << errors[0];
  Reopen();
  EXPECT_EQ(store_->GetString("photo"), "small");
}

}  // namespace
}  // namespace engine
