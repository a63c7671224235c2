// The SQLite side of the settings store: checks a file is a healthy store, loads it, and runs the
// durable writes with statements prepared once. Internal to platform/store.
#pragma once

#include <filesystem>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsDb {
 public:
  using Value = std::variant<int, std::string>;

  enum class Health {
    kOk,           // opened and loaded (maybe read-only, see `writable`)
    kDamaged,      // not a store we can read: the caller moves it aside
    kUnavailable,  // could not be used right now (locked, out of memory, cannot create)
  };

  struct Opened {
    Health health = Health::kUnavailable;
    std::string why;                 // why not kOk, or why not writable
    std::unique_ptr<SettingsDb> db;  // set when kOk and writable
    std::vector<std::pair<std::string, Value>> rows;
    int skippedRows = 0;  // rows with a kind or value we do not understand
  };

  // Opens `file` and checks it (quick_check, application id, schema version, table layout). With
  // `create` a missing file is created; an empty database gets the table.
  static Opened Open(const std::filesystem::path& file, bool create);
  ~SettingsDb();
  SettingsDb(const SettingsDb&) = delete;
  SettingsDb& operator=(const SettingsDb&) = delete;

  // Each call is one committed transaction unless inside Begin/Commit. False on failure; see
  // error().
  bool Put(std::string_view key, const Value& value);
  bool Delete(std::string_view key);
  bool Clear();
  bool Begin();
  bool Commit();
  void Rollback();

  const std::string& error() const { return error_; }

 private:
  struct CloseDb {
    void operator()(sqlite3* db) const;
  };
  struct Finalize {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

  SettingsDb() = default;
  bool Prepare();
  // Steps `stmt`; `change` is its record for the durable journal (see durable_sync.h), kept
  // until the transaction it belongs to commits.
  bool Run(sqlite3_stmt* stmt, std::string_view what, std::span<const std::uint8_t> change = {});
  // Applies the journal's records of changes the file may lack and reloads out->rows.
  void Replay(Opened* out);

  std::unique_ptr<sqlite3, CloseDb> db_;  // declared first: outlives the statements
  Statement put_, delete_, clear_, begin_, commit_, rollback_;
  std::string error_;
  std::string journal_;                // its name in the durable journal
  std::vector<std::uint8_t> pending_;  // the journal record of the open transaction
  bool replaying_ = false;
};

}  // namespace engine
