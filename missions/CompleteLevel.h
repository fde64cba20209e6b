#pragma once
// The complete-my-level routine shared by every objective that ends a level: wait a fixed time of game
// time, then tell the play scene's GameManager. Started on the objective component, so deactivating or
// destroying its node stops it before the call.
#include "platform/core/Routine.h"

namespace ws {

class SceneNode;

TimedRoutine CompleteLevelAfter(float seconds);

// Takes the node's minimap marker off the map at once; a node without one is a missing reference.
void RemoveMinimapMarker(SceneNode& node);

}  // namespace ws
