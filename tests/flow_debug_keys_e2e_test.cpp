// The play scene's debug keys 7, 8, 9 and 0 (the time scale) act only while nothing covers the level,
// and the scale they set outlives a panel that sets it back to 1. Through the game binary, in level 3,
// whose intro stops the road being broken up 2 s of game time after the briefing is closed: whether
// that has happened says whether the level's clock ran.
#include <gtest/gtest.h>

#include "tests/GameRun.h"

namespace {

TEST(DebugKeys, DoNothingBehindTheBriefingPauseOrSettingsAndOutliveThePausePanel) {
    wstest::TempDir dir;
    const std::string breaking = "dump Levels/Level3/BreakingUp\n";
    const std::string script =
        "0.2 press Alpha9\n3.0 " + breaking +          // behind the briefing: nothing runs, 9 does nothing
        "3.1 click Canvas/Mission/Close\n3.2 press Alpha7\n6.0 " + breaking +  // 7 freezes the level
        "6.1 click Canvas/GamePlayPanel/Pause\n6.2 press Alpha0\n6.3 click Canvas/Pause/Settings\n6.4 press Alpha0\n"
        "9.0 " + breaking +                            // behind pause and settings, 0 does nothing
        "9.1 click Canvas/Settings/Back\n9.2 click Canvas/Pause/Resume\n12.0 " + breaking +  // still frozen
        "12.1 press Alpha0\n15.0 " + breaking;         // running again: the breaking up is over
    std::ofstream(dir / "input.txt") << script;
    const wstest::GameRun r = wstest::Play(dir, {"--headless", "--data-dir", dir.path().string(), "--scene", "GamePlay",
                                                 "--set", "level=3", "--set", "levelUnlock=3", "--input",
                                                 (dir / "input.txt").string(), "--seconds", "15.1"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(wstest::GameRun::Count("dump Levels/Level3/BreakingUp active=1", r.out), 4) << r.out;
    EXPECT_EQ(wstest::GameRun::Count("dump Levels/Level3/BreakingUp active=0", r.out), 1) << r.out;
}

}  // namespace
