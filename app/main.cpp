// encore: the game. With --headless it runs the test console instead of a window.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/console.h"
#include "app/game_setup.h"
#include "platform/core/log.h"

namespace {

constexpr const char* kVersion = "0.1.0";

void PrintHelp() {
  std::cout << "Encore " << kVersion << " - a talent show in nine mini-games\n\n"
            << "usage: encore [options]\n"
            << "  --headless            run without window or sound (needs --script)\n"
            << "  --script FILE         console commands to run, one a line ('-' reads standard input)\n"
            << "  --data-dir DIR        where progress, the photo and the log are kept\n"
            << "                        (default: $XDG_DATA_HOME/encore or ~/.local/share/encore)\n"
            << "  --seed N              seed every random draw (a run then repeats exactly)\n"
            << "  --windowed | --fullscreen, --size WxH\n"
            << "  --help, --version\n";
}

}  // namespace

int main(int argc, char** argv) {
  GameOptions options;
  options.gameData = DefaultGameDataDir();
  bool headless = false;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "encore: " << a << " needs " << what << "\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      PrintHelp();
      return 0;
    } else if (a == "--version") {
      std::cout << "encore " << kVersion << "\n";
      return 0;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--script") {
      script = value("a file");
    } else if (a == "--data-dir") {
      options.dataDir = value("a folder");
    } else if (a == "--seed") {
      try {
        options.seed = std::stoull(value("a number"));
      } catch (...) {
        std::cerr << "encore: --seed needs a number\n";
        return 2;
      }
    } else if (a == "--windowed" || a == "--fullscreen") {
    } else if (a == "--size") {
      value("WxH");
    } else {
      std::cerr << "encore: unknown option " << a << " (try --help)\n";
      return 2;
    }
  }
  if (options.dataDir.empty()) options.dataDir = DefaultPlayerDataDir();

  if (!headless) {
    std::cerr << "encore: this build has no window yet; the game runs headless through the test console:\n"
              << "  encore --headless --script FILE   (see --help)\n";
    return 0;
  }
  if (script.empty()) {
    std::cerr << "encore: --headless needs --script FILE (or --script - for standard input)\n";
    return 2;
  }
  Console console(options, std::cout, std::cerr);
  if (script == "-") return console.Run(std::cin);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "encore: cannot open script " << script << "\n";
    return 2;
  }
  return console.Run(in);
}
