/*
 * Turns a set of feature bits into a linked GL program and keeps it in a table for later draws.
 * The bits are first reduced to a canonical form, which is both the table's key and the source of
 * the #define lines put into the shader text. Use is the path for drawing: it finds or builds the
 * variant through For, binds it, and uploads the view's constants if the program still holds those
 * of another view. Both need a current GL context. Pointers they return stay good while more
 * variants are added, because map entries do not move, but not past Release.
 */
#include "platform/render/LitPrograms.h"

#include <algorithm>
#include <array>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Shaders.h"

namespace ws {

namespace {

// Gives -1 for a uniform the variant does not use. GL ignores writes to location -1, so callers
// can set the same uniforms on different variants without asking what was compiled in.
GLint U(GLuint p, const char* name) { return glGetUniformLocation(p, name); }

// The features, by the names lit.vert and lit.frag test.
constexpr std::array<std::pair<unsigned, const char*>, 8> kFeatureNames{{
    {kTextured, "TEXTURED"},
    {kUnlit, "UNLIT"},
    {kSun, "SUN"},
    {kSpecular, "SPECULAR"},
    {kShadows, "SHADOWS"},
    {kLights, "LIGHTS"},
    {kFog, "FOG"},
    {kWater, "WATER"},
}};

// A shader's text with the features defined after its version line (which must stay first).
std::string WithFeatures(const char* text, unsigned features) {
    // For example, 0x321 (kTextured, kLights and a count of 3) adds TEXTURED, LIGHTS and
    // LIGHT_COUNT 3.
    std::string s(text);
    std::string defines;
    for (const auto& [bit, name] : kFeatureNames)
        if (features & bit) defines += std::string("#define ") + name + "\n";
    // The count takes up all the bits above the flags, so the shift alone extracts it.
    if (features & kLights) defines += "#define LIGHT_COUNT " + std::to_string(features >> kLightCountShift) + "\n";
    const std::size_t eol = s.find('\n');
    s.insert(eol == std::string::npos ? s.size() : eol + 1, defines);
    return s;
}

}  // namespace

// Applying this twice gives the same result as once, so For can take bits that are already
// canonical. Unlit with shadows and two lights, 0x232, comes out as plain 0x2.
unsigned CanonicalFeatures(unsigned features) {
    // An unlit surface ignores every light; shadows fall only in sunlight.
    if (features & kUnlit) features &= kUnlit | kTextured | kFog;
    // Comes after the unlit step, which clears kWater, so an unlit surface does not gain a
    // highlight here.
    if (features & kWater) features |= kSpecular;  // water is all highlight
    if (!(features & kSun)) features &= ~kShadows;
    unsigned count = 0;
    if (features & kLights) {
        count = features >> kLightCountShift;
        constexpr auto kMost = static_cast<unsigned>(kMaxLightsPerDraw);
        // A bare kLights, 0x20, becomes 0x820, and a count of 12 is cut to 8. Without kLights the
        // count stays 0, which drops stray count bits that would otherwise split one program into
        // several keys.
        count = count == 0 ? kMost : std::min(count, kMost);
    }
    return (features & (kTextured | kUnlit | kSun | kSpecular | kShadows | kLights | kFog | kWater)) | (count << kLightCountShift);
}

LitPrograms::Program* LitPrograms::For(unsigned features, std::string* error) {
    features = CanonicalFeatures(features);
    auto found = programs_.find(features);
    if (found != programs_.end()) return found->second.id ? &found->second : nullptr;
    // The entry is made before the build, so a failure leaves one with id 0, and the lookup above
    // then returns null without compiling again.
    Program& lp = programs_[features];
    std::string why;
    lp.id = LinkProgram(WithFeatures(ShaderText("lit.vert"), features).c_str(), WithFeatures(ShaderText("lit.frag"), features).c_str(), &why);
    if (!lp.id) {
        // Said once: the failed variant stays in the table, and its draws are skipped.
        if (log_) log_->Diagf("the lit shader with features {:#x} does not build: {}", features, why);
        if (error) *error = why;
        return nullptr;
    }
    GLuint p = lp.id;
    lp.model = U(p, "uModel");
    lp.normalMat = U(p, "uNormalMat");
    lp.color = U(p, "uColor");
    lp.emissive = U(p, "uEmissive");
    lp.smooth = U(p, "uSmooth");
    lp.texOffset = U(p, "uTexOffset");
    lp.texScale = U(p, "uTexScale");
    lp.lightPos = U(p, "uLightPos");
    lp.lightColor = U(p, "uLightColor");
    lp.lightDir = U(p, "uLightDir");
    // glUniform1i acts on the bound program, hence the bind. Sampler units are kept in the
    // program, so setting them once after linking is enough: 0 is the unit SetLook binds to, 1 is
    // for the shadow map.
    glUseProgram(p);
    glUniform1i(U(p, "uTex"), 0);
    glUniform1i(U(p, "uShadow"), 1);
    return &lp;
}

const LitPrograms::Program* LitPrograms::Use(unsigned features, const LitView& v) {
    Program* found = For(features, nullptr);
    if (!found) return nullptr;
    Program& lp = *found;
    GLuint p = lp.id;
    glUseProgram(p);
    // Uniform values stay with their program, so going back to a variant within one view uploads
    // nothing. A view whose constants change needs a new serial, and not 0, which is what a new
    // program starts with.
    if (lp.view != v.serial) {
        // The view's constants, given once per view to each program it uses.
        glUniformMatrix4fv(U(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProj));
        glUniformMatrix4fv(U(p, "uLightVP"), 1, GL_FALSE, glm::value_ptr(v.lightVP));
        glUniform1f(U(p, "uShadowNormalOffset"), v.normalOffset);
        glUniform3fv(U(p, "uSunDir"), 1, glm::value_ptr(v.sunDir));
        glUniform3fv(U(p, "uSunColor"), 1, glm::value_ptr(v.sunColor));
        glUniform3fv(U(p, "uAmbSky"), 1, glm::value_ptr(v.ambSky));
        glUniform3fv(U(p, "uAmbGround"), 1, glm::value_ptr(v.ambGround));
        glUniform3fv(U(p, "uCamPos"), 1, glm::value_ptr(v.camPos));
        glUniform3fv(U(p, "uFogColor"), 1, glm::value_ptr(v.fogColor));
        glUniform2fv(U(p, "uFog"), 1, glm::value_ptr(v.fog));
        glUniform1f(U(p, "uTime"), v.time);
        lp.view = v.serial;
    }
    return &lp;
}

void LitPrograms::Release() {
    // Failed variants have id 0, which glDeleteProgram ignores. Clearing the table also forgets
    // the failures, so those variants are tried again on their next use.
    for (auto& [features, lp] : programs_) glDeleteProgram(lp.id);
    programs_.clear();
}

}  // namespace ws
