// A fresh install played from its first scene through level 1 to level 2, through the game binary.
// (The on-foot levels' replays are checked with every level's in levels_replays_e2e_test.cpp.)
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

using wstest::GameRun;
using wstest::Play;

TEST(OnFootLevels, AFreshInstallPlaysLevelOneFromTheFirstSceneAndOpensLevelTwo) {
    wstest::TempDir dir;
    // Through the menus by clicks (the splash bar's main menu at 5.9 s, the loading bar's play scene
    // 3.9 s after its click), level 1 by its own replay once the briefing is there, then back to the
    // menu and on into level 2.
    std::stringstream chain;
    chain << "6.5 click Canvas/Play\n7.5 click Canvas/Levels/Level1\n8.0 click Canvas/Play\n";
    std::ifstream level1(wstest::LevelFolder(1) / "replay.txt");
    const float briefingShift = 11.7f;  // the replay closes the briefing at 0.5 s, the chain at 12.2 s
    for (std::string line; std::getline(level1, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        float t = 0;
        std::string rest;
        in >> t;
        std::getline(in, rest);
        chain << t + briefingShift << rest << "\n";
    }
    chain << "36.0 click Canvas/LevelComplete/MainMenu\n37.0 click Canvas/Play\n"
             "38.0 dump Canvas/Levels/Level2/lock\n38.0 dump Canvas/Levels/Level3/lock\n"
             "38.5 click Canvas/Levels/Level2\n38.6 dump Canvas/Play UiButton.interactable\n39.0 click Canvas/Play\n"
             "43.5 dump Levels/Level2\n";
    std::ofstream(dir / "chain.txt") << chain.str();
    GameRun r = Play(dir, {"--headless", "--data-dir", (dir / "data").string(), "--input", (dir / "chain.txt").string(),
                           "--seconds", "44"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("level 1\n")) << r.out;
    EXPECT_TRUE(r.Has("Level Complete Fun\nLevel Complete\n")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/Levels/Level2/lock active=0")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/Levels/Level3/lock active=1")) << r.out;
    EXPECT_TRUE(r.Has("dump Canvas/Play UiButton.interactable=true")) << r.out;
    EXPECT_TRUE(r.Has("level 2\ndump Levels/Level2 active=1")) << r.out;
    ws::SettingsStore stored(dir / "data" / "settings.txt");
    EXPECT_EQ(stored.GetInt("levelUnlock"), 2);
    EXPECT_EQ(stored.GetInt("level"), 2);
}
