/*
 * Scans every camera that FindAll returns, keeping the earlier one when depths are equal.
 */
#include "platform/render/Camera.h"

#include "platform/core/World.h"

namespace ws {

Camera* Camera::Drawing(const World& world) {
    Camera* best = nullptr;
    for (Camera* c : world.FindAll<Camera>())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

}  // namespace ws
