// The loading counter on a truck bed and the loading area's contact log.
#include <gtest/gtest.h>

#include "missions/carry/LoadingObjects.h"
#include "missions/carry/PickObjects.h"
#include "platform/core/Engine.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiText.h"

using namespace ws;

namespace {

// The world comes first because the log, the physics and the nodes below depend on it and must go
// before it does.
struct Bed {
    World w;
    LogCapture log{w};
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(w);
    SceneNode& bed = w.CreateNode("Bed");
    LoadingObjects& count = bed.AddComponent<LoadingObjects>();
    UiText& hud = w.CreateNode("Counter").AddComponent<UiText>();
    Bed() {
        auto& v = bed.AddComponent<ContactVolume>();
        v.isTrigger = true;
        // Centred on the origin, the box spans 2 to each side in x and 3 in z. Loads at z 1 and -1
        // are therefore inside together, while those at x 20 and 30 are well clear.
        v.size = {4, 2, 6};
        count.objectName = "Container";
        count.counterText = hud;
        count.label = "On the truck";
        count.goal = 2;
    }
    // A kinematic load moved by hand, with a marker child when asked.
    SceneNode& Load(const char* name, Vec3 at, bool marker) {
        auto& n = w.CreateNode(name);
        n.SetPosition(at);
        n.AddComponent<PhysicsBody>().isKinematic = true;
        n.AddComponent<ContactVolume>();
        // A load without a marker has no child at all, so the counter must not rely on finding
        // one.
        if (marker) w.CreateNode("Marker", &n);
        return n;
    }
    void Run(float s) { w.RunSeconds(s, 0.02f); }
};

}  // namespace

// Two loads share one name and are still counted separately, so the count goes by object and the
// name only decides what qualifies.
TEST(LoadingObjects, CountsEachObjectOnceWhileInsideAndHidesItsMarker) {
    Bed b;
    auto& a = b.Load("Container", {20, 0, 0}, true);
    auto& plain = b.Load("Container", {30, 0, 0}, false);
    auto& other = b.Load("container", {0, 0, 0}, true);  // letter case differs: not counted
    b.Run(0.2f);
    EXPECT_EQ(b.count.no, 0);
    EXPECT_TRUE(other.child(0)->activeSelf());
    // The text shows the zero count before anything has entered.
    EXPECT_EQ(b.hud.text, "On the truck 0 / 2");

    a.SetPosition({0, 0, 1});
    b.Run(0.5f);  // staying inside adds nothing
    EXPECT_EQ(b.count.no, 1);
    EXPECT_EQ(b.count.lastEntered.get(), &a);
    EXPECT_FALSE(a.child(0)->activeSelf());
    plain.SetPosition({0, 0, -1});
    b.Run(0.1f);
    EXPECT_EQ(b.count.no, 2);
    EXPECT_EQ(b.hud.text, "On the truck 2 / 2");

    // The first load leaves while the second stays. Its marker returns, but lastEntered keeps the
    // second, because that was not the one that left.
    a.SetPosition({20, 0, 0});
    b.Run(0.1f);
    EXPECT_EQ(b.count.no, 1);
    EXPECT_TRUE(a.child(0)->activeSelf());
    EXPECT_EQ(b.count.lastEntered.get(), &plain);
    EXPECT_EQ(b.hud.text, "On the truck 1 / 2");
}

// A skip's "full" check: switched on the first time the count reaches the goal, and left on when a
// piece comes out again.
TEST(LoadingObjects, SwitchesItsFullNodeOnAtTheGoalAndLeavesItOn) {
    // One load is not enough for the goal of 2, the second reaches it, and taking it out again
    // checks that the node is not tied to the current count.
    Bed b;
    auto& full = b.w.CreateNode("Full");
    full.SetActive(false);
    b.count.full = full;
    auto& a = b.Load("Container", {20, 0, 0}, false);
    auto& c = b.Load("Container", {30, 0, 0}, false);
    a.SetPosition({0, 0, 1});
    b.Run(0.1f);
    EXPECT_FALSE(full.activeSelf()) << "one of two";
    c.SetPosition({0, 0, -1});
    b.Run(0.1f);
    EXPECT_TRUE(full.activeSelf());
    c.SetPosition({30, 0, 0});
    b.Run(0.1f);
    EXPECT_EQ(b.count.no, 1);
    EXPECT_TRUE(full.activeSelf());
}

// The area's volume is solid, so this covers real collisions and not trigger overlaps.
TEST(PickObjects, LogsDoneForTheLoaderAndFailedForAnythingElse) {
    World w;
    LogCapture log{w};
    auto physics = PhysicsWorld::Install(w);
    auto& area = w.CreateNode("Area");
    area.AddComponent<PhysicsBody>().isKinematic = true;
    area.AddComponent<ContactVolume>().size = {2, 1, 2};
    area.AddComponent<PickObjects>();
    struct Case { const char* tag; float x; };
    // The Loader body rests against the area from the start, while the other waits at x 10 until
    // the area is moved to it.
    for (Case c : {Case{"Loader", 0}, Case{"Untagged", 10}}) {
        auto& n = w.CreateNode(c.tag);
        // Untagged is left as the default, so this case covers a node that was never given a tag.
        if (std::string(c.tag) != "Untagged") n.SetTag(c.tag);
        n.SetPosition({c.x, 0.9f, 0});
        // Without gravity the waiting body stays at its height until the area arrives.
        n.AddComponent<PhysicsBody>().useGravity = false;
        n.AddComponent<ContactVolume>();
    }
    w.RunSeconds(0.1f, 0.02f);
    EXPECT_EQ(log.Count("Mission Done"), 1);
    EXPECT_EQ(log.Count("Mission Failed"), 0);
    area.SetPosition({10, 0, 0});
    w.RunSeconds(0.1f, 0.02f);
    EXPECT_EQ(log.Count("Mission Failed"), 1);
}
