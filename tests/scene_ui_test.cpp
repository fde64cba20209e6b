/*
 * Loads a small UI scene from text and checks where its boxes land, what a pointer hits and which
 * events follow. Layout works in canvas units with y up from the bottom, while pointer positions
 * and on-screen boxes are pixels with y down. UiLayout turns the scene into an ordered list of
 * elements, hit testing searches that list, and UiPointer carries a press through down, move and
 * up to the button, slider or toggle it landed on. Later tests build their own worlds to check
 * value limits, change events and a node group that mirrors another node's active state.
 */
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/ShownWhileActive.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiToggle.h"
#include "tests/TestUtil.h"

using namespace ws;

namespace {

// For boxes from RectOf, x and y are the lower-left corner in canvas units; for a box from
// ToScreen they are the top-left corner in pixels. EXPECT rather than ASSERT lets one failure
// report all four numbers.
void ExpectBox(const UiBox& b, float x, float y, float w, float h) {
    EXPECT_NEAR(b.x, x, 1e-3);
    EXPECT_NEAR(b.y, y, 1e-3);
    EXPECT_NEAR(b.w, w, 1e-3);
    EXPECT_NEAR(b.h, h, 1e-3);
}

// A canvas with a panel, a button (with a label image over part of it), a hidden button, a slider
// and a toggle.
constexpr const char* kUi = R"({"nodes": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
  {"name": "Panel", "components": [{"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -40]}},
                                   {"type": "UiGroup"}],
   "children": [
     {"name": "Play", "components": [{"type": "UiRect", "fields": {"size": [200, 100], "offset": [0, 50]}},
                                     {"type": "UiImage"}, {"type": "UiButton"}],
      "children": [{"name": "Badge", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [40, 40]}},
        {"type": "UiImage"}]}]},
     {"name": "Hidden", "components": [{"type": "UiRect", "fields": {"size": [100, 100], "offset": [-400, 0]}},
                                       {"type": "UiGroup", "fields": {"alpha": 0}}, {"type": "UiButton"}]},
     {"name": "Volume", "components": [{"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                                     "size": [400, 20], "offset": [0, 0]}},
                                       {"type": "UiSlider", "fields": {"value": 1.5}}]},
     {"name": "Mute", "components": [{"type": "UiRect", "fields": {"size": [50, 50], "offset": [400, 0]}},
                                     {"type": "UiToggle"}]}
   ]}]}]})";

// Googletest builds a new fixture for each test, so scales, flags and counters changed by one test
// don't reach the next.
class Ui : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene text names its components by type, so the types are registered before it is
        // loaded.
        RegisterGameTypes();
        std::string error;
        // A fatal failure here leaves SetUp and skips the test body, so the lookups below don't
        // run on a scene that failed to load.
        ASSERT_TRUE(SceneFiles::LoadText(w, kUi, "ui.json", &error)) << error;
        play = w.Find("Canvas/Panel/Play")->GetComponent<UiButton>();
        play->onClick.AddListener([this] { ++clicks; });
        play->onPointerUp.AddListener([this] { ++ups; });
    }
    World w;
    // Points into w and is valid only while the Play node lives there.
    UiButton* play = nullptr;
    int clicks = 0, ups = 0;
};

TEST_F(Ui, ANodesScaleGrowsItAboutItsPivotAndCarriesItsChildren) {
    UiScreen ref{1280, 720};
    w.Find("Canvas/Panel/Play")->SetLocalScale({1.5f, 1.5f, 1.5f});  // centre pivot: stays centred
    // The centre is (640, 410): the panel's middle, 360, plus the offset of 50. Growing 200x100 to
    // 300x150 about it moves the corner to 640 - 150 = 490 and 410 - 75 = 335.
    ExpectBox(UiLayout::RectOf(*w.Find("Canvas/Panel/Play"), ref), 490, 335, 300, 150);
    // The badge keeps its top-right anchor and grows with its parent.
    ExpectBox(UiLayout::RectOf(*w.Find("Canvas/Panel/Play/Badge"), ref), 730, 425, 60, 60);
    w.Find("Canvas/Panel/Play/Badge")->SetLocalEulerAngles({0, 0, 30});
    // Badge has no scale of its own, so the 1.5 comes down from Play, while the 30 degrees are its
    // own turn.
    for (const UiElement& e : UiLayout::Collect(w, ref)) {
        if (e.node->name() == "Badge") {
            EXPECT_FLOAT_EQ(e.scale, 1.5f);
            EXPECT_NEAR(e.angle, 30, 1e-3);
        }
    }
}

