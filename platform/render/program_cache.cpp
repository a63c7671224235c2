/*
 * Produces linked GL programs, first from a driver binary kept on disk and otherwise from their
 * sources. The first Build with a folder asks the driver once whether it has binary formats and
 * who it is. Each later step hangs on a key mixed from that identity and the sources: a file with
 * the same key is loaded, and one that mismatches or is refused is replaced after compiling.
 * Trouble with the files does not fail a build; it only costs a compile.
 */
#include "platform/render/program_cache.h"

#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/image/file_io.h"

namespace engine::gfx {
#ifndef __EMSCRIPTEN__
namespace {

constexpr char kMagic[4] = {'E', 'G', 'L', 'P'};
// Compared for equality on reading, so changing it makes files in the previous layout count as
// damaged and be rewritten.
constexpr uint32_t kLayout = 1;
// magic, layout, key (64-bit), binary format, binary length; little-endian.
constexpr size_t kHeaderBytes = 4 + 4 + 8 + 4 + 4;
// Far above any real program; a length field beyond it is damage.
constexpr uint32_t kMaxBinaryBytes = 64u << 20;

// FNV-1a: the same key in every run and build, whatever the standard library's hash does.
void Mix(uint64_t* h, std::string_view text) {
  // Unsigned, because a signed char above 127 would extend its sign into the upper bits of the
  // hash.
  for (unsigned char c : text) {
    *h ^= c;
    *h *= 0x100000001b3ull;
  }
  *h ^= 0xff;  // a separator, so "ab"+"c" and "a"+"bc" differ
  *h *= 0x100000001b3ull;
}

std::string GlString(GLenum what) {
  // glGetString may return null, from which a std::string must not be built.
  const GLubyte* s = glGetString(what);
  return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace
#endif

ProgramCache::ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

GLuint ProgramCache::Build(std::string_view name, std::string_view vertex,
                           std::string_view fragment, std::string_view defines,
                           std::string* error) {
#ifndef __EMSCRIPTEN__
  // Asked here rather than in the constructor, so making a cache needs no GL context. With an
  // empty folder binaries stays false and Build goes straight to the compile at the end.
  if (!folder_.empty() && !driver_.checked) {
    driver_.checked = true;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    driver_.binaries = formats > 0;
    driver_.id = GlString(GL_VENDOR) + "|" + GlString(GL_RENDERER) + "|" + GlString(GL_VERSION);
  }
  if (driver_.binaries) {
    uint64_t key = 0xcbf29ce484222325ull;
    Mix(&key, driver_.id);
    Mix(&key, ShaderSource(vertex, defines));
    Mix(&key, ShaderSource(fragment, defines));
    // The key is not in the file name, so changed sources overwrite the old file. Two programs
    // sharing a name would keep replacing each other's.
    const std::filesystem::path file = folder_ / (std::string(name) + ".glprog");

    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      std::string why;
      const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file, &why);
      const uint8_t* b = bytes ? bytes->data() : nullptr;
      // The size test must come first, since the later ones read inside the header. The exact
      // length catches a cut-off file: a 1000-byte binary needs a file of 1024 bytes.
      const bool whole = bytes && bytes->size() >= kHeaderBytes &&
                         std::memcmp(b, kMagic, sizeof kMagic) == 0 && GetU32(b + 4) == kLayout &&
                         GetU32(b + 20) <= kMaxBinaryBytes &&
                         bytes->size() == kHeaderBytes + GetU32(b + 20);
      const uint64_t stored_key =
          whole ? (static_cast<uint64_t>(GetU32(b + 12)) << 32) | GetU32(b + 8) : 0;
      if (whole && stored_key == key) {
        const GLuint program = glCreateProgram();
        glProgramBinary(program, GetU32(b + 16), b + kHeaderBytes,
                        static_cast<GLsizei>(GetU32(b + 20)));
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE) {
          ++counts_.loaded;
          return program;
        }
        glDeleteProgram(program);
        // A refused binary can leave GL errors behind; they are drained so a later check does not
        // blame an unrelated call.
        while (glGetError() != GL_NO_ERROR) {
        }
        Log::Info("render", "the driver refused the kept " + std::string(name) +
                                " program; compiling it again");
      }
    }

    const GLuint program = BuildProgram(vertex, fragment, defines, error, true);
    if (!program) return 0;
    ++counts_.compiled;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length > 0 && static_cast<uint32_t>(length) <= kMaxBinaryBytes) {
      std::vector<uint8_t> binary(static_cast<size_t>(length));
      GLsizei got = 0;
      GLenum format = 0;
      glGetProgramBinary(program, length, &got, &format, binary.data());
      if (got > 0 && got <= length) {
        // The driver may write less than it announced, and the header's length must match the
        // bytes stored or the next read rejects the file.
        binary.resize(static_cast<size_t>(got));
        uint8_t header[kHeaderBytes];
        std::memcpy(header, kMagic, sizeof kMagic);
        PutU32(header + 4, kLayout);
        PutU32(header + 8, static_cast<uint32_t>(key));
        PutU32(header + 12, static_cast<uint32_t>(key >> 32));
        PutU32(header + 16, format);
        PutU32(header + 20, static_cast<uint32_t>(binary.size()));
        std::string why;
        std::filesystem::create_directories(folder_, ec);
        if (WriteFileAtomic(file, header, binary, &why)) {
          ++counts_.stored;
        } else {
          Log::Info("render", "could not keep the " + std::string(name) + " program: " + why);
        }
      }
    }
    return program;
  }
#else
  (void)name;
#endif
  const GLuint program = BuildProgram(vertex, fragment, defines, error);
  if (program) ++counts_.compiled;
  return program;
}

}  // namespace engine::gfx
