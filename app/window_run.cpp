// The desktop's loop: frames paced by the display's swap where it waits for the refresh, else by
// sleeping for what is left of each frame (FramePacer); a nap while the game is paused.
#include <chrono>
#include <memory>
#include <thread>

#include "app/frame_pacer.h"
#include "app/window_loop.h"

int RunWindowGame(const GameOptions& options, const WindowRunOptions& run, std::ostream& out,
                  std::ostream& err) {
  using Clock = FramePacer::Clock;
  int status = 0;
  std::unique_ptr<WindowGame> game = WindowGame::Open(options, run, err, &status);
  if (!game) return status;
  FramePacer pacer(game->swapWaits(), Clock::now());
  for (;;) {
    const WindowGame::Turn turn = game->Frame();
    if (turn == WindowGame::Turn::kQuit) break;
    if (turn == WindowGame::Turn::kPaused) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    if (turn == WindowGame::Turn::kResumed) pacer.Restart(Clock::now());
    const Clock::time_point next = pacer.FrameDone(Clock::now(), game->targetFrameRate());
    if (next > Clock::now()) std::this_thread::sleep_until(next);
  }
  return game->Close(out, err);
}