TEST_F(Ui, LayoutFollowsAnchorsPivotSizeAndOffsetAndScalesToFit) {
    UiScreen ref{1280, 720};
    // The panel stretches over the canvas less 20 px each side; the button is centred, 50 up.
    ExpectBox(UiLayout::RectOf(*w.Find("Canvas/Panel"), ref), 20, 20, 1240, 680);
    ExpectBox(UiLayout::RectOf(*w.Find("Canvas/Panel/Play"), ref), 540, 360, 200, 100);
    ExpectBox(UiLayout::RectOf(*w.Find("Canvas/Panel/Play/Badge"), ref), 700, 420, 40, 40);
    // A wider screen: scale by height (1.5), the canvas grows wider; the panel still spans it.
    UiScreen wide{2560, 1080};
    auto& canvas = *w.Find("Canvas")->GetComponent<UiCanvas>();
    // The ratios to 1280x720 are 2 across and 1.5 up; the smaller one wins, so the whole reference
    // area still fits.
    EXPECT_FLOAT_EQ(UiLayout::CanvasScale(canvas, wide), 1.5f);
    UiBox panel = UiLayout::RectOf(*w.Find("Canvas/Panel"), wide);
    ExpectBox(panel, 20, 20, 2560 / 1.5f - 40, 680);
    // On screen (y down): the button's top-left corner.
    UiBox s = UiLayout::ToScreen(canvas, wide, UiLayout::RectOf(*w.Find("Canvas/Panel/Play"), wide));
    // The canvas is 1706.67 units wide, so the button's left edge is 853.33 - 100 = 753.33 units,
    // or 1130 px. Its top edge, 460 units up, is 690 px from the bottom and therefore 390 px from
    // the top.
    ExpectBox(s, (2560 / 1.5f / 2 - 100) * 1.5f, 1080 - 460 * 1.5f, 300, 150);
    // Draw order: parents before children, in scene order.
    auto elements = UiLayout::Collect(w, ref);
    // The canvas itself counts as an element, followed by the six nodes with a UiRect.
    ASSERT_EQ(elements.size(), 7u);
    EXPECT_EQ(elements[2].node->name(), "Play");
    EXPECT_EQ(elements[3].node->name(), "Badge");
    // Hidden stays in the list with alpha 0; it is the hit test that passes over it.
    EXPECT_FLOAT_EQ(elements[4].alpha, 0);
}

TEST_F(Ui, ButtonsIgnoreClicksUnlessInteractableActiveAndEnabled) {
    SceneNode& node = play->node();
    UiGroup* group = w.Find("Canvas/Panel")->GetComponent<UiGroup>();
    struct Case {
        const char* what;
        std::function<void(bool)> set;  // true: the blocking condition holds
    };
    // Each setter must undo itself when given false, because the cases run one after another on
    // the same button.
    const Case cases[] = {
        {"not interactable", [&](bool on) { play->interactable = !on; }},
        {"node inactive", [&](bool on) { node.SetActive(!on); }},
        {"parent inactive", [&](bool on) { node.parent()->SetActive(!on); }},
        {"component disabled", [&](bool on) { play->SetEnabled(!on); }},
        {"group not interactable", [&](bool on) { group->interactable = !on; }},
    };
    for (const Case& c : cases) {
        clicks = 0;
        c.set(true);
        EXPECT_FALSE(play->Click()) << c.what;
        EXPECT_FALSE(play->Press()) << c.what;
        EXPECT_EQ(clicks, 0) << c.what;
        c.set(false);
        EXPECT_TRUE(play->Click()) << c.what;
        EXPECT_EQ(clicks, 1) << c.what;
    }
    // A button made non-interactable while held still hears the release, but is not clicked.
    clicks = ups = 0;
    EXPECT_TRUE(play->PointerDown());
    EXPECT_TRUE(play->pressed());
    play->interactable = false;
    play->PointerUp(true);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(play->pressed());
}

