// The farm level won end to end by its recorded input, through the game binary: the replay tries
// every tool the tractor carries, moves each, looks around and then carries the bin on the forks
// through the farm gate.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

using wstest::Play;

TEST(FarmLevel, ReplayMovesEveryToolCarriesTheBinAndWinsTheSameWayEveryRun) {
    const std::string L = "dump Levels/Level8/Tractor/";
    // What each tool's joint reads after the replay moved it (the models start at 0 or at their rest pose).
    const char* moved[] = {
        "Cab/DoorLeft active=1 pos=(-0.67,0.05,-0.5) euler=(0,288.5738,0)",                   // door opening
        "Loader/Arm/Plate/GrabBucket/Claw active=1 pos=(0,0.35,0.05) euler=(315,0,0)",        // FrontBucket
        "Loader/Arm/Plate/BaleSpear/Spears active=1 pos=(0,-0.25,0.05) euler=(324,0,0)",      // Ticks
        "Loader/Arm/Plate/Forks/TineL active=1 pos=(-0.2,-0.6,0.12)",                         // FrontLift in
        "Loader/Arm/Plate/Forks/TineL active=1 pos=(-0.45,-0.6,0.12)",                        // and out
        "Loader/Arm/Plate active=1 pos=(0,-1.25,2.6) euler=(15,0,0)",                         // plate tilt
        "Rear/Tools/Backhoe/Carriage/SwingPost active=1 pos=(0,0,0.25) euler=(0,24,0)",       // swing
        "Rear/Tools/Backhoe/Carriage/SwingPost/Boom/Dipper/Extension/Hand/Jaw active=1 pos=(0,0,0) euler=(16,0,0)",
        "Rear/Tools/Backhoe/Carriage/SwingPost/Boom active=1 pos=(0,0.3,0.2) euler=(346.5667,0,0)",
        "Rear/Tools/Backhoe/Carriage/SwingPost/Boom/Dipper/Extension active=1 pos=(0,0,0.4)",  // telescope
        "Rear/Tools/Backhoe/Carriage active=1 pos=(0.4,0,0)",                                 // side shift
        "Rear/LinkL active=1 pos=(-0.45,0.01,-0.1)",                                          // hitch link
        "Loader/Arm active=1 pos=(0,1.95,0.3) euler=(333,0,0)",                               // loader raised
    };
    std::string firstOut;
    for (int run = 0; run < 2; ++run) {
        wstest::TempDir dir;
        auto r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                            "--set", "level=8", "--set", "levelUnlock=8",
                            "--input", (wstest::LevelFolder(8) / "replay.txt").string(),
                            "--until", "Level Complete", "--seconds", "180"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(r.Has("level 8\n")) << r.out;
        for (const char* m : moved) EXPECT_TRUE(r.Has(L + m)) << m << "\n" << r.out;
        EXPECT_EQ(r.Count("ToolsAnm off\n", r.out), 6) << r.out;  // six tool choices
        EXPECT_TRUE(r.Has("\nLevel Complete\n")) << r.out;
        EXPECT_FALSE(r.Has("Game Over Fun")) << r.out;
        EXPECT_EQ(r.err, "");
        ws::SettingsStore stored(dir / "settings.txt");
        EXPECT_EQ(stored.GetInt("levelUnlock", 1), 9);
        if (run == 0) firstOut = r.out;
        else EXPECT_EQ(r.out, firstOut) << "the level played differently the second time";
    }
}

TEST(FarmLevel, KeysReachTheToolPanelsEachToolAndTheLookView) {
    // What a keyboard (and the gamepad, whose buttons send these keys) does without touching the
    // screen: F9 fits the backhoe and shows its buttons, F6 the grab bucket with its own, F1 opens the
    // front tool panel, Tab turns the look-around view on (and with it its HOLD VIEW button), B opens
    // the rear tool panel.
    wstest::TempDir dir;
    const auto input = dir / "keys.txt";
    std::ofstream(input) << "0.5 click Canvas/Mission/Close\n"
                            "1.0 press 290\n1.5 press 287\n2.0 press 282\n2.5 press 9\n2.8 press 98\n"
                            "3.0 dump Levels/Level8/Tractor/Rear/Tools/Backhoe\n"
                            "3.0 dump Levels/Level8/Panels/Controls/Tractor/Tools/RearControls\n"
                            "3.0 dump Levels/Level8/Panels/Controls/Tractor/Tools/RearControls/Backhoe\n"
                            "3.0 dump Levels/Level8/Tractor/Loader/Arm/Plate/GrabBucket\n"
                            "3.0 dump Levels/Level8/Panels/Controls/Tractor/Tools/BucketControls\n"
                            "3.0 dump Levels/Level8/Panels/Controls/Tractor/ToolSelect/FrontClose\n"
                            "3.0 dump Levels/Level8/Panels/Controls/Tractor/ToolSelect/RearClose\n"
                            "3.0 dump Levels/Level8/LookCam\n"
                            "3.0 dump Levels/Level8/Panels/Controls/Tractor/HoldView\n";
    auto r = Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay", "--set", "level=8",
                        "--set", "levelUnlock=8", "--input", input.string(), "--seconds", "3.2"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string d = "dump Levels/Level8/";
    for (const char* shown : {"Tractor/Rear/Tools/Backhoe active=1", "Tractor/Loader/Arm/Plate/GrabBucket active=1",
                              "Panels/Controls/Tractor/Tools/BucketControls active=1",
                              "Panels/Controls/Tractor/ToolSelect/FrontClose active=1",
                              "Panels/Controls/Tractor/ToolSelect/RearClose active=1", "LookCam active=1",
                              "Panels/Controls/Tractor/HoldView active=1"})
        EXPECT_TRUE(r.Has(d + shown)) << shown << "\n" << r.out;
    // The grab bucket was chosen last, so the rear controls are hidden; the backhoe's own buttons
    // still follow the fitted backhoe.
    EXPECT_TRUE(r.Has(d + "Panels/Controls/Tractor/Tools/RearControls active=0")) << r.out;
    EXPECT_TRUE(r.Has(d + "Panels/Controls/Tractor/Tools/RearControls/Backhoe active=1")) << r.out;
    EXPECT_EQ(r.err, "");
}
