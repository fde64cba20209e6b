#pragma once
// A camera on a scene node: it looks along the node's forward axis (+Z) with the node's up. Of all
// cameras that are active and enabled, the one with the highest depth draws the frame (the first
// created wins a tie), so a scene switches views by activating and deactivating camera nodes.
// The drawing camera also carries the sound listener.
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class World;

class Camera : public Component {
public:
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000;
    float depth = 0;             // the highest active one draws
    LayerMask cullingMask;       // layers of the nodes it draws; all by default

    // The camera that draws this frame, or nullptr when no camera is active and enabled.
    static Camera* Drawing(const World& world);

    static void Describe(TypeBuilder<Camera>& t) {
        t.Field("fieldOfView", &Camera::fieldOfView);
        t.Field("nearClipPlane", &Camera::nearClipPlane);
        t.Field("farClipPlane", &Camera::farClipPlane);
        t.Field("depth", &Camera::depth);
        t.Field("cullingMask", &Camera::cullingMask);
    }
};

}  // namespace ws
