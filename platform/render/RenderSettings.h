#pragma once
// The look of the scene's surroundings: a sky gradient, ambient light and distance fog. A scene
// places one (the first active one counts); without one the renderer uses these defaults.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class RenderSettings : public Component {
public:
    Color skyColor{0.32f, 0.55f, 0.88f, 1};      // overhead
    Color horizonColor{0.78f, 0.86f, 0.94f, 1};
    Color groundColor{0.42f, 0.40f, 0.36f, 1};   // below the horizon, and the ambient from below
    Color ambientColor{0.55f, 0.60f, 0.68f, 1};
    float ambientIntensity = 0.45f;
    bool fog = true;
    Color fogColor{0.78f, 0.86f, 0.94f, 1};  // the horizon colour: far ground fades into the sky
    float fogStart = 40;   // metres from the camera
    float fogEnd = 260;
    float shadowDistance = 60;  // shadows are drawn this far from the camera

    static void Describe(TypeBuilder<RenderSettings>& t) {
        t.Field("skyColor", &RenderSettings::skyColor);
        t.Field("horizonColor", &RenderSettings::horizonColor);
        t.Field("groundColor", &RenderSettings::groundColor);
        t.Field("ambientColor", &RenderSettings::ambientColor);
        t.Field("ambientIntensity", &RenderSettings::ambientIntensity);
        t.Field("fog", &RenderSettings::fog);
        t.Field("fogColor", &RenderSettings::fogColor);
        t.Field("fogStart", &RenderSettings::fogStart);
        t.Field("fogEnd", &RenderSettings::fogEnd);
        t.Field("shadowDistance", &RenderSettings::shadowDistance);
    }
};

}  // namespace ws
