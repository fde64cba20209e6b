#include "missions/CompleteLevel.h"

#include "flow/GameManager.h"
#include "platform/wayfinding/MinimapMarker.h"

namespace ws {

TimedRoutine CompleteLevelAfter(float seconds) {
    co_await WaitSeconds(seconds);
    GameManager::Current().LevelComplete();
}

void RemoveMinimapMarker(SceneNode& node) { node.RequireComponent<MinimapMarker>("MinimapMarker").Remove(); }

}  // namespace ws
