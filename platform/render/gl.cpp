/*
 * Builds GL programs from GLSL ES text and reports GL errors to the log. BuildProgram sends the
 * vertex body and then the fragment body through Compile, which wraps each with ShaderSource, and
 * links the results. A failing step deletes the objects made so far, so the caller gets either a
 * linked program it owns or 0.
 */
#include "platform/render/gl.h"

#include <cstdio>
#include <vector>

#include "platform/core/log.h"

namespace engine::gfx {
namespace {

GLuint Compile(GLenum type, std::string_view body, std::string_view defines, std::string* error) {
  const std::string source = ShaderSource(body, defines);
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating zero and is 0 when there is no log; keeping at
  // least one zeroed char makes log.data() a valid empty string.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  if (error) {
    *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " shader did not compile: " + log.data();
  }
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::string ShaderSource(std::string_view body, std::string_view defines) {
  // GLSL ES wants #version on the very first line, so nothing may go before it, defines included.
  return std::string("#version 300 es\nprecision highp float;\n") + std::string(defines) + "\n" +
         std::string(body);
}

bool CheckGl(std::string_view where) {
  bool clean = true;
  // glGetError returns and clears one flag per call, so the loop runs until none is left for the
  // next check.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", e);
    Log::Error("gl", std::string(where) + ": GL error " + code);
    clean = false;
  }
  return clean;
}

GLuint BuildProgram(std::string_view vertex, std::string_view fragment, std::string_view defines,
                    std::string* error, bool retrievable) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // The hint has to be set before glLinkProgram to count for that link.
  if (retrievable) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program);
  // Attached shaders are only marked here; GL frees them once the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
  glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  if (error) *error = std::string("shader program did not link: ") + log.data();
  glDeleteProgram(program);
  return 0;
}

}  // namespace engine::gfx
