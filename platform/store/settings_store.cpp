/*
 * Keeps all loaded settings in a hash map that answers the reads, and passes changes on to a
 * SettingsDb. Open prepares the folder, clears away things that cannot be journals, moves a
 * damaged file aside and fills the map from the rows it gets back. The setters and deleters change
 * the map first and then call Save, which does nothing when there is no database. After a failed
 * write diskBehind_ is set, and the next change rewrites the whole table from the map instead of
 * writing one entry.
 */
#include "platform/store/settings_store.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/settings_db.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kArea = "store";

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  // Appends to the file name itself rather than adding a path component: "a.db" with "-wal" gives
  // "a.db-wal", the name SQLite uses.
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  // Does not follow links, so a link whose target is gone still counts as existing and its name as
  // taken.
  return fs::exists(fs::symlink_status(path, ec));
}

// Journals belong to the file they were written for: left next to a fresh store, SQLite would
// replay them into it.
constexpr std::string_view kJournals[] = {"-wal", "-journal"};

// What SQLite keeps beside the file. Where one of these names holds a FIFO, a socket, a device, a
// link or a folder, SQLite would wait on it for ever or fail every write: none of them can hold a
// journal, so they are cleared away. False (and *why) when one cannot be.
constexpr std::string_view kCompanions[] = {"-wal", "-journal", "-shm"};

// Has to run before SQLite opens the file. Looking at the entry itself means a link is removed and
// its target left alone. A folder with something in it cannot be removed this way, so that case
// returns false.
bool ClearSpecialCompanions(const fs::path& file, std::string* why) {
  for (std::string_view suffix : kCompanions) {
    const fs::path companion = WithSuffix(file, suffix);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(companion, ec);
    if (!fs::exists(status) || status.type() == fs::file_type::regular) continue;
    fs::remove(companion, ec);
    if (ec) {
      *why = companion.string() + " is not a file and cannot be removed: " + ec.message();
      return false;
    }
    Log::Error(kArea, "removed " + companion.string() + ": not a file, so not a journal");
  }
  return true;
}

// "-shm" is not looked for, because it holds only an index of the log and no settings.
bool HasOrphanJournal(const fs::path& file) {
  return std::any_of(std::begin(kJournals), std::end(kJournals),
                     [&](std::string_view suffix) { return Exists(WithSuffix(file, suffix)); });
}

// Renames the damaged file and its journals to "<file>.corrupt-<unix seconds>[-n]" so the player's
// old progress stays on disk for a rescue. Returns the new name, or an empty path with `error` set.
fs::path MoveAside(const fs::path& file, std::string* error) {
  const fs::path base = WithSuffix(file, ".corrupt-" + std::to_string(std::time(nullptr)));
  fs::path aside = base;
  // Each try starts from base again, so the names run "X", "X-2", "X-3" and not "X-2-3". The
  // journal names must be free too, or a rename could replace the journals of an earlier rescue.
  for (int n = 2;
       Exists(aside) || Exists(WithSuffix(aside, "-wal")) || Exists(WithSuffix(aside, "-journal"));
       ++n) {
    aside = WithSuffix(WithSuffix(base, "-"), std::to_string(n));
  }
  std::error_code ec;
  // The database may be missing when only a journal was left behind. It is moved first: if that
  // fails, nothing has changed and the file still has its journals beside it.
  if (Exists(file)) {
    fs::rename(file, aside, ec);
    if (ec) {
      *error = "cannot rename it to " + aside.string() + ": " + ec.message();
      return {};
    }
  }
  for (std::string_view suffix : kJournals) {
    const fs::path journal = WithSuffix(file, suffix);
    if (!Exists(journal)) continue;
    fs::rename(journal, WithSuffix(aside, suffix), ec);
    // A journal that cannot be renamed is deleted, since keeping it next to the fresh store would
    // be worse than losing it. What counts is whether the name is free afterwards.
    if (ec) fs::remove(journal, ec);
    if (Exists(journal)) {
      *error = "cannot move " + journal.string() + " out of the way";
      return {};
    }
  }
  fs::remove(WithSuffix(file, "-shm"), ec);  // only an index of the log, rebuilt on open
  return aside;
}

