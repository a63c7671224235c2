// fuzz-seeds DATA_DIR E2E_DIR OUT_DIR: writes the seed corpus of every fuzz target into
// OUT_DIR/<target>/, made from the game's own data: pictures from the art code encoded as the
// photo file would be, the smallest scene files, the animator and service settings files, the
// console scripts of the end-to-end tests, the jury names, and store contents of a few players.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art/locations.h"
#include "art/skins.h"
#include "platform/core/reflect.h"
#include "platform/image/image_codec.h"

namespace fs = std::filesystem;

namespace {

int written = 0;

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ++written;
}

void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  Write(file, std::string(bytes.begin(), bytes.end()));
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A corner of an outfit picture, small enough for quick fuzzing, in every form the decoders take.
void Images(const fs::path& out) {
  for (int code : {1, 4}) {
    const engine::Image skin = art::MakeSkin(code);
    engine::Image rgb(24, 16, 3);
    for (int y = 0; y < rgb.height; ++y)
      for (int x = 0; x < rgb.width; ++x)
        for (int c = 0; c < 3; ++c)
          rgb.pixels[(y * rgb.width + x) * 3 + c] = skin.pixels[(y * skin.width + x) * skin.channels + c];
    const std::string name = "skin" + std::to_string(code);
    Write(out / (name + ".jpg"), engine::EncodeJpeg(rgb, 75));
    Write(out / (name + ".png"), engine::EncodePng(rgb));
    const std::vector<std::uint8_t> raw = engine::EncodeRawRgb(rgb, false);
    Write(out / (name + ".ppm"), engine::PpmHeader(rgb.width, rgb.height) + std::string(raw.begin(), raw.end()));
  }
}

// Store records: [key][kind][value] as the store-values target reads them (key indexes its list:
// 0 level, 1 point, 2 follower, 3 username, 4 isLocationCompleted, ...).
std::string Int(std::uint8_t key, std::int32_t v) {
  std::string r{static_cast<char>(key), 0};
  for (int i = 0; i < 4; ++i) r += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
  return r;
}
std::string Text(std::uint8_t key, const std::string& s) {
  return std::string{static_cast<char>(key), 1, static_cast<char>(s.size())} + s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fuzz-seeds DATA_DIR E2E_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path data = argv[1], e2e = argv[2], out = argv[3];

  Images(out / "image_decode");

  for (const char* scene : {"shop.json", "pose_studio.json"})
    Write(out / "scene_file" / scene, Read(data / "scenes" / scene));
  for (const auto& entry : fs::directory_iterator(data / "animators"))
    Write(out / "animator_file" / entry.path().filename(), Read(entry.path()));
  for (const auto& entry : fs::directory_iterator(data / "config"))
    Write(out / "remote_config" / entry.path().filename(), Read(entry.path()));
  Write(out / "remote_config" / "answer.json", engine::Json{{"music", "2"}, {"volume", 0.5}, {"on", true}}.dump());

  for (const auto& entry : fs::directory_iterator(e2e))
    if (entry.path().extension() == ".script")
      Write(out / "console" / entry.path().filename(), Read(entry.path()));

  int n = 0;
  for (const art::Location& place : art::Locations()) {
    for (std::string_view name : place.juryNames) Write(out / "username" / ("jury" + std::to_string(n++)), std::string(name));
  }
  Write(out / "username" / "default", "username");

  const fs::path store = out / "store_values";
  Write(store / "fresh", "");
  Write(store / "player", Int(0, 7) + Int(1, 1234) + Int(2, 567) + Text(3, "Star Singer") + Text(6, "3"));
  Write(store / "location_done", Int(0, 63) + Int(4, 1) + Int(1, 2147483000) + Text(8, "2"));
  std::printf("fuzz-seeds: %d files under %s\n", written, out.c_str());
  return 0;
}
