#pragma once
// Private to platform/scene: building a checked description into a world.
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/SceneDescription.h"

namespace ws::scene_detail {

// Creates the nodes and components (inside one load batch, so every field is filled before any
// component hears of its creation) under `under` (nullptr: as roots); returns the created roots.
std::vector<SceneNode*> Build(World& w, const SceneDesc& d, SceneNode* under);
// Kept nodes named by references may (in principle) go between checking and building.
bool KeptTargetsAlive(const SceneDesc& d);

}  // namespace ws::scene_detail
