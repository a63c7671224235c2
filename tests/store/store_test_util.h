// Helpers shared by the settings store tests: a scratch folder, file bytes, raw SQL, log lines.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace engine::store_test {

namespace fs = std::filesystem;

// A fresh folder under the temp dir, removed (permissions restored first) when the test ends.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the trailing X characters in place, so it needs a writable buffer, and
    // pattern holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "encore-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temp folder";
    path_ = pattern;
  }
  ~TempDir() {
    // The error_code overloads keep the destructor from throwing, which would end the whole test
    // program.
    std::error_code ec;
    // Order matters: the root must be readable before the iterator can list it, and each subfolder
    // gets its rights back before the increment steps into it.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  // A copy would remove the folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on `file` through a separate connection, the way another tool would.
inline void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // On failure SQLite allocates the message, which the caller must free. On success error stays
  // null, and sqlite3_free accepts null.
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in: " << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

inline std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  // Read-only mode keeps the check from creating a missing file.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    // The text belongs to the statement, so it is copied into result before sqlite3_finalize. Only
    // the first row is read: "ok" or the first problem found.
    result = stmt && sqlite3_step(stmt) == SQLITE_ROW
                 ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                 : sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

// Error lines the store logged since the last call.
inline std::vector<std::string> StoreErrors() {
  std::vector<std::string> errors;
  // Taking the lines empties the recent log, so lines that are not store errors are dropped here
  // too.
  for (std::string& line : Log::TakeRecent()) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (line.rfind("[store] error", 0) == 0) errors.push_back(std::move(line));
  }
  return errors;
}

inline std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  // Subfolders are listed but not entered, and the order of entries is unspecified.
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  return files;
}

}  // namespace engine::store_test
