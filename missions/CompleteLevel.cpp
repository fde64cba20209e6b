#include "missions/CompleteLevel.h"

#include "flow/GameManager.h"
#include "platform/services/MinimapMarker.h"

namespace ws {

GameManager& CurrentGameManager() {
    if (GameManager* g = GameManager::Instance()) return *g;
    throw MissingReference("GameManager.Instance");
}

TimedRoutine CompleteLevelAfter(float seconds) {
    co_await WaitSeconds(seconds);
    CurrentGameManager().LevelComplete();
}

void RemoveMinimapMarker(SceneNode& node) {
    MinimapMarker* m = node.GetComponent<MinimapMarker>();
    if (!m) throw MissingReference("MinimapMarker on " + node.name());
    m->Remove();
}

}  // namespace ws
