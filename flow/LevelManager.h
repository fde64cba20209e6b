#pragma once
// Opens the level that Preferences.Level names in the play scene: asks for an interstitial as the
// scene opens, moves the player to the level's spawn point and activates the level's root node.
#include <vector>

#include "platform/core/Engine.h"

namespace ws {

class LevelManager : public Component {
public:
    std::vector<Ref<SceneNode>> Levels;  // entry n-1 is level n; its length is the number of levels
    Ref<SceneNode> Player;
    bool respawnPlayer = false;
    std::vector<Ref<SceneNode>> playerSpawns;
    bool testLevel = false;
    int testLevelNum = 1;

    int levelCount() const { return static_cast<int>(Levels.size()); }
    int currentLevel() const { return curLevel; }

    void OnCreate() override;
    void OnStart() override;

    static void Describe(TypeBuilder<LevelManager>& t) {
        t.Field("Levels", &LevelManager::Levels);
        t.Field("Player", &LevelManager::Player);
        t.Field("respawnPlayer", &LevelManager::respawnPlayer);
        t.Field("playerSpawns", &LevelManager::playerSpawns);
        t.Field("curLevel", &LevelManager::curLevel);
        t.Field("testLevel", &LevelManager::testLevel);
        t.Field("testLevelNum", &LevelManager::testLevelNum);
    }

private:
    int curLevel = 0;
};

// Entry i of a reference list, or a missing-reference error naming the list and the index.
template <class T>
T& NeedEntry(const std::vector<Ref<T>>& list, int i, const char* field) {
    if (i < 0 || i >= static_cast<int>(list.size()) || !list[static_cast<size_t>(i)])
        throw MissingReference(std::string(field) + "[" + std::to_string(i) + "]");
    return *list[static_cast<size_t>(i)].get();
}

}  // namespace ws
