/*
 * Ends a level after a delay, and records marker removals so that a repeat is told from a missing
 * marker.
 */
#include "missions/CompleteLevel.h"

#include "flow/GameManager.h"
#include "platform/wayfinding/MinimapMarker.h"

namespace ws {

TimedRoutine CompleteLevelAfter(float seconds) {
    co_await WaitSeconds(seconds);
    GameManager::Current().LevelComplete();
}

void RemoveMinimapMarker(SceneNode& node) { node.RequireComponent<MinimapMarker>("MinimapMarker").Remove(); }

bool MarkersTaken::Take(SceneNode& node) {
    for (const Ref<SceneNode>& n : taken_)
        if (n.get() == &node && !node.GetComponent<MinimapMarker>()) return false;
    // Must precede the recording: a node that never had a marker fails here and stays unrecorded.
    RemoveMinimapMarker(node);
    taken_.emplace_back(node);
    return true;
}

}  // namespace ws
