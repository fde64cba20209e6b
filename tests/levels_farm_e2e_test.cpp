// The farm level's keys, through the game binary: the keyboard reaches the tool panels, each tool and
// the look-around view without touching the screen. (Its replay, which tries every tool, is checked
// with every level's in levels_replays_e2e_test.cpp.)
#include <gtest/gtest.h>

#include <fstream>

#include "tests/GameRun.h"

using wstest::Play;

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
