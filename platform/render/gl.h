// The one place that pulls in GL ES 3.0. Phones link libGLESv3, desktop Linux libGLESv2 (which
// carries the 3.x entry points); both use these headers.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace engine::gfx {

// Logs and returns false when GL has recorded an error since the last check.
bool CheckGl(std::string_view where);

// The GLSL ES 3.00 text a shader stage is compiled from: the #version line, the default
// precision, `defines`, then `body`.
std::string ShaderSource(std::string_view body, std::string_view defines);

// Compiles and links a program from GLSL ES 3.00 sources (see ShaderSource). 0 and *error with
// the driver's log on failure. `retrievable`: the driver is asked to keep the linked binary for
// glGetProgramBinary.
GLuint BuildProgram(std::string_view vertex, std::string_view fragment, std::string_view defines,
                    std::string* error, bool retrievable = false);

}  // namespace engine::gfx
