#pragma once
// The renderer's GLSL programs. Their text lives in platform/render/shaders/ (one file per stage,
// NAME.vert and NAME.frag) and is built into the binary (cmake/EmbedShaders.cmake), so the game
// needs no shader files at run time.
#include <string_view>

namespace ws {

struct ShaderFile {
    const char* name;  // "lit.vert"
    const char* text;
};
extern const ShaderFile kShaderFiles[];
extern const int kShaderFileCount;

// The text of a shader file by name; an unknown name is a programming error and yields "" (which
// then fails to compile, with the compiler's message).
inline const char* ShaderText(std::string_view name) {
    for (int i = 0; i < kShaderFileCount; ++i)
        if (name == kShaderFiles[i].name) return kShaderFiles[i].text;
    return "";
}

}  // namespace ws
