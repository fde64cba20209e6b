// The minimap: following its target, its markers, the player drawn last, far markers at the edge and a
// building's own floor plan.
#include <gtest/gtest.h>

#include <cmath>

#include "SteppedWorld.h"
#include "platform/wayfinding/MinimapMarker.h"
#include "platform/wayfinding/MinimapPlan.h"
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

// A building's floor plan: while the plan is on, the map stands still over it at its range, north
// up, and the player's mark moves over it; when it goes off the map follows again.
TEST(MinimapPlan, HoldsTheMapOverThePlanWhileOnAndGivesItBackWhenOff) {
    World world;
    auto& view = world.CreateNode("Map").AddComponent<MinimapView>();
    view.range = 60;
    view.rotateWithTarget = true;
    SceneNode& player = world.CreateNode("Jack");
    player.SetPosition({62, 0, -30});
    player.SetRotation(Quat::Euler({0, 90, 0}));
    view.SetTarget(&player);
    SceneNode& hall = world.CreateNode("FloorPlan");
    hall.SetPosition({60, 12, -28});
    hall.SetActive(false);
    hall.AddComponent<MinimapPlan>().range = 14;

    hall.SetActive(true);
    EXPECT_FLOAT_EQ(view.range, 14);
    EXPECT_FALSE(view.Rotates());  // a plan is read north up
    Vec3 p = view.MapPoint(player.position());  // 2 m east and 2 m south of the plan's middle
    EXPECT_NEAR(p.x, 2.0f / 14, 1e-5f);
    EXPECT_NEAR(p.y, -2.0f / 14, 1e-5f);
    EXPECT_TRUE(view.InView({60 + 13.9f, 0, -28}));
    EXPECT_FALSE(view.InView({60 + 14.5f, 0, -28}));

    hall.SetActive(false);  // the level ends
    EXPECT_FLOAT_EQ(view.range, 60);
    EXPECT_TRUE(view.Rotates());
    p = view.MapPoint(player.position());
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
}
