#pragma once
// How the play camera trails this machine so that its tool stays in view (the excavator's bucket,
// the dozer's blade, the fire truck's cannon, the crane's hook): a follow camera whose target carries
// a FollowView takes its distance, height and pitch from it instead of its own. The player's orbit
// and zoom work on top, as with any target.
#include "platform/core/Engine.h"

namespace ws {

class FollowView : public Component {
public:
    float distance = 7.5f;  // m behind the aim point, along the pitched view
    float height = 2.5f;    // m above the machine's origin: the point the camera looks at
    float Angle = 15;       // pitch, degrees down
    // m to the right of the machine's centre line, for the aim point and so the camera: over the
    // shoulder of a machine whose cab stands between the camera and its tool.
    float side = 0;

    static void Describe(TypeBuilder<FollowView>& t) {
        t.Field("distance", &FollowView::distance).Field("height", &FollowView::height).Field("Angle", &FollowView::Angle)
            .Field("side", &FollowView::side);
    }
};

}  // namespace ws
