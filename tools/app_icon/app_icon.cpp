// app_icon DIR NAME SIZE...: writes the launcher icon at each size as DIR/<S>x<S>/apps/NAME.png, the
// layout of an icon theme (share/icons/hicolor). The build makes them for `cmake --install`.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "art/textures/painters.h"
#include "platform/image/file_io.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: app_icon DIR NAME SIZE...\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string_view text = argv[i];
    int size = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (ec != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
      std::cerr << "app_icon: size '" << text << "' is not a whole number from 16 to 1024\n";
      return 2;
    }
    const std::string side = std::to_string(size);
    const std::filesystem::path file = dir / (side + "x" + side) / "apps" / (name + ".png");
    std::error_code fsError;
    std::filesystem::create_directories(file.parent_path(), fsError);
    std::string error;
    if (fsError || !engine::WritePng(file, *art::painters::AppIcon(size), &error)) {
      std::cerr << "app_icon: cannot write " << file.string() << ": "
                << (fsError ? fsError.message() : error) << "\n";
      return 1;
    }
  }
  return 0;
}
