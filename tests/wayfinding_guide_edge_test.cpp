// The HUD's edge arrow: where it sits and points for targets out of view, how it keeps clear of the
// HUD, which target it follows, and what of the UI it treats as the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModal.h"
#include "platform/ui/UiRect.h"
#include "platform/wayfinding/GuideEdge.h"

using namespace ws;

namespace {

constexpr UiScreen kScreen{1280, 720};
const GuideView kEye{{0, 0, 0}, Quat::Identity(), 60};  // looking north (+Z), x to the right

// At the screen's border: nearer to an edge than a few of its own sizes, and wholly on the screen.
bool OnBorder(const EdgeArrow& a) {
    const float edge = std::min({a.x, a.y, kScreen.width - a.x, kScreen.height - a.y});
    return edge >= a.radius && edge < 2.5f * a.radius;
}

}  // namespace

TEST(GuideEdge, SitsOnTheBorderTowardATargetOutOfViewAndHidesWhenItIsInView) {
    struct Case {
        const char* what;
        Vec3 target;
        bool shown;
        float dirX, dirY;  // the way it points (checked to 0.2), screen y down
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, false, 0, 0},
        {"ahead, near the side but inside", {4, 0, 10}, false, 0, 0},
        {"far to the right", {100, 0, 10}, true, 1, 0},
        {"far to the left", {-100, 0, 10}, true, -1, 0},
        {"overhead", {0, 60, 10}, true, 0, -1},
        {"straight behind: turn round", {0, 0, -10}, true, 0, 1},
        {"behind and above still reads as turn round", {0, 5, -10}, true, 0, 1},
        {"behind, to the left", {-8, 0, -10}, true, -1, 0},
        {"behind, to the right and below", {8, -3, -10}, true, 0.94f, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EdgeArrow a = GuideEdge::Place(kEye, kScreen, c.target, {});
        ASSERT_EQ(a.shown, c.shown);
        if (!c.shown) continue;
        EXPECT_TRUE(OnBorder(a)) << a.x << ", " << a.y;
        EXPECT_NEAR(a.dirX * a.dirX + a.dirY * a.dirY, 1, 1e-4f);
        EXPECT_NEAR(a.dirX, c.dirX, 0.2f);
        EXPECT_NEAR(a.dirY, c.dirY, 0.2f);
    }
    // The eye's own turn counts: turned to face east, a target to the north is on the left.
    const GuideView east{{0, 0, 0}, Quat::Euler(0, 90, 0), 60};
    const EdgeArrow a = GuideEdge::Place(east, kScreen, {0, 0, 30}, {});
    ASSERT_TRUE(a.shown);
    EXPECT_LT(a.dirX, -0.9f);
}

TEST(GuideEdge, SlidesAlongTheBorderPastTheHudAndHidesWhenNoBorderIsFree) {
    const EdgeArrow free = GuideEdge::Place(kEye, kScreen, {100, 0, 10}, {});
    ASSERT_TRUE(free.shown);
    // A control over the right edge's middle, where the arrow would sit.
    const UiBox control{1100, 250, 180, 220};
    const EdgeArrow a = GuideEdge::Place(kEye, kScreen, {100, 0, 10}, {control});
    ASSERT_TRUE(a.shown);
    EXPECT_TRUE(OnBorder(a));
    const bool clear = a.x + a.radius < control.x || a.y + a.radius < control.y || a.y - a.radius > control.y + control.h;
    EXPECT_TRUE(clear) << a.x << ", " << a.y;
    EXPECT_GT(a.dirX, 0.5f);  // still toward the target, from where it now sits
    EXPECT_LT(std::fabs(a.y - free.y), 260.0f);  // the nearest free place, not the far side

    EXPECT_FALSE(GuideEdge::Place(kEye, kScreen, {100, 0, 10}, {{0, 0, 1280, 720}}).shown);
}

TEST(GuideEdge, FollowsTheNearestShownTarget) {
    World w;
    auto target = [&](const char* name, Vec3 at) -> SceneNode& {
        SceneNode& n = w.CreateNode(name);
        n.SetPosition(at);
        n.AddComponent<GuideTarget>();
        return n;
    };
    EXPECT_EQ(GuideEdge::Nearest(w, {}), nullptr);
    SceneNode& near = target("Near", {0, 0, 5});
    SceneNode& far = target("Far", {0, 0, 40});
    SceneNode& parent = w.CreateNode("Level");
    SceneNode& hidden = target("Hidden", {0, 0, 1});
    hidden.SetParent(&parent);
    parent.SetActive(false);
    w.RunFrames(1);
    ASSERT_NE(GuideEdge::Nearest(w, {}), nullptr);
    EXPECT_EQ(&GuideEdge::Nearest(w, {})->node(), &near);
    near.SetActive(false);
    EXPECT_EQ(&GuideEdge::Nearest(w, {})->node(), &far);
    parent.SetActive(true);
    EXPECT_EQ(&GuideEdge::Nearest(w, {})->node(), &hidden);
}

TEST(GuideEdge, KeepsClearOfControlsButNotOfBackdropsAndKnowsWhenAPanelIsUp) {
    World w;
    SceneNode& canvas = w.CreateNode("Canvas");
    canvas.AddComponent<UiCanvas>();
    auto node = [&](const char* name, SceneNode& parent, Vec3 anchor, Vec3 size) -> SceneNode& {
        SceneNode& n = w.CreateNode(name, &parent);
        auto& r = n.AddComponent<UiRect>();
        r.anchorMin = r.anchorMax = r.pivot = anchor;
        r.size = size;
        return n;
    };
    SceneNode& backdrop = node("Backdrop", canvas, {0, 0, 0}, {0, 0, 0});
    backdrop.GetComponent<UiRect>()->anchorMax = {1, 1, 0};
    backdrop.AddComponent<UiImage>();
    node("Pause", canvas, {0, 1, 0}, {80, 80, 0}).AddComponent<UiButton>();
    node("Spacer", canvas, {1, 0, 0}, {300, 200, 0});  // draws nothing, takes nothing
    SceneNode& panel = node("Panel", canvas, {0.5f, 0.5f, 0}, {400, 300, 0});
    panel.AddComponent<UiImage>();
    panel.AddComponent<UiModal>();
    panel.SetActive(false);
    w.RunFrames(1);

    bool modal = true;
    auto boxes = GuideEdge::HudBoxes(w, kScreen, &modal);
    EXPECT_FALSE(modal);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].x, 0, 1e-3f);
    EXPECT_NEAR(boxes[0].y, 0, 1e-3f);  // the top-left corner, y down
    EXPECT_NEAR(boxes[0].w, 80, 1e-3f);

    panel.SetActive(true);
    GuideEdge::HudBoxes(w, kScreen, &modal);
    EXPECT_TRUE(modal);
}
