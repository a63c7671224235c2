// Linked GL programs kept between runs as the driver's own binaries (glGetProgramBinary). The first
// GLSL compile of a process costs the driver several milliseconds and megabytes (its compiler's
// built-in tables); a launch that finds its programs here never starts the compiler.
//
// One file a program, `<name>.glprog`, holding a key made from the driver (vendor, renderer,
// version) and the program's sources. A file that is missing, damaged, made for other sources or
// another driver, or that the driver refuses, means the program is compiled from its sources as
// before and the file rewritten. Drivers without binary formats (WebGL) always compile.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/render/gl.h"

namespace engine::gfx {

class ProgramCache {
 public:
  // An empty folder keeps nothing: every program is compiled.
  explicit ProgramCache(std::filesystem::path folder = {});

  // BuildProgram's program (same sources, same errors), read back from the folder when it holds
  // this program for this driver, else compiled and stored there.
  GLuint Build(std::string_view name, std::string_view vertex, std::string_view fragment,
               std::string_view defines, std::string* error);

  struct Counts {
    int loaded = 0;    // taken from the folder
    int compiled = 0;  // compiled from their sources
    int stored = 0;    // written to the folder after compiling
  };
  const Counts& counts() const { return counts_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  struct Driver {
    bool checked = false;
    bool binaries = false;  // it has a program binary format
    std::string id;         // vendor, renderer and version, part of every key
  };
  std::filesystem::path folder_;
  Counts counts_;
  Driver driver_;
};

}  // namespace engine::gfx
