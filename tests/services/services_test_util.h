// A game on a fresh player folder for the advert and cloud tests, stepped on the game clock.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace test {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    player = std::filesystem::temp_directory_path() / ("encore-services-" + std::to_string(rd()));
    std::filesystem::create_directories(player);
    engine::Log::SetEchoToStderr(false);
  }
  void TearDown() override {
    game.reset();
    engine::Log::SetEchoToStderr(true);
    std::error_code ec;
    std::filesystem::remove_all(player, ec);
  }

  // Writes an override file into the player folder before the game starts.
  void WritePlayerFile(const std::string& name, const std::string& text) {
    std::ofstream(player / name) << text;
  }

  void StartGame(const std::filesystem::path& gameData = ENCORE_TEST_DATA_DIR) {
    GameOptions o;
    o.gameData = gameData;
    o.dataDir = player;
    o.seed = 1;
    std::string error;
    game = CreateGame(o, &error);
    ASSERT_TRUE(game) << error;
    engine::Log::TakeRecent();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Tick(1.0 / 60.0);
  }
  void Advance(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // Steps frames until `done` holds or a few seconds of real time pass (worker threads answer in
  // real time). Returns whether it held.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(8)) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Log lines since the last call, collected across calls into `log`.
  const std::vector<std::string>& Log() {
    for (std::string& l : engine::Log::TakeRecent()) log.push_back(std::move(l));
    return log;
  }
  bool Logged(const std::string& line) {
    for (const std::string& l : Log())
      if (l == line) return true;
    return false;
  }
  bool LoggedPrefix(const std::string& prefix) {
    for (const std::string& l : Log())
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
  bool LogContains(const std::string& text) {
    for (const std::string& l : Log())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path player;
  std::unique_ptr<engine::Engine> game;
  std::vector<std::string> log;
};

}  // namespace test
