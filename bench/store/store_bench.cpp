// How long the game waits for a durable Set, and how cheap a read from the cache is.
// Write latency depends on the disk: run with TMPDIR on the device the game's data folder lives on.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "encore-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Google Benchmark reports the mean; a player notices the slow writes, so report the tail as well.
void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) {
    return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}

template <typename Write>
void MeasureWrites(benchmark::State& state, SettingsStore& store, Write write) {
  std::vector<double> micros;
  micros.reserve(4096);
  long i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    write(store, i++);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  ReportLatencies(state, micros);
}

std::vector<std::string> MakeKeys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("minigame." + std::to_string(i) + ".best_score");
  return keys;
}

void BM_DurableSetInt(benchmark::State& state) {
  BenchDir dir;
  engine::Log::SetEchoToStderr(false);
  auto store = SettingsStore::Open(dir.path() / "settings.db");
  if (!store->persistent()) {
    state.SkipWithError("the store is not on disk");
    return;
  }
  const std::vector<std::string> keys = MakeKeys(200);
  for (const auto& key : keys) store->SetInt(key, 0);
  MeasureWrites(state, *store, [&](SettingsStore& s, long i) {
    s.SetInt(keys[static_cast<std::size_t>(i) % keys.size()], static_cast<int>(i + 1));
  });
}
BENCHMARK(BM_DurableSetInt)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

void BM_DurableSetString(benchmark::State& state) {
  BenchDir dir;
  engine::Log::SetEchoToStderr(false);
  auto store = SettingsStore::Open(dir.path() / "settings.db");
  if (!store->persistent()) {
    state.SkipWithError("the store is not on disk");
    return;
  }
  const std::vector<std::string> keys = MakeKeys(200);
  std::string value(static_cast<std::size_t>(state.range(0)), 'x');
  MeasureWrites(state, *store, [&](SettingsStore& s, long i) {
    value[0] = static_cast<char>(i);  // a new value every time, so no write is skipped
    value[value.size() / 2] = static_cast<char>(i >> 8);
    s.SetString(keys[static_cast<std::size_t>(i) % keys.size()], value);
  });
}
BENCHMARK(BM_DurableSetString)
    ->Arg(200)
    ->Arg(16 << 10)
    ->MinTime(2.0)
    ->Unit(benchmark::kMicrosecond);

void BM_CachedGetInt(benchmark::State& state) {
  auto store =
      SettingsStore::InMemory();  // reads never touch SQLite, so the backing does not matter
  const std::vector<std::string> keys = MakeKeys(500);
  for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(keys[i], -1));
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_CachedGetInt);

void BM_CachedGetString(benchmark::State& state) {
  auto store = SettingsStore::InMemory();
  const std::vector<std::string> keys = MakeKeys(500);
  for (const auto& key : keys) store->SetString(key, "performer_outfit_sparkly");
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetString(keys[i]));
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_CachedGetString);

// Why the store uses WAL + synchronous=FULL: the same upsert under the journal settings considered.
// Only the first survives both a killed process and a power cut without the rollback journal's
// extra fsyncs; WAL + NORMAL survives a kill but may lose the last writes on power loss.
void BM_RawCommit(benchmark::State& state) {
  static const char* const kModes[][2] = {
      {"PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", "wal+full (used)"},
      {"PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", "wal+normal"},
      {"PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", "delete+full"},
  };
  const auto& mode = kModes[state.range(0)];
  state.SetLabel(mode[1]);
  BenchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open((dir.path() / "raw.db").c_str(), &db);
  sqlite3_exec(db, mode[0], nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE t(key TEXT PRIMARY KEY, value INTEGER)", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(
      db, "INSERT INTO t VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value", -1,
      &stmt, nullptr);
  const std::vector<std::string> keys = MakeKeys(200);
  std::vector<double> micros;
  long i = 0;
  for (auto _ : state) {
    const std::string& key = keys[static_cast<std::size_t>(i) % keys.size()];
    const auto start = std::chrono::steady_clock::now();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 2, i++);
    if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(stmt);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  ReportLatencies(state, micros);
}
BENCHMARK(BM_RawCommit)->DenseRange(0, 2)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
