// The player's UI settings: the layout of the on-screen controls (groups moved, resized and
// mirrored, kept in the settings store with the progress, pushed back on screen, and reset), the
// text size and the colour-blind safe marker palette.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/ui/ControlLayout.h"
#include "platform/ui/ControlSlot.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiAppearance.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "tests/TestUtil.h"

using namespace ws;

namespace {

// A world on a data directory with a control canvas: the wheel (with its label) at the bottom left,
// two tool buttons at the bottom right, a slider of a group of its own on the left, and a camera
// button at the top right that is nobody's group.
struct Controls {
    World w;
    explicit Controls(const wstest::TempDir& dir) {
        w.services().SetDataDirectory(dir.path());
        ControlLayout::Of(w);  // as the game does at start
        auto& canvas = w.CreateNode("Canvas");
        canvas.AddComponent<UiCanvas>();
        auto point = [&](const char* name, SceneNode* parent, Vec3 corner, Vec3 size, Vec3 offset, const char* group,
                         bool button = true) -> SceneNode& {
            auto& n = w.CreateNode(name, parent);
            auto& r = n.AddComponent<UiRect>();
            r.anchorMin = r.anchorMax = r.pivot = corner;
            r.size = size;
            r.offset = offset;
            if (button) n.AddComponent<UiButton>();
            if (group) n.AddComponent<ControlSlot>().group = group;
            return n;
        };
        auto& wheel = point("Wheel", &canvas, {0, 0, 0}, {200, 200, 0}, {24, 24, 0}, "wheel");
        w.CreateNode("Label", &wheel).AddComponent<UiText>();
        point("Up", &canvas, {1, 0, 0}, {118, 76, 0}, {-24, 24, 0}, "tools");
        point("Down", &canvas, {1, 0, 0}, {118, 76, 0}, {-154, 24, 0}, "tools");
        point("Camera", &canvas, {1, 1, 0}, {96, 64, 0}, {-24, -20, 0}, nullptr);
        point("Shift", &canvas, {0, 0, 0}, {200, 40, 0}, {24, 300, 0}, "shift", false).AddComponent<UiSlider>();
    }
    const UiElement& At(const char* name, UiScreen screen = {1280, 720}) {
        elements_ = UiLayout::Collect(w, screen);
        for (const UiElement& e : elements_)
            if (e.node->name() == name) return e;
        ADD_FAILURE() << "no element " << name;
        return elements_.front();
    }
    ControlLayout& layout() { return ControlLayout::Of(w); }

private:
    std::vector<UiElement> elements_;
};

void ExpectBox(const UiBox& b, float x, float y, float w, float h) {
    EXPECT_NEAR(b.x, x, 0.6f);
    EXPECT_NEAR(b.y, y, 0.6f);
    EXPECT_NEAR(b.w, w, 0.6f);
    EXPECT_NEAR(b.h, h, 0.6f);
}

}  // namespace

TEST(ControlLayout, MovedResizedAndMirroredGroupsComeBackInTheNextGame) {
    wstest::TempDir dir;
    {
        Controls c(dir);
        ExpectBox(c.At("Wheel").canvasRect, 24, 24, 200, 200);  // nothing stored: the scene's own layout
        c.layout().Move("wheel", 100, 50);
        c.layout().Resize("tools", 1.25f);
        c.layout().SetMirrored(true);
    }
    Controls c(dir);
    // The wheel moved by (100, 50), then mirrored onto the right edge; its label goes with it.
    ExpectBox(c.At("Wheel").canvasRect, 1280 - 124 - 200, 74, 200, 200);
    ExpectBox(c.At("Label").canvasRect, 1280 - 124 - 200, 74, 200, 200);
    // The tool pair grew from its bottom-right corner as one piece (the gap between them too),
    // then went to the left edge.
    const float w = 118 * 1.25f, gap = 12 * 1.25f;
    ExpectBox(c.At("Up").canvasRect, 24, 24, w, 76 * 1.25f);
    ExpectBox(c.At("Down").canvasRect, 24 + w + gap, 24, w, 76 * 1.25f);
    EXPECT_NEAR(c.At("Up").scale, 1.25f, 1e-4);
    // A control outside every group stays.
    ExpectBox(c.At("Camera").canvasRect, 1280 - 24 - 96, 720 - 20 - 64, 96, 64);
    // Touch finds a control where it is drawn.
    auto elements = UiLayout::Collect(c.w, {1280, 720});
    const UiElement* hit = UiLayout::HitTest(elements, 1280 - 124 - 100, 720 - 74 - 100);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->node->name(), "Wheel");
    // A slider is dragged where it is drawn: mirrored, its left end is 200 px from the right edge.
    UiPointer finger;
    ASSERT_TRUE(finger.Down(c.w, {1280, 720}, 1280 - 24 - 200 + 150, 720 - 320));
    EXPECT_NEAR(c.w.Find("Canvas/Shift")->GetComponent<UiSlider>()->value(), 0.75f, 1e-3);
}

