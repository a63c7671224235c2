// Where the store's file is a copy that lands after the write returns (the browser's IndexedDB),
// each committed change is journaled first and applied again at the next start: a page closed
// before the copy landed loses nothing the game was told was saved.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/durable_sync.h"
#include "platform/store/settings_store.h"
#include "tests/store/store_test_util.h"

namespace engine {
namespace {

using store_test::ReadBytes;
using store_test::StoreErrors;
using store_test::TempDir;
using store_test::WriteBytes;
namespace fs = std::filesystem;

// The journal as the page keeps it: records per name, dropped when a copy lands.
class MemoryJournal final : public DurableJournal {
 public:
  bool Append(std::string_view name, std::span<const std::uint8_t> record) override {
    records_[std::string(name)].emplace_back(record.begin(), record.end());
    return true;
  }
  std::vector<std::vector<std::uint8_t>> Records(std::string_view name) override {
    const auto it = records_.find(std::string(name));
    return it == records_.end() ? std::vector<std::vector<std::uint8_t>>{} : it->second;
  }
  void Clear() { records_.clear(); }
  std::map<std::string, std::vector<std::vector<std::uint8_t>>>& records() { return records_; }

 private:
  std::map<std::string, std::vector<std::vector<std::uint8_t>>> records_;
};

using Contents = std::map<std::string, std::variant<int, std::string>>;

Contents ContentsOf(const SettingsStore& store) {
  Contents out;
  for (const std::string& key : store.Keys()) {
    if (store.KindOf(key) == SettingsStore::Kind::Int) out[key] = store.GetInt(key);
    else out[key] = store.GetString(key);
  }
  return out;
}

class StoreJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = SetDurableJournal(&journal_);
    Log::TakeRecent();
    Open();
  }
  void TearDown() override {
    store_.reset();
    SetDurableJournal(before_);
  }

  void Open() {
    store_.reset();
    store_ = SettingsStore::Open(file_);
    ASSERT_TRUE(store_->persistent());
  }

  // A copy of the store's files lands where they are kept; the journal before it is dropped.
  void Land() {
    copy_.clear();
    for (const fs::path& f : Files()) {
      if (fs::exists(f)) copy_[f] = ReadBytes(f);
    }
    journal_.Clear();
  }

  // The page closed before the next copy landed: the files are what the last copy held.
  void LoseWritesSinceTheCopy() {
    store_.reset();
    for (const fs::path& f : Files()) {
      const auto it = copy_.find(f);
      if (it == copy_.end()) fs::remove(f);
      else WriteBytes(f, it->second);
    }
  }

  std::vector<fs::path> Files() const {
    return {file_, fs::path(file_.string() + "-wal"), fs::path(file_.string() + "-shm")};
  }

  TempDir dir_;
  fs::path file_ = dir_.path() / "settings.db";
  MemoryJournal journal_;
  DurableJournal* before_ = nullptr;
  std::map<fs::path, std::string> copy_;
  std::unique_ptr<SettingsStore> store_;
};

struct LostWrites {
  const char* name;
  std::function<void(SettingsStore&)> after;  // the writes made after the copy landed
};

void PrintTo(const LostWrites& writes, std::ostream* out) {
  *out << writes.name;
}

const LostWrites kLostWrites[] = {
    {"NewAndChangedValues",
     [](SettingsStore& s) {
       s.SetInt("level", 4);
       s.SetInt("point", -17);
       s.SetString("name", std::string("We\0bb\xff", 6));
       s.SetInt("level", 5);
     }},
    {"DeletedKey", [](SettingsStore& s) { s.DeleteKey("name"); }},
    {"DeleteAllThenNewValues",
     [](SettingsStore& s) {
       s.DeleteAll();
       s.SetInt("sound", 0);
     }},
};

class LostWritesTest : public StoreJournalTest, public ::testing::WithParamInterface<LostWrites> {};

INSTANTIATE_TEST_SUITE_P(Journal, LostWritesTest, ::testing::ValuesIn(kLostWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LostWritesTest, AreBackAtTheNextStart) {
  store_->SetInt("level", 3);
  store_->SetString("name", "Webby");
  Land();
  const Contents landed = ContentsOf(*store_);
  GetParam().after(*store_);
  const Contents acknowledged = ContentsOf(*store_);
  ASSERT_NE(acknowledged, landed);

  // Without its journal the file really is the old copy...
  LoseWritesSinceTheCopy();
  SetDurableJournal(nullptr);
  Open();
  EXPECT_EQ(ContentsOf(*store_), landed);
  SetDurableJournal(&journal_);

  // ...and with it every acknowledged write is back, and stays after the next copy lands.
  LoseWritesSinceTheCopy();
  Open();
  EXPECT_EQ(ContentsOf(*store_), acknowledged);
  Land();
  Open();
  EXPECT_EQ(ContentsOf(*store_), acknowledged);
  EXPECT_TRUE(StoreErrors().empty());
}

TEST_F(StoreJournalTest, ApplyingRecordsTheFileAlreadyHoldsChangesNothing) {
  store_->SetInt("level", 3);
  store_->SetInt("point", 40);
  store_->DeleteKey("point");
  store_->SetInt("level", 4);
  const Contents acknowledged = ContentsOf(*store_);
  Open();  // the copy landed, but the page closed before the journal was dropped
  EXPECT_EQ(ContentsOf(*store_), acknowledged);
  store_->SetInt("point", 9);
  Open();
  EXPECT_EQ(store_->GetInt("point"), 9);
  EXPECT_EQ(store_->GetInt("level"), 4);
}

TEST_F(StoreJournalTest, UnreadableRecordIsSkippedWithALogLineAndTheRestApplied) {
  Land();
  store_->SetInt("level", 3);
  auto& records = journal_.records().begin()->second;
  // Cut short, an unknown operation, and nothing at all.
  std::vector<std::uint8_t> cut = records.front();
  cut.pop_back();
  records.push_back(cut);
  records.push_back({'X', 0, 0, 0, 0});
  records.push_back({});
  store_->SetInt("point", 12);
  LoseWritesSinceTheCopy();
  Open();
  EXPECT_EQ(store_->GetInt("level"), 3);
  EXPECT_EQ(store_->GetInt("point"), 12);
  const std::vector<std::string> errors = StoreErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("skipped 3 unreadable journal record(s)"), std::string::npos)
      << errors[0];
}

}  // namespace
}  // namespace engine
