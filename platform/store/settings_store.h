// The player's progress: ints and strings under string keys, kept in one SQLite file.
// Reads come from a cache filled at open, so the game may read as often as it likes; every Set is
// on disk before it returns, so a killed process loses nothing that was set. A damaged file is
// moved aside and the game starts with defaults rather than failing. Use it from the main thread
// only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class SettingsDb;

class SettingsStore {
 public:
  enum class Kind { None, Int, String };

  // Longest key + value the store accepts; longer Sets are refused with a log line.
  static constexpr std::size_t kMaxEntryBytes = std::size_t{32} << 20;

  // Opens or creates the store in `file` (parent folders created). Never throws. A file that is not
  // a healthy store is renamed to "<file>.corrupt-<unix seconds>[-n]", logged, and replaced by a
  // fresh store. If no file can be used at all the store lives in memory and persistent() is false.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
  // A store that never touches the disk (tests, headless runs without a data folder).
  static std::unique_ptr<SettingsStore> InMemory();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool HasKey(std::string_view key) const;
  Kind KindOf(std::string_view key) const;
  // A value of the other kind reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  // Durable before they return. Keys and strings may hold any bytes. A failed write keeps the value
  // for this session, logs one line, and is saved with the next write that succeeds.
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  std::vector<std::string> Keys() const;  // sorted bytewise
  bool persistent() const { return disk_ != nullptr; }
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, std::string>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };

  explicit SettingsStore(std::filesystem::path file);
  void Set(std::string_view key, Value value);
  // Runs one write; after an earlier failure rewrites the whole file from the cache instead.
  template <typename Write, typename Describe>
  void Save(Write write, Describe describe);
  bool RewriteAll();

  std::filesystem::path file_;
  std::unique_ptr<SettingsDb> disk_;  // null when running in memory
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
  bool diskBehind_ = false;  // a write failed, so the file may lag the cache
};

}  // namespace engine
