/*
 * Builds a GL program from two GLSL texts by compiling each stage, attaching both and linking. A
 * failure at any step deletes what was created so far and returns 0, so callers own nothing unless
 * they get a non-zero program. A current GL context is needed.
 */
#include "platform/render/GlProgram.h"

#include <algorithm>
#include <string_view>

namespace ws {

namespace {
GLuint Compile(GLenum type, const char* text, std::string* error) {
    // The context's own version line in place of the file's first line.
    std::string_view body(text);
    // Text that does not begin with "#version" keeps its first line and gets the version line put
    // in front.
    body.remove_prefix(body.starts_with("#version") ? std::min(body.size(), body.find('\n') + 1) : 0);
    const std::string source = kShaderVersionLine + std::string(body);
    const char* src = source.c_str();
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GLuint LinkProgram(const char* vertexText, const char* fragmentText, std::string* error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vertexText, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fragmentText, error);
    if (!f) { glDeleteShader(v); return 0; }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only flagged here; GL frees them when the program goes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("shaders do not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace ws
