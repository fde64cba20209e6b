#pragma once
// A light on a scene node. A directional light is the sun: it shines along the node's forward axis
// and, with shadows on, casts the scene's shadows (the brightest shadow-casting sun is used). Point
// and spot lights fall off to nothing at their range; a spot light shines along the node's forward
// axis within its cone. Intensity 0 switches a light off without disabling it (siren lights blink
// that way).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };

class LightSource : public Component {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;      // point and spot, metres
    float spotAngle = 30;  // full cone angle of a spot light, degrees
    bool shadows = true;   // directional lights only

    static void Describe(TypeBuilder<LightSource>& t) {
        t.Field("type", &LightSource::type,
                {{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
        t.Field("color", &LightSource::color);
        t.Field("intensity", &LightSource::intensity);
        t.Field("range", &LightSource::range);
        t.Field("spotAngle", &LightSource::spotAngle);
        t.Field("shadows", &LightSource::shadows);
    }
};

}  // namespace ws
