#pragma once
// The OpenGL API the renderer and the window draw with: desktop OpenGL 3.3 core through libepoxy, or,
// in the browser, WebGL 2 through emscripten's OpenGL ES 3.0 headers. The two share every call the
// renderer makes; what differs is named here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace ws {

// What goes before every shader's text in place of its first line (the files start with the
// desktop's "#version 330 core"): GLSL ES 3.00 needs its own version line and default precisions.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderVersionLine =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kShaderVersionLine = "#version 330 core\n";
#endif

}  // namespace ws
