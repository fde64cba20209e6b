// The pallet jack's lifter: held buttons between fixed stops, the "PalletHand" axis between the
// scene's limits, both in one physics step with the buttons first.
#include <gtest/gtest.h>

#include "machines/lifting/PalletJack.h"

using namespace ws;

namespace {

// A jack whose lifter hangs under a frame raised 1 m, so world and local heights differ.
struct Jack {
    // The world is declared first because the members below it take references from it as they are
    // initialized.
    World w;
    LogCapture log{w};
    InputSource& touch = w.input().Source("touch");
    SceneNode& frame = w.CreateNode("Jack");
    SceneNode& lifter = w.CreateNode("Lifter", &frame);
    PalletJack& jack = frame.AddComponent<PalletJack>();
    // The default hand range of 0 to 1.2 lies well inside the button stops at -0.2 and 2.2, so the
    // height reached shows which limit held the lifter.
    explicit Jack(float startY, float minHand = 0, float maxHand = 1.2f) {
        frame.SetPosition({0, 1, 0});
        lifter.SetLocalPosition({0, startY, 0});
        jack.lifter = lifter;
        jack.minHand = minHand;
        jack.maxHand = maxHand;
    }
    void Step(int n = 1) { for (int i = 0; i < n; ++i) w.Frame(0.02f); }
    float y() const { return lifter.localPosition().y; }
};

constexpr float kStep = 2 * 0.02f;  // default speed times the physics step

}  // namespace

// A button held at its stop ends the step, so neither the other button nor the axis acts after it.
// A held button logs one line even when it cannot move the lifter, and the axis logs none. Both
// buttons at 1.0 go up 0.04 and down 0.04, which gives no net move and two lines.
TEST(PalletJack, OneStepOfButtonsAndAxisAgainstTheStops) {
    struct Case {
        const char* name;
        float startY;
        bool up, down;
        float axis;
        float moved;   // local Y change in the step
        int logLines;
    };
    // The stop is compared with the height before the move, so up from 2.19 still takes the full
    // 0.04 and ends at 2.23.
    const Case cases[] = {
        {"up at the top stop moves nothing, not even down or the axis", 2.2f, true, true, -1, 0, 1},
        {"down at the bottom stop skips the axis", -0.2f, false, true, 1, 0, 1},
        {"both buttons between the stops cancel", 1.0f, true, true, 0, 0, 2},
        {"up with the axis lowering cancels", 1.0f, true, false, -1, 0, 1},
        {"up just below the stop passes it by part of a step", 2.19f, true, false, 0, kStep, 1},
        {"down between the stops lowers", 0.5f, false, true, 0, -kStep, 1},
        {"axis just short of full moves nothing", 0.5f, false, false, 0.99f, 0, 0},
        {"axis +1 below maxHand raises", 0.5f, false, false, 1, kStep, 0},
        {"axis +1 at maxHand holds", 1.2f, false, false, 1, 0, 0},
        {"axis -1 above minHand lowers", 0.5f, false, false, -1, -kStep, 0},
        {"axis -1 at minHand holds", 0.0f, false, false, -1, 0, 0},
    };
    for (const Case& c : cases) {
        Jack j(c.startY);
        if (c.up) j.jack.UpPointerDown();
        if (c.down) j.jack.DownPointerDown();
        j.touch.SetAxis("PalletHand", c.axis);
        j.Step();
        EXPECT_NEAR(j.y() - c.startY, c.moved, 1e-4f) << c.name;
        EXPECT_EQ(j.log.Count("Lifter y: "), c.logLines) << c.name;
    }
}

TEST(PalletJack, HeldButtonLogsTheWorldHeightAndHoldsPastTheStopUntilReleased) {
    Jack j(0.5f);
    j.jack.UpPointerDown();
    j.Step();
    ASSERT_FALSE(j.log.lines().empty());
    EXPECT_EQ(j.log.lines().front(), "Lifter y: 1.5");  // world Y, the frame stands 1 m up
    // 200 steps could cover 8 units where about 1.7 are needed, so the stop must have held the
    // lifter. The last move starts below the stop, which keeps the overshoot under one kStep.
    j.Step(200);
    EXPECT_GE(j.y(), PalletJack::kTopStop);
    EXPECT_LT(j.y(), PalletJack::kTopStop + kStep);
    const float top = j.y();
    j.jack.UpPointerUp();
    j.log.Clear();
    j.Step(5);
    EXPECT_FLOAT_EQ(j.y(), top);
    EXPECT_EQ(j.log.Count("Lifter y: "), 0);  // released: no more lines
    // Up has to be released before this, since up held at the top stop ends the step before down
    // is handled.
    j.jack.DownPointerDown();
    j.Step(200);
    EXPECT_LE(j.y(), PalletJack::kBottomStop);
    EXPECT_GT(j.y(), PalletJack::kBottomStop - kStep);
}

TEST(PalletJack, AxisRaisesUntilMaxHandAndLowersUntilMinHand) {
    Jack j(0.3f, 0.1f, 0.9f);
    j.touch.SetAxis("PalletHand", 1);
    // From 0.3 to 0.9 takes about 15 steps of 0.04, so the rest of the 100 show the lifter being
    // held.
    j.Step(100);
    EXPECT_GE(j.y(), 0.9f);
    EXPECT_LT(j.y(), 0.9f + kStep);
    EXPECT_EQ(j.jack.StateHand, 1);
    j.touch.SetAxis("PalletHand", -1);
    j.Step(100);
    EXPECT_LE(j.y(), 0.1f);
    EXPECT_GT(j.y(), 0.1f - kStep);
}
