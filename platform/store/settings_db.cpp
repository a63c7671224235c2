/*
 * Opens a SQLite settings file, checks it with reads alone, loads its rows, and only then switches
 * it to write-ahead logging and prepares the write statements. Changes then go through Run, which
 * steps one prepared statement and gathers the matching journal bytes in pending_ while a
 * transaction is open. Once SQLite is back in autocommit mode, Run hands those bytes to the
 * durable journal, if there is one, and asks for a file sync. On the next open, Replay decodes the
 * journal's records and applies them in one transaction through the same Put, Delete and Clear,
 * then reloads the rows.
 */
#include "platform/store/settings_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/durable_sync.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// Marks the file as ours ("ENCS") so an unrelated SQLite file is never taken for a store.
constexpr int kApplicationId = 0x454E4353;
// Stored in the file's user_version. Open rejects an existing file with another number as damaged,
// so raising this without teaching Open the old layout makes existing stores start over.
constexpr int kSchemaVersion = 1;
// Two copies of the game fighting over the file should wait a little, not fail at once.
constexpr int kBusyTimeoutMs = 2000;

// These numbers are written to the kind column and so belong to the file format. LoadRows uses
// them to choose between int_value and text_value.
constexpr int kKindInt = 1;
constexpr int kKindString = 2;

// The transaction is left open on purpose: Open appends the application id, the schema version and
// the COMMIT, so a crash leaves either an empty database or a complete store.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE settings("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL,"
    "  int_value INTEGER,"
    "  text_value BLOB);";

// WAL with synchronous=FULL: a commit is appended to the log and fsynced before Set returns, so it
// survives both a killed process and a power cut, at one fsync per write (the rollback journal
// needs several). The size limit gives the space back after a big photo string went through.
constexpr const char* kDurability =
    "PRAGMA synchronous=FULL;"
    "PRAGMA journal_size_limit=4194304;";

struct Column {
  const char* name;
  const char* type;
  int primaryKey;
  int notNull;
};
// Must agree with kCreateSchema in names, types and order. If only one of the two changes, a store
// created here fails LayoutMatches the next time it is opened.
constexpr Column kLayout[] = {
    {"key", "TEXT", 1, 1},
    {"kind", "INTEGER", 0, 1},
    {"int_value", "INTEGER", 0, 0},
    {"text_value", "BLOB", 0, 0},
};