// Keys may hold any bytes; keep log lines short and printable.
std::string ForLog(std::string_view key) {
  constexpr std::size_t kMaxShown = 64;
  std::string out = "\"";
  for (std::size_t i = 0; i < key.size() && i < kMaxShown; ++i) {
    // Where char is signed, a byte above 0x7f would be negative and c >> 4 would index before the
    // start of kHex.
    const auto c = static_cast<unsigned char>(key[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (key.size() > kMaxShown) out += "...";
  return out + "\"";
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore({}));
}

// Always returns a store. The inMemory helper hands over the one built so far, without a disk but
// with anything already in its cache.
std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
  std::unique_ptr<SettingsStore> store(new SettingsStore(file));
  auto inMemory = [&](const std::string& why) {
    Log::Error(kArea, "cannot save settings to " + file.string() + " (" + why +
                          "); progress made in this session will not be kept");
    return std::move(store);
  };
  if (file.empty()) return inMemory("no file name given");

  std::error_code ec;
  // A bare file name has no parent, and creating a folder with an empty name would report an
  // error.
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      return inMemory("cannot create folder " + file.parent_path().string() + ": " + ec.message());
    }
  }
  const fs::file_status status = fs::status(file, ec);
  const bool exists = status.type() != fs::file_type::not_found;
  // Looking up a missing file may set ec as well, so the error counts only when the result is
  // something other than not_found.
  if (ec && exists) return inMemory("cannot look at it: " + ec.message());
  if (std::string why; !ClearSpecialCompanions(file, &why)) return inMemory(why);

  SettingsDb::Opened opened;
  // A folder, pipe or device is never given to SQLite; it goes straight to being moved aside.
  if (exists && status.type() != fs::file_type::regular) {
    opened.health = SettingsDb::Health::kDamaged;
    opened.why = "it is not a regular file";
  } else if (!exists && HasOrphanJournal(file)) {
    opened.health = SettingsDb::Health::kDamaged;
    opened.why = "a journal was left without its database";
  } else {
    opened = SettingsDb::Open(file, /*create=*/!exists);
  }

  // Only damage moves the file; one that is merely locked stays in place. The second Open passes
  // create=true and so reports its failures as kUnavailable, which means this step cannot repeat.
  if (opened.health == SettingsDb::Health::kDamaged) {
    std::string error;
    const fs::path aside = MoveAside(file, &error);
    if (aside.empty()) return inMemory("it is damaged: " + opened.why + ", and " + error);
    Log::Error(kArea, "settings file " + file.string() + " is damaged (" + opened.why +
                          "); moved it to " + aside.string() + ", starting with default settings");
    opened = SettingsDb::Open(file, /*create=*/true);
  }
  if (opened.health != SettingsDb::Health::kOk) return inMemory(opened.why);

  store->cache_.reserve(opened.rows.size());
  for (auto& [key, value] : opened.rows) {
    // SQLite treats a TEXT key and a BLOB key with the same bytes as different rows, but here they
    // are one key, and the row read later wins.
    store->cache_.insert_or_assign(std::move(key), std::move(value));
  }
  if (opened.skippedRows > 0) {
    Log::Error(kArea, "ignored " + std::to_string(opened.skippedRows) + " unreadable entries in " +
                          file.string());
  }
  if (!opened.db) return inMemory(opened.why);  // readable but not writable: keep what we loaded
  store->disk_ = std::move(opened.db);
  return store;
}

bool SettingsStore::HasKey(std::string_view key) const {
  return cache_.find(key) != cache_.end();
}

SettingsStore::Kind SettingsStore::KindOf(std::string_view key) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return Kind::None;
  return std::holds_alternative<int>(it->second) ? Kind::Int : Kind::String;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = cache_.find(key);
  const std::string* value = it == cache_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  // Key and value share the limit of 33554432 bytes, so a 10-byte key leaves 33554422 for the
  // value. A refused call leaves the earlier value in place.
  if (key.size() + value.size() > kMaxEntryBytes) {
    Log::Error(kArea, "refusing to save " + ForLog(key) + ": " +
                          std::to_string(key.size() + value.size()) +
                          " bytes is over the limit of " + std::to_string(kMaxEntryBytes));
    return;
  }
  Set(key, std::string(value));
}

void SettingsStore::Set(std::string_view key, Value value) {
  if (key.size() > kMaxEntryBytes) {
    Log::Error(kArea, "refusing to save " + ForLog(key) + ": the key is over the size limit");
    return;
  }
  auto it = cache_.find(key);
  // Skipping an equal value saves an fsync. The comparison includes the kind, so the int 5 and the
  // string "5" differ. While the disk is behind, even an unchanged value goes on, to give the
  // rewrite another chance.
  if (it != cache_.end() && it->second == value && !diskBehind_) return;  // already on disk
  if (it == cache_.end()) {
    it = cache_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  // The value has been moved into the cache, so the write reads it from there. The reference holds
  // because Save does not alter the map.
  const Value& stored = it->second;
  Save([&] { return disk_->Put(key, stored); }, [&] { return "save " + ForLog(key) + " to"; });
}

void SettingsStore::DeleteKey(std::string_view key) {
  const auto it = cache_.find(key);
  // A missing key normally needs no write, but while the disk is behind the call still serves as a
  // retry.
  if (it == cache_.end() && !diskBehind_) return;
  if (it != cache_.end()) cache_.erase(it);
  Save([&] { return disk_->Delete(key); }, [&] { return "delete " + ForLog(key) + " from"; });
}

// Runs even when the cache is empty, because the table may hold rows that were skipped at load and
// so never reached the cache.
void SettingsStore::DeleteAll() {
  cache_.clear();
  Save([&] { return disk_->Clear(); }, [] { return std::string("delete all settings from"); });
}

std::vector<std::string> SettingsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(cache_.size());
  for (const auto& entry : cache_) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The caller must update the cache first: after an earlier failure write is not run at all, and
// RewriteAll carries the new change only because the cache already has it. The describe callback
// runs only on failure, so the log text costs nothing otherwise.
template <typename Write, typename Describe>
void SettingsStore::Save(Write write, Describe describe) {
  if (!disk_) return;
  if (!diskBehind_) {
    if (write()) return;
  } else if (RewriteAll()) {
    diskBehind_ = false;
    Log::Info(kArea, "saving to " + file_.string() + " works again; all settings are on disk");
    return;
  }
  // The game goes on with the value in the cache; the next write that gets through saves it.
  diskBehind_ = true;
  Log::Error(kArea, "could not " + describe() + " " + file_.string() + " (" + disk_->error() +
                        "); keeping it for this session");
}

// Clearing first also carries out deletes that failed earlier. If deleting "a" failed and "b" is
// set next, the clear drops "a" and the loop writes what the cache holds, "b" included. It is all
// one transaction, so a crash leaves the old table or the new one.
bool SettingsStore::RewriteAll() {
  bool ok = disk_->Begin() && disk_->Clear();
  for (auto it = cache_.begin(); ok && it != cache_.end(); ++it)
    ok = disk_->Put(it->first, it->second);
  ok = ok && disk_->Commit();
  // Rollback keeps the error that caused it, and Save prints that one through disk_->error().
  if (!ok) disk_->Rollback();
  return ok;
}

}  // namespace engine
