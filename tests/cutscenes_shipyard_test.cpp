// The shipyard hand-overs: the release button only where letting go is safe, then the slider crane,
// then the jib crane, each crane switched off when its turn ends.
#include <gtest/gtest.h>

#include "cutscenes/ShipyardSetup.h"
#include "machines/lifting/Connectable.h"
#include "machines/lifting/CraneControll.h"
#include "machines/lifting/Magnet.h"
#include "machines/lifting/MobileCran.h"
#include "machines/lifting/ShipBuildingCrane.h"
#include "platform/core/Engine.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSlider.h"
#include "platform/wayfinding/MinimapView.h"

using namespace ws;

// Plays the shipyard's stages through one ShipyardSetup, placing nodes by hand and calling its
// hand-over methods directly. The gantry stage comes up in the first frames, HullInBerth passes
// the turn to the slider crane and GangwayDocked passes it to the jib crane. The order matters,
// since each stage is checked from the state the one before it left. The release button and the
// cover's arrow are read after frames have run, the results of a hand-over straight after the
// call.
TEST(ShipyardSetup, ReleaseShowsOnlyWhileTiedAboveTheBerthThenTheSliderAndTheJibCranesTakeOver) {
    World w;
    LogCapture log{w};
    auto physics = PhysicsWorld::Install(w);
    w.time().timeScale = 1;
    auto& map = w.CreateNode("Minimap");
    auto& view = map.AddComponent<MinimapView>();
    // Nodes start inactive unless told otherwise, so a panel or camera found active later was
    // switched on by the set-up.
    auto node = [&](const char* name, bool active = false) -> SceneNode& {
        auto& n = w.CreateNode(name);
        n.SetActive(active);
        return n;
    };
    auto& gantryPanel = node("GantryPanel");
    auto& gantryCam = node("GantryCam");
    auto& release = node("Release", true);
    auto& sliderPanel = node("SliderPanel");
    auto& sliderCam = node("SliderCam");
    auto& arrow = node("HullArrow", true);
    auto& slider = node("SliderCrane", true);
    auto& berth = node("Berth", true);
    berth.SetPosition({20, 0, 0});
    auto& hook = w.CreateNode("Hook");
    hook.SetPosition({0, 3, 0});
    // Kinematic, so the hook stays where SetPosition puts it and does not fall or get pushed.
    hook.AddComponent<PhysicsBody>().isKinematic = true;
    hook.AddComponent<ContactVolume>();
    auto& link = hook.AddComponent<Connectable>();
    // Matches the tag given to the hull below; the link goes by this tag, not by the node's name.
    link.connectedTag = "Hull";
    auto& hull = w.CreateNode("Hull");
    hull.SetTag("Hull");
    hull.SetPosition({0, 2.05f, 0});
    hull.AddComponent<PhysicsBody>().useGravity = false;
    hull.AddComponent<ContactVolume>();
    hull.AddComponent<PhysicsJoint>();
    auto& gantryCrane = w.CreateNode("Gantry").AddComponent<ShipBuildingCrane>();
    auto& sliderControl = slider.AddComponent<CraneControll>();
    auto& rotate = w.CreateNode("Rotate").AddComponent<UiSlider>();
    auto& extend = w.CreateNode("Extend").AddComponent<UiSlider>();
    sliderControl.rotateSlider = rotate;
    sliderControl.extendSlider = extend;
    auto& jibPanel = node("JibPanel");
    auto& jibCam = node("JibCam");
    auto& coverArrow = node("CoverArrow");
    auto& jib = w.CreateNode("JibCrane").AddComponent<MobileCran>();
    // Switched off beforehand, so finding it enabled at the end proves that the last hand-over did
    // it.
    jib.SetEnabled(false);
    auto& block = w.CreateNode("MagnetBlock");
    block.SetPosition({40, 5, 0});
    auto& cover = w.CreateNode("Cover");
    cover.SetPosition({40, 0, 0});
    cover.AddComponent<PhysicsBody>().isKinematic = true;
    cover.AddComponent<ContactVolume>();
    auto& magnet = cover.AddComponent<Magnet>();
    magnet.magnet = block;
    // The block starts 5 above the cover, well outside this 0.5, so the cover is not held until
    // the block is brought down.
    magnet.distance = 0.5f;
    auto& setup = w.CreateNode("Setup").AddComponent<ShipyardSetup>();
    setup.Map = map; setup.gantry = hook; setup.gantryPanel = gantryPanel; setup.gantryCam = gantryCam;
    setup.hook = link; setup.releaseButton = release; setup.arrow = arrow; setup.hull = hull; setup.berth = berth;
    // Half extents around the berth at x = 20, z = 0: x from 17 to 23 and z from -2 to 2. The
    // height of 0 does not rule out a hull hanging at 2.05.
    setup.berthHalfSize = {3, 0, 2};
    setup.sliderCrane = slider; setup.sliderPanel = sliderPanel; setup.sliderCam = sliderCam;
    setup.gantryCrane = gantryCrane; setup.sliderControl = sliderControl;
    setup.jibCrane = jib; setup.jibPanel = jibPanel; setup.jibCam = jibCam;
    setup.cover = magnet; setup.coverArrow = coverArrow;

    w.RunSeconds(0.2f, 0.02f);
    EXPECT_TRUE(gantryPanel.activeSelf() && gantryCam.activeSelf());
    EXPECT_EQ(view.target.get(), &hook);
    // Stops the test here if the hull was not tied, because the button checks below would mean
    // nothing without it.
    ASSERT_TRUE(link.connected());
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_FALSE(release.activeSelf());  // tied, but not above the berth
    struct Case { float x, z; bool shown; };
    // In order: the centre, just inside the corner (23, 2), past the edge in x, and past the edge
    // in z.
    for (Case c : {Case{20, 0, true}, Case{22.9f, 1.9f, true}, Case{23.5f, 0, false}, Case{20, 2.5f, false}}) {
        hook.SetPosition({c.x, 3, c.z});
        hull.SetPosition({c.x, 2.05f, c.z});  // carried along with it
        w.RunSeconds(0.1f, 0.02f);
        EXPECT_EQ(release.activeSelf(), c.shown) << c.x << ", " << c.z;
    }
    // Back over the centre, where the button shows while tied, so that its going away after Detach
    // comes from the lost tie and not from the position.
    hook.SetPosition({20, 3, 0});
    w.RunSeconds(0.1f, 0.02f);
    link.Detach();
    w.RunSeconds(0.1f, 0.02f);
    EXPECT_FALSE(release.activeSelf());  // nothing tied any more

    setup.HullInBerth();
    setup.HullInBerth();  // the berth's relay raises it every step the hull lies there
    EXPECT_EQ(log.Count("Hull section in its berth"), 1);
    EXPECT_FALSE(gantryPanel.activeSelf() || gantryCam.activeSelf());
    EXPECT_TRUE(sliderPanel.activeSelf() && sliderCam.activeSelf());
    EXPECT_EQ(view.target.get(), &slider);
    EXPECT_FALSE(gantryCrane.enabled()) << "the gantry's keys now belong to the next crane";
    // The jib crane must wait for the gangway; the first hand-over does not start it.
    EXPECT_FALSE(jib.enabled());

    // The gangway lands with its slider still pushed: the arm stops and the jib crane takes over.
    extend.SetValue(0.8f);
    // Called twice like HullInBerth; the log line below must still appear once.
    setup.GangwayDocked();
    setup.GangwayDocked();
    EXPECT_EQ(log.Count("Gangway on the deck"), 1);
    // The hand-over itself moves the slider from 0.8 back to 0.5, before any further frame runs.
    EXPECT_EQ(extend.value(), 0.5f);
    EXPECT_FALSE(sliderControl.enabled());
    EXPECT_FALSE(sliderPanel.activeSelf() || sliderCam.activeSelf());
    EXPECT_TRUE(jib.enabled() && jibPanel.activeSelf() && jibCam.activeSelf());
    EXPECT_EQ(view.target.get(), &jib.node());
    w.RunSeconds(0.1f, 0.02f);
    EXPECT_TRUE(coverArrow.activeSelf()) << "the cover waits for the magnet";
    // Now 0.3 above the cover, inside the magnet's distance of 0.5.
    block.SetPosition({40, 0.3f, 0});
    w.RunSeconds(0.1f, 0.02f);
    EXPECT_FALSE(coverArrow.activeSelf()) << "the magnet holds it";
}
