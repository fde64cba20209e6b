#pragma once
// The complete-my-level routine shared by every objective that ends a level: wait a fixed time of game
// time, then tell the play scene's GameManager. Started on the objective component, so deactivating or
// destroying its node stops it before the call.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace ws {

class SceneNode;

TimedRoutine CompleteLevelAfter(float seconds);

// Takes the node's minimap marker off the map at once; a node without one is a missing reference.
void RemoveMinimapMarker(SceneNode& node);

// The markers one objective has taken off the map. A completion volume may be entered again (the
// excavator backed out of its drop and driven in once more, the roller over its patch a second time);
// that entry finds the marker gone. That is allowed play, so it ends the handler quietly there, while
// a node that never had a marker is still a missing reference.
class MarkersTaken {
public:
    // Takes the node's marker off at once; false (and nothing done) when this objective took it
    // before.
    bool Take(SceneNode& node);

private:
    std::vector<Ref<SceneNode>> taken_;
};

}  // namespace ws