TEST(ControlLayout, StoredValuesOutOfRangeAndSmallScreensKeepEveryGroupOnTheCanvas) {
    wstest::TempDir dir;
    {
        World w;
        w.services().SetDataDirectory(dir.path());
        SettingsStore& s = w.services().settings();
        s.SetInt("controls.wheel.x", 999999);
        s.SetInt("controls.wheel.y", 999999);
        s.SetInt("controls.wheel.size", 5000);
        s.SetInt("controls.tools.size", -3);
        s.Flush();
    }
    Controls c(dir);
    EXPECT_FLOAT_EQ(c.layout().placement("wheel").size, ControlLayout::kMaxSize);
    EXPECT_FLOAT_EQ(c.layout().placement("tools").size, ControlLayout::kMinSize);
    // Pushed into the top-right corner, however far it was sent.
    ExpectBox(c.At("Wheel").canvasRect, 1280 - 320, 720 - 320, 320, 320);
    // A 4:3 screen has a taller canvas (1280 x 960): the group is in its corner there.
    ExpectBox(c.At("Wheel", {2048, 1536}).canvasRect, 1280 - 320, 960 - 320, 320, 320);
}

TEST(ControlLayout, ResetGoesBackToTheScenesLayoutAndKeepsTheProgress) {
    wstest::TempDir dir;
    {
        Controls c(dir);
        SettingsStore& s = c.w.services().settings();
        s.SetInt("level", 5);
        c.layout().Move("wheel", 300, 0);
        c.layout().SetMirrored(true);
        c.layout().Reset();
        ExpectBox(c.At("Wheel").canvasRect, 24, 24, 200, 200);
    }
    SettingsStore store(dir / "settings.txt");
    EXPECT_EQ(store.GetInt("level", 0), 5);
    for (const auto& [key, value] : store.values()) EXPECT_NE(key.rfind("controls.", 0), 0u) << key;
}

TEST(UiAppearance, TextSizeAndPaletteAreStoredAndTheSafePaletteTellsMarkersApart) {
    wstest::TempDir dir;
    {
        World w;
        w.services().SetDataDirectory(dir.path());
        UiAppearance::Of(w).SetTextSize(7);  // past the largest: the largest
        UiAppearance::Of(w).SetColourBlindSafe(true);
    }
    World w;
    w.services().SetDataDirectory(dir.path());
    EXPECT_EQ(UiAppearance::Of(w).textSize(), 2);
    EXPECT_FLOAT_EQ(UiAppearance::Of(w).textScale(), 1.4f);
    EXPECT_TRUE(UiAppearance::Of(w).colourBlindSafe());

    const Color red{0.84f, 0.16f, 0.16f, 1}, green{0.24f, 0.86f, 0.52f, 1}, grey{0.73f, 0.71f, 0.68f, 1};
    auto same = [](Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.02f; };
    // The usual palette is the markers' own colours.
    EXPECT_TRUE(same(MarkerColour(red, "drop", false), red));
    // The safe one: every kind its own colour, whatever colour the level gave the marker.
    const char* kinds[] = {"pickup", "drop", "goal", "load"};
    for (const char* a : kinds) {
        EXPECT_TRUE(same(MarkerColour(red, a, true), MarkerColour(green, a, true))) << a;
        for (const char* b : kinds) {
            if (a == b) continue;
            EXPECT_FALSE(same(MarkerColour(red, a, true), MarkerColour(red, b, true))) << a << " and " << b;
        }
    }
    // Plain markers: red and green (the pair most often confused) move to two safe colours that
    // differ in brightness as well; greys stay.
    const Color r = MarkerColour(red, "", true), g = MarkerColour(green, "", true);
    EXPECT_FALSE(same(r, red));
    EXPECT_FALSE(same(r, g));
    EXPECT_GT(std::fabs((r.r + r.g + r.b) - (g.r + g.g + g.b)), 0.1f);
    EXPECT_TRUE(same(MarkerColour(grey, "", true), grey));
}