// Lock contention and memory pressure say nothing about the file itself.
bool IsTransient(int rc) {
  // Extended result codes keep the primary code in their low byte. SQLITE_BUSY_SNAPSHOT, for
  // example, is 517, and 517 & 0xff is 5, which is SQLITE_BUSY.
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

// With a connection, both text and number come from its most recent error and not from rc, so call
// this before anything else runs on that connection. Without one, rc is all there is to go on.
std::string Message(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text + " (code " + std::to_string(db ? sqlite3_extended_errcode(db) : rc) + ")";
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
  // column_blob hands back the stored bytes of TEXT too, without any encoding conversion.
  const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  const int size = sqlite3_column_bytes(stmt, column);
  // SQLite returns a null pointer for SQL NULL and also for a zero-length blob, so both become an
  // empty string here.
  return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// Runs `sql` and hands each result row to `row`. Returns the SQLite result code.
template <typename Row>
int Query(sqlite3* db, const char* sql, Row row) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  // A failed prepare skips the loop with stmt still null, which sqlite3_finalize accepts.
  // SQLITE_DONE is turned into SQLITE_OK so that callers have one success code to test.
  while (rc == SQLITE_OK) {
    const int step = sqlite3_step(stmt);
    if (step == SQLITE_ROW) {
      row(stmt);
    } else {
      rc = step == SQLITE_DONE ? SQLITE_OK : step;
      break;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Leaves *out untouched when the query gives no row, so callers set a default first.
int QueryInt(sqlite3* db, const char* sql, int* out) {
  return Query(db, sql, [out](sqlite3_stmt* stmt) { *out = sqlite3_column_int(stmt, 0); });
}

// Keeps the first non-empty row, which means *out has to be empty on entry.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
  return Query(db, sql, [out](sqlite3_stmt* stmt) {
    if (out->empty()) *out = ColumnBytes(stmt, 0);
  });
}

int Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Walks the real columns and kLayout side by side. An extra column clears matches, while a missing
// one leaves index short of the end; a missing table gives no rows at all and fails the same way
// with index 0.
bool LayoutMatches(sqlite3* db) {
  std::size_t index = 0;
  bool matches = true;
  const int rc =
      Query(db,
            "SELECT name, upper(type), pk, \"notnull\" FROM pragma_table_info('settings') "
            "ORDER BY cid",
            [&](sqlite3_stmt* stmt) {
              if (index >= std::size(kLayout)) {
                matches = false;
                return;
              }
              const Column& want = kLayout[index++];
              matches = matches && ColumnBytes(stmt, 0) == want.name &&
                        ColumnBytes(stmt, 1) == want.type &&
                        sqlite3_column_int(stmt, 2) == want.primaryKey &&
                        sqlite3_column_int(stmt, 3) == want.notNull;
            });
  return rc == SQLITE_OK && matches && index == std::size(kLayout);
}

// SQLite does not hold a column to its declared type, so the stored type of each value is checked
// before it is used. A row that fails is counted and left out without failing the load: an
// int_value of 3000000000, say, is above INT_MAX (2147483647) and is skipped rather than cut down.
int LoadRows(sqlite3* db, SettingsDb::Opened* out) {
  return Query(db, "SELECT key, kind, int_value, text_value FROM settings", [out](sqlite3_stmt* s) {
    const int keyType = sqlite3_column_type(s, 0);
    const int kind = sqlite3_column_int(s, 1);
    if (keyType != SQLITE_TEXT && keyType != SQLITE_BLOB) {
      ++out->skippedRows;
    } else if (kind == kKindInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER &&
               sqlite3_column_int64(s, 2) >= INT_MIN && sqlite3_column_int64(s, 2) <= INT_MAX) {
      out->rows.emplace_back(ColumnBytes(s, 0), static_cast<int>(sqlite3_column_int64(s, 2)));
    } else if (kind == kKindString && (sqlite3_column_type(s, 3) == SQLITE_BLOB ||
                                       sqlite3_column_type(s, 3) == SQLITE_TEXT)) {
      std::string key = ColumnBytes(s, 0);
      out->rows.emplace_back(std::move(key), ColumnBytes(s, 3));
    } else {
      ++out->skippedRows;
    }
  });
}

// A committed change as the durable journal keeps it: one or more operations, each a tag byte,
// then the key and the value with 4-byte little-endian lengths (an integer as its 4 bytes).
enum : std::uint8_t { kOpInt = 'I', kOpText = 'S', kOpDelete = 'D', kOpClear = 'C' };

// The value means something only for kOpInt and kOpText, and the key stays empty for kOpClear.
struct JournalOp {
  std::uint8_t tag = 0;
  std::string key;
  SettingsDb::Value value;
};

// Lowest byte first, whatever the machine's byte order: 258 (0x102) becomes 02 01 00 00.
// RecordReader::U32 is the inverse.
void PutU32(std::vector<std::uint8_t>* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutBytes(std::vector<std::uint8_t>* out, std::string_view bytes) {
  PutU32(out, static_cast<std::uint32_t>(bytes.size()));
  out->insert(out->end(), bytes.begin(), bytes.end());
}

// A forward cursor over one record. at_ never passes the end, so the size minus at_ cannot wrap
// around. A failed read may already have consumed a length, so the caller has to give up on the
// record.
class RecordReader {
 public:
  explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool done() const { return at_ == bytes_.size(); }
  bool Byte(std::uint8_t* out) {
    if (at_ >= bytes_.size()) return false;
    *out = bytes_[at_++];
    return true;
  }
  bool U32(std::uint32_t* out) {
    if (bytes_.size() - at_ < 4) return false;
    *out = 0;
    for (int i = 0; i < 4; ++i) *out |= std::uint32_t{bytes_[at_++]} << (8 * i);
    return true;
  }
  bool Bytes(std::string* out) {
    std::uint32_t size = 0;
    // Compares the length with what remains instead of adding it to at_, so a huge length in a
    // broken record cannot overflow the check.
    if (!U32(&size) || bytes_.size() - at_ < size) return false;
    out->assign(reinterpret_cast<const char*>(bytes_.data() + at_), size);
    at_ += size;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// The operations of one record; false (and nothing in `ops`) when it is not a whole record.
bool DecodeRecord(std::span<const std::uint8_t> record, std::vector<JournalOp>* ops) {
  RecordReader in(record);
  // Operations collect here first and reach ops only when the whole record has parsed. The ten
  // bytes 'I', 01 00 00 00, 'a', 05 00 00 00 decode to one operation that sets key "a" to 5.
  std::vector<JournalOp> read;
  while (!in.done()) {
    JournalOp op;
    if (!in.Byte(&op.tag)) return false;
    // A clear has no key, so nothing more is read for it. The other tags start with one.
    bool ok = op.tag == kOpClear || in.Bytes(&op.key);
    if (op.tag == kOpInt) {
      std::uint32_t bits = 0;
      ok = ok && in.U32(&bits);
      // Undoes the cast to unsigned in Put: -1 was written as FF FF FF FF and comes back as -1.
      op.value = static_cast<int>(bits);
    } else if (op.tag == kOpText) {
      std::string text;
      ok = ok && in.Bytes(&text);
      op.value = std::move(text);
    } else if (op.tag != kOpDelete && op.tag != kOpClear) {
      ok = false;
    }
    if (!ok) return false;
    read.push_back(std::move(op));
  }
  if (read.empty()) return false;
  ops->insert(ops->end(), std::make_move_iterator(read.begin()),
              std::make_move_iterator(read.end()));
  return true;
}

// sqlite binds a null pointer as SQL NULL, so empty text needs a real pointer.
const char* NonNull(std::string_view bytes) {
  return bytes.empty() ? "" : bytes.data();
}

}  // namespace

// The _v2 form puts off the real close while unfinalized statements remain, instead of refusing.
void SettingsDb::CloseDb::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void SettingsDb::Finalize::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

SettingsDb::~SettingsDb() = default;

// There are three outcomes: a rejected file with no rows, a readable file with rows but no db (why
// says what stopped writing), or a complete store with db set. The order matters, since nothing
// may be written until the integrity, identity, layout and row checks have passed.
SettingsDb::Opened SettingsDb::Open(const std::filesystem::path& file, bool create) {
  Opened out;
  std::unique_ptr<SettingsDb> self(new SettingsDb);
  sqlite3* raw = nullptr;
  // NOMUTEX drops SQLite's own lock on the connection, so two threads must not use it at the same
  // time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  // Owned before rc is looked at, because SQLite usually returns a handle even when opening fails,
  // and that handle must be closed too.
  self->db_.reset(raw);
  sqlite3* db = raw;

  // A fresh file that cannot be used is a problem of the folder, not of a player's old file.
  auto reject = [&](Health health, std::string why) {
    out.health = create ? Health::kUnavailable : health;
    out.why = std::move(why);
    out.rows.clear();
    return std::move(out);
  };
  // Only lasting errors count as damage. A busy or out-of-memory result becomes kUnavailable,
  // which tells the caller to leave the file where it is.
  auto failed = [&](int code, const char* what) {
    return reject(IsTransient(code) ? Health::kUnavailable : Health::kDamaged,
                  std::string(what) + ": " + Message(db, code));
  };

  if (rc != SQLITE_OK) return failed(rc, "cannot open it");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // The checks only read, so a full disk or a read-only folder never gets a good file moved aside.
  std::string check;
  rc = QueryText(db, "PRAGMA quick_check(1)", &check);
  if (rc != SQLITE_OK) return failed(rc, "cannot read it");
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');  // keep the log entry on one line
    return reject(Health::kDamaged, "integrity check failed: " + check);
  }

  int applicationId = 0, version = 0, objects = 0;
  rc = QueryInt(db, "PRAGMA application_id", &applicationId);
  if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", &version);
  if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", &objects);
  if (rc != SQLITE_OK) return failed(rc, "cannot read its header");

  // All three are zero for a newly created or zero-length file. A database that has tables but no
  // application id is not empty and is rejected by the next check.
  const bool empty = objects == 0 && applicationId == 0 && version == 0;
  if (!empty) {
    if (applicationId != kApplicationId) {
      return reject(Health::kDamaged,
                    "not a settings file (application id " + std::to_string(applicationId) + ")");
    }
    if (version != kSchemaVersion) {
      return reject(Health::kDamaged, "unknown schema version " + std::to_string(version));
    }
    if (!LayoutMatches(db)) return reject(Health::kDamaged, "unexpected table layout");
    rc = LoadRows(db, &out);
    if (rc != SQLITE_OK) return failed(rc, "cannot read its rows");
  }

  out.health = Health::kOk;
  // SQLite falls back to read-only access when the system refuses writing. The health stays kOk so
  // the caller can still use the loaded rows, but db stays unset.
  if (sqlite3_db_readonly(db, "main") == 1) {
    out.why = "the file is read-only";
    return out;
  }
  auto cannotWrite = [&](int code, const char* what) {
    // The message is built before the ROLLBACK, which would replace the connection's last error. A
    // transaction is still open here if the schema script stopped halfway.
    out.why = std::string(what) + ": " + Message(db, code);
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return std::move(out);
  };
  std::string mode;
  rc = QueryText(db, "PRAGMA journal_mode=WAL", &mode);
  if (rc == SQLITE_OK) rc = Exec(db, kDurability);
  if (rc != SQLITE_OK) return cannotWrite(rc, "cannot set it up for saving");
  if (empty) {
    const std::string schema = std::string(kCreateSchema) +
                               "PRAGMA application_id=" + std::to_string(kApplicationId) + ";" +
                               "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
    rc = Exec(db, schema.c_str());
    if (rc != SQLITE_OK) return cannotWrite(rc, "cannot create the settings table");
  }
  // Has to come after the table exists, since SQLite resolves table and column names while
  // preparing.
  if (!self->Prepare()) {
    out.why = self->error_;
    return out;
  }
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  // The absolute path gives the journal the same name whether the file was passed as a relative or
  // a full path. If it cannot be worked out, the path is used as given.
  self->journal_ = std::string(kJournalStore) + (ec ? file : absolute).string();
  // Needs the prepared statements, the journal name and the rows loaded above. If it fails, the
  // store still opens with those rows.
  self->Replay(&out);
  out.db = std::move(self);
  return out;
}

// Joins the operations of all readable records in their stored order and applies them in a single
// transaction, so a failure partway does not leave half of them in the file.
void SettingsDb::Replay(Opened* out) {
  DurableJournal* journal = CurrentDurableJournal();
  if (!journal) return;
  const std::vector<std::vector<std::uint8_t>> records = journal->Records(journal_);
  if (records.empty()) return;
  const std::string file = journal_.substr(kJournalStore.size());
  std::vector<JournalOp> ops;
  std::size_t unreadable = 0;
  for (const std::vector<std::uint8_t>& record : records) {
    if (!DecodeRecord(record, &ops)) ++unreadable;
  }
  if (unreadable > 0) {
    Log::Error("store", "skipped " + std::to_string(unreadable) +
                            " unreadable journal record(s) of " + file);
  }
  if (ops.empty()) return;

  // Written like any change, but not journaled again: the records stay until the copy made
  // after these writes has landed.
  replaying_ = true;
  bool ok = Begin();
  for (const JournalOp& op : ops) {
    if (!ok) break;
    if (op.tag == kOpClear) ok = Clear();
    else if (op.tag == kOpDelete) ok = Delete(op.key);
    else ok = Put(op.key, op.value);
  }
  ok = ok && Commit();
  if (!ok) Rollback();
  replaying_ = false;
  // Loaded into a separate object so that a read failing midway cannot leave out->rows half filled
  // or doubled.
  Opened reloaded;
  if (ok && LoadRows(db_.get(), &reloaded) != SQLITE_OK) {
    error_ = "cannot read its rows: " + Message(db_.get(), sqlite3_errcode(db_.get()));
    ok = false;
  }
  if (!ok) {
    Log::Error("store", "could not apply the journal of " + file + " (" + error_ +
                            "); it has the values of its last copy");
    return;
  }
  out->rows = std::move(reloaded.rows);
  out->skippedRows = reloaded.skippedRows;
  Log::Info("store", "applied " + std::to_string(records.size() - unreadable) +
                         " journal record(s) to " + file);
}

bool SettingsDb::Prepare() {
  struct {
    Statement* stmt;
    const char* sql;
  } const statements[] = {
      {&put_,
       "INSERT INTO settings(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
       "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, int_value=excluded.int_value, "
       "text_value=excluded.text_value"},
      {&delete_, "DELETE FROM settings WHERE key=?1"},
      {&clear_, "DELETE FROM settings"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& s : statements) {
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare_v3(db_.get(), s.sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    // On failure stmt is null, so the member ends up empty rather than holding an old statement.
    s.stmt->reset(stmt);
    if (rc != SQLITE_OK) {
      error_ = "cannot prepare statements: " + Message(db_.get(), rc);
      return false;
    }
  }
  return true;
}

// The error text is taken before sqlite3_reset. Clearing the bindings matters twice: Put and
// Delete bind pointers to the caller's memory, which may be gone after the call, and a parameter
// that the next Put leaves unbound has to be NULL rather than the previous value.
bool SettingsDb::Run(sqlite3_stmt* stmt, std::string_view what,
                     std::span<const std::uint8_t> change) {
  const int rc = sqlite3_step(stmt);
  const bool ok = rc == SQLITE_DONE;
  if (!ok) error_ = std::string(what) + " failed: " + Message(db_.get(), rc);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (ok) pending_.insert(pending_.end(), change.begin(), change.end());
  // Outside a transaction a change is on disk now (or gone with a failed transaction): where the
  // disk is a copy, journal it and bring the copy up to date.
  if (sqlite3_get_autocommit(db_.get())) {
    if (ok && !pending_.empty() && !replaying_) {
      DurableJournal* journal = CurrentDurableJournal();
      if (journal && !journal->Append(journal_, pending_)) {
        Log::Error("store", "the journal could not keep a change to " +
                                journal_.substr(kJournalStore.size()) +
                                "; it is safe once the file's copy has landed");
      }
    }
    pending_.clear();
    if (ok && stmt != begin_.get()) SyncDurableFiles();
  }
  return ok;
}

// Binds just the column that fits the kind; the other stays NULL, and the upsert overwrites both,
// so a key that changes from string to int keeps no old text. The journal bytes are built only
// when a journal exists, which spares copying a large string for nothing.
bool SettingsDb::Put(std::string_view key, const Value& value) {
  sqlite3_stmt* stmt = put_.get();
  sqlite3_bind_text(stmt, 1, NonNull(key), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_int(stmt, 2, kKindInt);
    sqlite3_bind_int(stmt, 3, *number);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_int(stmt, 2, kKindString);
    sqlite3_bind_blob(stmt, 4, NonNull(text), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  std::vector<std::uint8_t> change;
  if (CurrentDurableJournal()) {
    const int* number = std::get_if<int>(&value);
    change.push_back(number ? kOpInt : kOpText);
    PutBytes(&change, key);
    if (number) PutU32(&change, static_cast<std::uint32_t>(*number));
    else PutBytes(&change, std::get<std::string>(value));
  }
  return Run(stmt, "saving", change);
}

// Deleting a key that is not in the table also succeeds, and is journaled like any other delete.
bool SettingsDb::Delete(std::string_view key) {
  sqlite3_bind_text(delete_.get(), 1, NonNull(key), static_cast<int>(key.size()), SQLITE_STATIC);
  std::vector<std::uint8_t> change;
  if (CurrentDurableJournal()) {
    change.push_back(kOpDelete);
    PutBytes(&change, key);
  }
  return Run(delete_.get(), "deleting", change);
}

bool SettingsDb::Clear() {
  // A local array is enough, because Run copies the bytes into pending_ before it returns.
  const std::uint8_t change[] = {kOpClear};
  return Run(clear_.get(), "clearing",
             CurrentDurableJournal() ? std::span<const std::uint8_t>(change)
                                     : std::span<const std::uint8_t>());
}
// BEGIN IMMEDIATE takes the write lock at once, so another process holding it shows up here and
// not halfway through the changes.
bool SettingsDb::Begin() {
  return Run(begin_.get(), "starting a transaction");
}
bool SettingsDb::Commit() {
  return Run(commit_.get(), "committing");
}

// Can be called after any failed step, including a failed Begin, since it returns at once when no
// transaction is open.
void SettingsDb::Rollback() {
  if (sqlite3_get_autocommit(db_.get())) return;  // the failed statement already ended it
  std::string cause = std::move(error_);          // keep the error that made us roll back
  Run(rollback_.get(), "rolling back");
  error_ = std::move(cause);
}

}  // namespace engine
