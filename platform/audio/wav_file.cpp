/*
 * Converts audio clips to 16-bit PCM WAV bytes and back. Writing checks the clip with ClipProblem,
 * builds the whole image in memory with the little-endian Put helpers and then sends it to the
 * file. Reading loads the file, walks its chunks with the Get helpers, and returns at the first
 * data chunk once the clip passes the same check. The format chunk has to come before the data.
 */
#include "platform/audio/wav_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/regular_file.h"

namespace engine {
namespace {

void Put16(std::vector<char>& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
// Low half first, so 0x12345678 goes out as 78 56 34 12.
void Put32(std::vector<char>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}
uint32_t Get16(const unsigned char* p) {
  return p[0] | (p[1] << 8);
}
uint32_t Get32(const unsigned char* p) {
  return Get16(p) | (Get16(p + 2) << 16);
}

// Returns false so that a caller can report and leave in one statement; a null error just drops
// the message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const AudioClip& clip, std::string* error) {
  const std::string problem = ClipProblem(clip);
  if (!problem.empty()) return Fail(error, problem);
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte tag and size, hence 36 rather than 44. For 100
  // samples, dataBytes is 200 and this field is 236.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint32_t>(clip.channels));
  Put32(out, static_cast<uint32_t>(clip.sampleRate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(out, static_cast<uint32_t>(clip.sampleRate * clip.channels * 2));
  Put16(out, static_cast<uint32_t>(clip.channels * 2));
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (int16_t s : clip.samples) Put16(out, static_cast<uint16_t>(s));

  std::string why;
  const int fd = OpenRegularFile(file, O_WRONLY | O_CREAT | O_TRUNC, 0666, &why);
  if (fd < 0) return Fail(error, "cannot create " + why);
  size_t done = 0;
  // A write may take only part of the data, so each pass resumes at done. An interrupted call is
  // retried; any other error, or zero progress, leaves done short for the test below.
  while (done < out.size()) {
    const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // Closed before the result is judged, so the descriptor is released on failure too, and an error
  // reported only at close still counts.
  const bool closed = ::close(fd) == 0;
  if (done != out.size() || !closed) return Fail(error, "could not write all of " + file.string());
  return true;
}

std::optional<AudioClip> ReadWav(const std::filesystem::path& file, std::string* error) {
  // Our clips are a few seconds long; a bigger file is not one of ours.
  constexpr size_t kMaxWavBytes = size_t{64} << 20;
  std::string why;
  const std::optional<std::string> text = ReadRegularFile(file, kMaxWavBytes, &why);
  if (!text) {
    Fail(error, "cannot open " + why);
    return std::nullopt;
  }
  const std::vector<unsigned char> bytes(text->begin(), text->end());
  const std::string who = file.string() + ": ";
  // The length test comes first, which keeps both memcmp calls inside the buffer.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    Fail(error, who + "not a RIFF/WAVE file");
    return std::nullopt;
  }
  AudioClip clip;
  clip.name = file.stem().string();
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + pos;
    const uint32_t size = Get32(chunk + 4);
    const size_t body = pos + 8;
    // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
    // whatever size the chunk claims.
    if (size > bytes.size() - body) {
      Fail(error, who + "chunk runs past the end of the file (truncated?)");
      return std::nullopt;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) break;
      const unsigned char* f = bytes.data() + body;
      if (Get16(f) != 1 || Get16(f + 14) != 16) {
        Fail(error, who + "only 16-bit PCM is supported");
        return std::nullopt;
      }
      clip.channels = static_cast<int>(Get16(f + 2));
      clip.sampleRate = static_cast<int>(Get32(f + 4));
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) break;
      // An odd trailing byte is ignored: a size of 5 gives 2 samples.
      clip.samples.resize(size / 2);
      for (size_t i = 0; i < clip.samples.size(); ++i) {
        clip.samples[i] = static_cast<int16_t>(Get16(bytes.data() + body + 2 * i));
      }
      const std::string problem = ClipProblem(clip);
      if (!problem.empty()) {
        Fail(error, who + problem);
        return std::nullopt;
      }
      return clip;
    }
    // Chunks are padded to an even length, and the pad byte is not in size. A 5-byte chunk at 12
    // has its body at 20, so the next one starts at 26.
    pos = body + size + (size & 1);
  }
  Fail(error, who + (haveFormat ? "no sample data" : "missing or damaged format chunk"));
  return std::nullopt;
}

}  // namespace engine
