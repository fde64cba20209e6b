// The on-foot levels won end to end by their recorded inputs, and a fresh install played from its
// first scene through level 1 to level 2, through the game binary.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

using wstest::GameRun;
using wstest::Play;

TEST(OnFootLevels, ReplaysWinTheLevelTheSameWayEveryRunAndUnlockTheNext) {
    struct Case { int level; const char* carried; int deliveries; };
    for (Case c : {Case{1, "dump Levels/Level1/HydrantDrop/NewHydrant active=1 pos=(0,0,0)", 1},
                   Case{10, "dump Levels/Level10/Deliveries/FinalDrop/Cylinder3 active=1 pos=(0,0,0)", 3}}) {
        const std::string n = std::to_string(c.level);
        std::string firstOut;
        for (int run = 0; run < 2; ++run) {
            wstest::TempDir dir;
            GameRun r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                                   "--set", "level=" + n, "--set", "levelUnlock=" + n,
                                   "--input", (wstest::LevelFolder(c.level) / "replay.txt").string(),
                                   "--until", "Level Complete Fun", "--seconds", "120"});
            ASSERT_EQ(r.status, 0) << "level " << n << "\n" << r.out << r.err;
            EXPECT_TRUE(r.Has("level " + n + "\n")) << r.out;
            EXPECT_TRUE(r.Has("Level Complete Fun\nLevel Complete\n")) << r.out;
            EXPECT_FALSE(r.Has("Game Over Fun")) << r.out;
            EXPECT_TRUE(r.Has(c.carried)) << r.out;  // set down where it belongs, not just near
            EXPECT_EQ(GameRun::Count("PickAndDrop.isPick=true", r.out), c.deliveries) << r.out;
            EXPECT_EQ(r.err.find("missing"), std::string::npos) << r.err;
            ws::SettingsStore stored(dir / "settings.txt");
            EXPECT_EQ(stored.GetInt("levelUnlock", 1), c.level + 1);
            if (run == 0) firstOut = r.out;
            else EXPECT_EQ(r.out, firstOut) << "level " << n << " played differently the second time";
        }
    }
}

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
