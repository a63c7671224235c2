// The desktop's loop: frames paced to the game's frame rate (vsync usually does it), a nap while
// the game is paused.
#include <chrono>
#include <memory>
#include <thread>

#include "app/window_loop.h"

int RunWindowGame(const GameOptions& options, const WindowRunOptions& run, std::ostream& out,
                  std::ostream& err) {
  using Clock = std::chrono::steady_clock;
  int status = 0;
  std::unique_ptr<WindowGame> game = WindowGame::Open(options, run, err, &status);
  if (!game) return status;
  Clock::time_point deadline = Clock::now();
  for (;;) {
    const WindowGame::Turn turn = game->Frame();
    if (turn == WindowGame::Turn::kQuit) break;
    if (turn == WindowGame::Turn::kPaused) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    if (turn == WindowGame::Turn::kResumed) deadline = Clock::now();
    // Vsync usually paces the loop; this keeps to the game's frame rate where it does not.
    deadline += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / game->targetFrameRate()));
    const Clock::time_point after = Clock::now();
    if (deadline > after)
      std::this_thread::sleep_until(deadline);
    else
      deadline = after;
  }
  return game->Close(out, err);
}
