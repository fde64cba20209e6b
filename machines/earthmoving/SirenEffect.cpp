/*
 * Looks up two child lights at start, then swaps their intensities on a repeating call. One flag
 * picks which reference is lit and which is dark, so a single method serves both halves of the
 * cycle.
 */
#include "machines/earthmoving/SirenEffect.h"

#include "platform/render/LightSource.h"

namespace ws {

namespace {
constexpr float kLit = 8;

void SetIntensity(const Ref<SceneNode>& light, float intensity) {
    light->RequireComponent<LightSource>("LightSource").intensity = intensity;
}
}  // namespace

void SirenEffect::OnStart() {
    redLight = node().FindChild("_redLight");
    redLight.SetFieldName("_redLight");
    blueLight = node().FindChild("_blueLight");
    blueLight.SetFieldName("_blueLight");
    // The method is given by name, so this string must match the one registered in Describe.
    InvokeRepeating("RedLightRepeat", 0, 0.2f);
}

void SirenEffect::RedLightRepeat() {
    const Ref<SceneNode>& on = flagIsRed ? redLight : blueLight;
    const Ref<SceneNode>& off = flagIsRed ? blueLight : redLight;
    SetIntensity(on, kLit);
    SetIntensity(off, 0);
    flagIsRed = !flagIsRed;
}

}  // namespace ws
