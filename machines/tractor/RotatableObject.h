#pragma once
// Turns its node about its own axes at steady rates in radians per second: `angleY` about up,
// `angleX` about forward (Z) and `angleZ` about right (X), in that order. Nothing turns unless at
// least one rate is positive; then the negative rates turn too.
#include "platform/core/Engine.h"

namespace ws {

class RotatableObject : public Component {
public:
    float angleX = 0, angleY = 0, angleZ = 0;

    void OnFrame() override;
    static void Describe(TypeBuilder<RotatableObject>& t);
};

}  // namespace ws
