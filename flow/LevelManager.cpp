#include "flow/LevelManager.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "flow/Preferences.h"

namespace ws {

void LevelManager::OnCreate() {
    // The level's own interstitial was asked for on the loading screen, before this scene's first
    // frame; none is shown over the level itself.
    if (AdsManager* ads = AdsManager::Instance()) ads->LevelStarted();
}

void LevelManager::OnStart() {
    Preferences& prefs = Preferences::Instance(world());
    if (testLevel) {
        curLevel = testLevelNum;
        prefs.SetLevel(testLevelNum);
    } else {
        curLevel = prefs.Level();
    }
    if (Levels.empty()) {
        log().Diagf("LevelManager on '{}': no level roots; nothing to play", node().Path());
        return;
    }
    // A stored level outside 1..count (an old installation, a hand-edited file) plays the nearest
    // valid level and is stored as that level, so every reader of Preferences.Level agrees.
    const int count = levelCount();
    if (curLevel < 1 || curLevel > count) {
        int mended = std::clamp(curLevel, 1, count);
        log().Diagf("LevelManager: stored level {} is outside 1..{}; playing level {}", curLevel, count, mended);
        curLevel = mended;
        prefs.SetLevel(mended);
    }
    if (Player && respawnPlayer) {
        if (curLevel > static_cast<int>(playerSpawns.size())) {
            log().Diagf("LevelManager: no spawn point for level {} ({} given); the player stays where it is",
                       curLevel, playerSpawns.size());
        } else {
            SceneNode& spawn = NeedEntry(playerSpawns, curLevel - 1, "playerSpawns");
            Player->SetPosition(spawn.position());
            Player->SetRotation(spawn.rotation());
        }
    }
    NeedEntry(Levels, curLevel - 1, "Levels").SetActive(true);
    log().Line(fmt::format("level {}", prefs.Level()));
}

}  // namespace ws