TEST_F(Ui, PointerHitsTheTopmostVisibleTargetAndClicksOnReleaseOverIt) {
    UiScreen ref{1280, 720};
    auto elements = UiLayout::Collect(w, ref);
    // Screen y is down: the button spans x 540..740, y 260..360.
    const UiElement* hit = UiLayout::HitTest(elements, 560, 300);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->node->name(), "Play");
    // The badge covers x 700..740 and screen y 260..300, inside the button's own area, so the
    // later element in draw order wins.
    hit = UiLayout::HitTest(elements, 730, 270);  // the badge lies over the button's corner
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->node->name(), "Badge");
    EXPECT_EQ(UiLayout::SelectableFor(*hit->node), play);  // and passes the press to the button
    EXPECT_EQ(UiLayout::HitTest(elements, 240 + 50, 360), nullptr);  // the invisible button is not hit
    EXPECT_EQ(UiLayout::HitTest(elements, 5, 5), nullptr);

    UiPointer pointer;
    EXPECT_TRUE(pointer.Down(w, ref, 560, 300));
    EXPECT_TRUE(play->pressed());
    EXPECT_TRUE(pointer.Up(w, ref, 600, 310));
    EXPECT_EQ(clicks, 1);
    // Released away from the button: pointer-up, no click.
    pointer.Down(w, ref, 560, 300);
    // Up goes to the button that took the press, not to whatever lies under the release point, so
    // ups reaches 2 while clicks stays at 1.
    pointer.Up(w, ref, 10, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 2);

    // Dragging along the slider sets its value (kept within 0..1); the toggle flips on release.
    auto* slider = w.Find("Canvas/Panel/Volume")->GetComponent<UiSlider>();
    EXPECT_FLOAT_EQ(slider->value(), 1);  // loaded as 1.5, kept within range
    int changes = 0;
    slider->onValueChanged.AddListener([&] { ++changes; });
    // The bar spans x 20..420 and screen y 680..700, so a press 100 px from its left end gives 100
    // / 400 = 0.25.
    pointer.Down(w, ref, 20 + 100, 720 - 30);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    // Far beyond the bar's end at 420, yet the drag keeps hold of the slider and the value stops
    // at 1.
    pointer.Move(w, ref, 2000, 720 - 30);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    pointer.Up(w, ref, 2000, 720 - 30);
    // One change for 1 to 0.25 and one for 0.25 to 1; releasing at the same spot adds none.
    EXPECT_EQ(changes, 2);
    auto* mute = w.Find("Canvas/Panel/Mute")->GetComponent<UiToggle>();
    pointer.Down(w, ref, 1040, 360);
    pointer.Up(w, ref, 1040, 360);
    EXPECT_TRUE(mute->isOn());
}

TEST(UiValues, FillAmountAndSliderStayWithinZeroAndOneAndToggleNotifiesOnChangeOnly) {
    World w;
    auto& n = w.CreateNode("n");
    auto& img = n.AddComponent<UiImage>();
    img.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 1);
    img.SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 0);
    auto& t = n.AddComponent<UiToggle>();
    int changes = 0;
    std::string turns;
    t.onValueChanged.AddListener([&] { ++changes; });
    t.onTurnedOn.AddListener([&] { turns += "on "; });
    t.onTurnedOff.AddListener([&] { turns += "off "; });
    t.SetIsOn(true);
    t.SetIsOn(true);
    // Switches the toggle off silently, so the next SetIsOn(true) is a real change again and "on"
    // appears twice in a row.
    t.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, 1);
    t.SetIsOn(true);
    t.SetIsOn(false);
    EXPECT_EQ(turns, "on on off ");
    t.interactable = false;
    EXPECT_FALSE(t.SetFromUser(true));
    EXPECT_FALSE(t.isOn());
}

}  // namespace

TEST(ShownWhileActive, TheGroupFollowsItsSourceEvenWhenTheSourceIsHiddenByAParent) {
    World w;
    SceneNode& tools = w.CreateNode("Tools");
    SceneNode& backhoe = w.CreateNode("Backhoe", &tools);
    SceneNode& panel = w.CreateNode("Panel");
    SceneNode& buttons = w.CreateNode("BackhoeButtons", &panel);
    // The component sits on Panel, which stays active here, not on the node it hides.
    auto& mirror = panel.AddComponent<ShownWhileActive>();
    mirror.group = buttons;
    mirror.source = backhoe;
    backhoe.SetActive(false);
    // The mirror acts during a frame, so each change of the source needs one before the check.
    w.Frame(1.0f / 60);
    EXPECT_FALSE(buttons.activeSelf());
    backhoe.SetActive(true);
    w.Frame(1.0f / 60);
    EXPECT_TRUE(buttons.activeSelf());
    // Backhoe's own flag stays on; only its parent goes off, so the mirror has to follow the state
    // in the hierarchy.
    tools.SetActive(false);  // the whole rear taken off
    w.Frame(1.0f / 60);
    EXPECT_FALSE(buttons.activeSelf());
}
