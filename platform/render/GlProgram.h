#pragma once
// Shader programs from GLSL text: the context's own version line replaces the text's first line
// (see GL.h), so one file serves desktop OpenGL and WebGL 2.
#include <string>

#include "platform/render/GL.h"

namespace ws {

// The linked program, or 0 with the compiler's or linker's message in `error`.
GLuint LinkProgram(const char* vertexText, const char* fragmentText, std::string* error);

}  // namespace ws
