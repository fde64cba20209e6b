#pragma once
// The lit shader (shaders/lit.vert, lit.frag) is built in variants, one per combination of the
// features a draw needs, each on first use. A view's constants (matrices, sun, ambient, fog) are set
// once per view on the variants it uses.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GL.h"

namespace ws {

class Log;

// The features of a lit variant.
enum LitFeature : unsigned {
    kTextured = 1u << 0,
    kUnlit = 1u << 1,
    kSun = 1u << 2,
    kSpecular = 1u << 3,
    kShadows = 1u << 4,
    kLights = 1u << 5,
    kFog = 1u << 6,
    kWater = 1u << 7,
};
// With kLights, how many local lights the variant loops over (1 to 8), in the bits from here up.
inline constexpr unsigned kLightCountShift = 8;
inline constexpr int kMaxLightsPerDraw = 8;
constexpr unsigned LightCount(int n) { return static_cast<unsigned>(n) << kLightCountShift; }
// The features that matter in a combination (an unlit surface ignores the lights, shadows need the
// sun; a light count only goes with kLights, which without one means eight); equal results share a
// program.
unsigned CanonicalFeatures(unsigned features);

// The current view's constants for the lit programs.
struct LitView {
    unsigned serial = 0;  // a new number for each view
    glm::mat4 viewProj{1}, lightVP{1};
    float normalOffset = 0;  // how far along its normal a surface looks up its shadow
    glm::vec3 sunDir{0}, sunColor{0}, ambSky{0}, ambGround{0}, camPos{0}, fogColor{0};
    glm::vec2 fog{0};
    float time = 0;          // seconds, for surfaces that move by themselves (water), kept small
    unsigned features = 0;   // what the view offers every draw: the sun, shadows, fog
    glm::ivec4 viewport{0};  // x, y, width, height in the bound framebuffer
    // Every local light: position and range, linear colour and kind (2 spot), direction and cone.
    std::vector<glm::vec4> lightPos, lightColor, lightDir;
};

class LitPrograms {
public:
    struct Program {
        GLuint id = 0;  // 0: the variant failed to build (said once)
        GLint model = -1, normalMat = -1, color = -1, emissive = -1, smooth = -1, texOffset = -1, texScale = -1;
        GLint lightPos = -1, lightColor = -1, lightDir = -1;
        unsigned view = 0;  // the view whose constants it holds
    };

    LitPrograms() = default;
    ~LitPrograms() { Release(); }
    LitPrograms(const LitPrograms&) = delete;
    LitPrograms& operator=(const LitPrograms&) = delete;

    // Where a variant that does not build is reported.
    void SetLog(Log& log) { log_ = &log; }
    // Builds (once) and returns the variant for a combination; nullptr (with the compiler's or
    // linker's message in *error) when it does not build.
    Program* For(unsigned features, std::string* error);
    // Binds the variant, giving it the view's constants on its first use in that view.
    const Program* Use(unsigned features, const LitView& view);
    // Gives back every variant; they are built again on their next use.
    void Release();

private:
    Log* log_ = nullptr;
    std::map<unsigned, Program> programs_;
};

}  // namespace ws
