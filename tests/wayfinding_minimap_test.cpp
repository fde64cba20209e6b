// The minimap: following its target, its markers, the player drawn last and far markers at the edge.
#include <gtest/gtest.h>

#include <cmath>

#include "SteppedWorld.h"
#include "platform/wayfinding/MinimapMarker.h"
#include "platform/wayfinding/MinimapView.h"

namespace {

using namespace ws;

TEST_F(SteppedWorld, MinimapFollowsItsTargetAndMarkersGoAtOnce) {
    SceneNode& map = world.CreateNode("Map");
    auto& view = map.AddComponent<MinimapView>();
    view.range = 50;
    SceneNode& mixer = world.CreateNode("Mixer");
    mixer.SetPosition({100, 0, 0});
    SceneNode& roller = world.CreateNode("Roller");
    roller.SetPosition({0, 0, 200});
    view.SetTarget(&mixer);
    Vec3 p = view.MapPoint({100, 0, 25});
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    view.SetTarget(&roller);
    EXPECT_EQ(view.followed(), &roller);
    EXPECT_FALSE(view.InView({100, 0, 25}));
    view.rotateWithTarget = true;
    roller.SetEulerAngles({0, 90, 0});  // facing +X: +X is up on the map
    p = view.MapPoint({10, 0, 200});
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 0.2f, 1e-4f);

    SceneNode& patch = world.CreateNode("Patch");
    auto& marker = patch.AddComponent<MinimapMarker>();
    world.RunFrames(1);
    EXPECT_EQ(world.FindAll<MinimapMarker>().size(), 1u);
    marker.Remove();
    EXPECT_TRUE(world.FindAll<MinimapMarker>().empty());  // gone within the frame
    world.RunFrames(1);
    EXPECT_EQ(patch.GetComponent<MinimapMarker>(), nullptr);
}

// ... and its legend shows each mark as the map draws it: the player's own in its colour and shape
// (an orange arrow here, not a fixed yellow one), then each kind in the colour of its marks.
TEST_F(SteppedWorld, MinimapDrawsThePlayerLastAndPullsFarMarkersToTheEdge) {
    auto& view = world.CreateNode("Map").AddComponent<MinimapView>();
    view.range = 50;
    SceneNode& truck = world.CreateNode("Truck");
    auto& own = truck.AddComponent<MinimapMarker>();
    own.rotateWithNode = true;
    own.color = {0.95f, 0.42f, 0.1f, 1};
    view.SetTarget(&truck);
    SceneNode& near = world.CreateNode("Tree");
    near.SetPosition({10, 0, 5});  // drawn where it is
    auto& pick = near.AddComponent<MinimapMarker>();
    pick.kind = "pickup";
    pick.color = {1, 0.83f, 0, 1};
    SceneNode& far = world.CreateNode("Dump");
    far.SetPosition({0, 0, -500});  // ten map radii south: on the south edge
    far.AddComponent<MinimapMarker>().kind = "drop";
    world.RunFrames(1);
    const auto marks = MinimapMarks(world, view, 0.9f);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(&marks.back().marker->node(), &truck) << "the player's arrow is drawn on top";
    EXPECT_TRUE(marks.back().player);
    for (const MinimapMark& m : marks) {
        if (&m.marker->node() == &near) {
            EXPECT_FALSE(m.onEdge);
            EXPECT_NEAR(m.x, 0.2f, 1e-5f);
            EXPECT_NEAR(m.y, 0.1f, 1e-5f);
        }
        if (&m.marker->node() == &far) {
            EXPECT_TRUE(m.onEdge);
            EXPECT_NEAR(m.x, 0, 1e-5f);
            EXPECT_NEAR(m.y, -0.9f, 1e-5f);
        }
    }
    EXPECT_STREQ(MinimapKindLabel("drop"), "Drop here");
    const auto legend = MinimapLegend(marks);
    ASSERT_EQ(legend.size(), 3u);
    EXPECT_EQ(legend[0].label, "You");
    EXPECT_TRUE(legend[0].arrow);
    EXPECT_EQ(legend[0].color.g, own.color.g);
    EXPECT_EQ(legend[1].kind, "pickup");
    EXPECT_EQ(legend[1].color.g, pick.color.g);
    EXPECT_FALSE(legend[1].arrow);
    EXPECT_EQ(legend[2].label, "Drop here");
}

}  // namespace
