// A building's floor plan on the minimap: while the plan is on, the map stands still over it at its
// range, north up, and the player's mark moves over it; when it goes off the map follows again.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/services/MinimapPlan.h"
#include "platform/services/MinimapView.h"

using namespace ws;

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
