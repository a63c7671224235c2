// encore: the game in a window. With --headless it runs the test console instead.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/console.h"
#include "app/game_setup.h"
#include "app/window_loop.h"
#include "platform/core/log.h"

namespace {

constexpr const char* kVersion = "0.1.0";

// The defaults in this text are written by hand; a change to DefaultPlayerDataDir or to the
// default sizes has to be repeated here.
void PrintHelp(const std::string& program) {
  std::cout << "Encore " << kVersion << " - a talent show in nine mini-games\n\n"
            << "usage: " << program << " [options]\n"
            << "  --headless            run without window or sound (needs --script)\n"
            << "  --script FILE         console commands to run, one a line ('-' reads standard input)\n"
            << "  --data-dir DIR        where progress, the photo and the log are kept\n"
            << "                        (default: $XDG_DATA_HOME/encore or ~/.local/share/encore)\n"
            << "  --seed N              seed every random draw (a run then repeats exactly)\n"
            << "  --autoplay            the automatic player plays every performance\n"
            << "  --size WxH            window size (default 540x960); headless: the size of\n"
            << "                        console screenshots (default 1080x1920)\n"
            << "  --windowed | --fullscreen   (F11 switches while playing)\n"
            << "  --no-vsync            do not wait for the display between frames\n"
            << "  --frames N            quit after N frames\n"
            << "  --screenshot FILE     write a PNG of the last frame when quitting\n"
            << "  --verbose             print every log line on the terminal, not only warnings\n"
            << "                        and errors (all of them are in encore.log)\n"
            << "  --help, --version\n"
            << "\nWithout a display, SDL_VIDEODRIVER=offscreen draws the game without a screen.\n";
}

}  // namespace

// Reads the options from left to right, so a repeated option keeps its last value, then hands over
// to the window or the console and returns its status. Mistakes in the command line return 2.
int main(int argc, char** argv) {
  GameOptions options;
  options.gameData = DefaultGameDataDir();
  bool headless = false;
  // Remembers that --size was given, because a window and a headless run have different default
  // sizes and run.window alone cannot tell a default from a choice.
  bool sized = false;
  std::string script;
  WindowRunOptions run;
  run.program = ProgramPath(argv[0]);
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the option and moves the loop's own index past it: for "--seed 7
    // --headless", i goes from 1 to 2 here and the loop goes on at 3. The next argument is taken
    // whatever it looks like, even if it starts with dashes. With none left, the program exits
    // here.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "encore: " << a << " needs " << what << "\n";
        std::exit(2);
      }
      return argv[++i];
    };
    // Acts at once, so options after it are not looked at, while a mistake before it is still
    // reported.
    if (a == "--help" || a == "-h") {
      PrintHelp(run.program);
      return 0;
    } else if (a == "--version") {
      std::cout << "encore " << kVersion << "\n";
      return 0;
    } else if (a == "--verbose") {
      engine::Log::SetTerminalLevel(engine::LogLevel::kDebug);
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--autoplay") {
      options.autoplay = "on";
    } else if (a == "--script") {
      script = value("a file");
    } else if (a == "--data-dir") {
      options.dataDir = value("a folder");
    } else if (a == "--seed") {
      // A whole number, all of it: "1e5" or "-1" would otherwise be read as something else.
      const std::string n = value("a number");
      std::uint64_t seed = 0;
      // Parsing stops at the first character that does not fit: "1e5" yields 1 with end at the
      // "e", which the check on end refuses. A minus sign or a number beyond 64 bits sets ec
      // instead.
      const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), seed);
      if (n.empty() || ec != std::errc() || end != n.data() + n.size()) {
        std::cerr << "encore: --seed needs a whole number from 0 up\n";
        return 2;
      }
      options.seed = seed;
    } else if (a == "--windowed" || a == "--fullscreen") {
      run.window.fullscreen = a == "--fullscreen";
    } else if (a == "--no-vsync") {
      run.window.vsync = false;
    } else if (a == "--size") {
      std::string error;
      if (!engine::ParseWindowSize(value("WxH"), &run.window.width, &run.window.height, &error)) {
        std::cerr << "encore: " << error << "\n";
        return 2;
      }
      sized = true;
    } else if (a == "--frames") {
      std::string n = value("a number of frames");
      char* end = nullptr;
      // On "12x" strtol returns 12 and leaves end at the "x", so *end is not zero and the value is
      // refused. Zero is refused too, since WindowGame::Frame stops only at a count above 0.
      run.frames = std::strtol(n.c_str(), &end, 10);
      if (n.empty() || *end || run.frames < 1) {
        std::cerr << "encore: --frames needs a whole number above 0\n";
        return 2;
      }
    } else if (a == "--screenshot") {
      run.screenshot = value("a file");
    } else {
      std::cerr << "encore: unknown option " << a << " (try --help)\n";
      return 2;
    }
  }
  // Done after the loop so that --data-dir wins. An empty value also gets the default, so a game
  // started from here always has a player folder.
  if (options.dataDir.empty()) options.dataDir = DefaultPlayerDataDir();

  // The window run is given neither script nor sized; the size itself travels in run.window.
  if (!headless) return RunWindowGame(options, run, std::cout, std::cerr);
  if (run.frames > 0 || !run.screenshot.empty()) {
    std::cerr << "encore: --frames and --screenshot are for the window; headless scripts use "
                 "'advance SECONDS' and 'screenshot FILE.png'\n";
    return 2;
  }
  if (script.empty()) {
    std::cerr << "encore: --headless needs --script FILE (or --script - for standard input)\n";
    return 2;
  }
  Console console(options, std::cout, std::cerr);
  // Without --size the console keeps its own screenshot size instead of taking the window's
  // default.
  if (sized) console.SetScreenshotSize(run.window.width, run.window.height);
  // A script file actually named "-" has to be given as "./-".
  if (script == "-") return console.Run(std::cin);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "encore: cannot open script " << script << "\n";
    return 2;
  }
  return console.Run(in);
}
