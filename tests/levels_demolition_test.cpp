// The demolition site's own rules: one machine in hand at a time, the drill bit biting into a wall,
// and a skip that holds a full load of rubble without the physics blowing up.
#include <gtest/gtest.h>

#include <cmath>

#include "cutscenes/DemolitionSetup.h"
#include "machines/earthmoving/BullDozerControls.h"
#include "machines/earthmoving/DrillBit.h"
#include "machines/earthmoving/Driller.h"
#include "missions/carry/LoadingObjects.h"
#include "platform/core/Engine.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/ParticleEmitter.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/wayfinding/MinimapView.h"

using namespace ws;

namespace {

// The world must stay the first member: the log, the physics and the touch source are all built
// from it, and members are destroyed in reverse order.
struct Site {
    World w;
    LogCapture log{w};
    std::unique_ptr<PhysicsWorld> physics = PhysicsWorld::Install(w);
    InputSource& touch = w.input().Source("touch");
    void Run(float s) { w.RunSeconds(s, 0.02f); }
    // The body is kinematic, so gravity and contacts leave the vehicle where it was put; the
    // DriveController is there for its canControl flag, which shows who is in hand.
    SceneNode& Vehicle(const char* name, Vec3 at) {
        auto& n = w.CreateNode(name);
        n.SetPosition(at);
        n.AddComponent<PhysicsBody>().isKinematic = true;
        n.AddComponent<ContactVolume>();
        n.AddComponent<DriveController>();
        return n;
    }
    // These start switched off, so one found active later was switched on during the test.
    SceneNode& Hidden(std::string name) {
        auto& n = w.CreateNode(name);
        n.SetActive(false);
        return n;
    }
};

}  // namespace

TEST(DemolitionSetup, OneMachineInHandAtATime) {
    Site s;
    auto& map = s.w.CreateNode("Minimap");
    auto& view = map.AddComponent<MinimapView>();
    auto& dozer = s.Vehicle("Bulldozer", {0, 0, 0});
    auto& blade = s.w.CreateNode("Blade", &dozer);
    auto& push = dozer.AddComponent<BullDozerControls>();
    // The blade may swing between -10 and 10 about x, the axis the checks below read.
    push.hand = blade; push.minHand = -10; push.maxHand = 10; push.value = {1, 0, 0};
    auto& rig = s.Vehicle("DrillRig", {10, 0, 0});
    auto& mast = s.w.CreateNode("Mast", &rig);
    auto& drill = rig.AddComponent<Driller>();
    drill.arm = mast; drill.drill = mast; drill.arm_min_limit = -20; drill.arm_max_limit = 20;
    drill.arm_ver = "BulldozerHand";  // the same axis as the blade: only the machine in hand may answer it
    auto& tipper = s.Vehicle("Tipper", {20, 0, 0});
    auto& setup = s.w.CreateNode("Setup").AddComponent<DemolitionSetup>();
    setup.Map = map;
    setup.ambulance = s.Vehicle("Ambulance", {0, 0, 30});
    setup.firetruck = s.Vehicle("FireTruck", {10, 0, 30});
    setup.VehicleControls = s.Hidden("Driving");
    // The four lists run in parallel: index i in panels, cameras and marks belongs to machines[i],
    // so they must be filled in the same order.
    for (SceneNode* m : {&dozer, &rig, &tipper}) {
        setup.machines.push_back(*m);
        setup.panels.push_back(s.Hidden(m->name() + "Panel"));
        setup.cameras.push_back(s.Hidden(m->name() + "Cam"));
        setup.marks.push_back(s.Hidden(m->name() + "Lit"));
    }
    // Checks all three machines each time, so a switch that turns the new one on but forgets to
    // turn the old one off fails too.
    auto inHand = [&](int i) {
        for (int j = 0; j < 3; ++j) {
            const bool on = j == i;
            SCOPED_TRACE(setup.machines[j]->name());
            EXPECT_EQ(setup.machines[j]->GetComponent<DriveController>()->canControl, on);
            EXPECT_EQ(setup.panels[j]->activeSelf(), on);
            EXPECT_EQ(setup.cameras[j]->activeSelf(), on);
            EXPECT_EQ(setup.marks[j]->activeSelf(), on);
        }
        EXPECT_EQ(view.target.get(), setup.machines[i].get());
    };

    // No Select has been called yet: the first machine must be taken by the setup itself.
    s.Run(0.1f);
    inHand(0);
    EXPECT_TRUE(setup.VehicleControls->activeSelf());
    EXPECT_FALSE(setup.ambulance->GetComponent<DriveController>()->canControl);
    // The axis stays at 1 across the switch below, so the same held input first moves the blade
    // and then the mast.
    s.touch.SetAxis("BulldozerHand", 1);
    s.Run(0.1f);
    EXPECT_GT(SignedAngle(blade.localEulerAngles().x), 0.5f) << "the blade answers";
    EXPECT_NEAR(SignedAngle(mast.localEulerAngles().x), 0, 1e-4f) << "the parked rig does not";

    setup.Select(1);
    // Read after the switch but before the next steps, so any movement of the parked blade during
    // them shows.
    const float bladeAt = blade.localEulerAngles().x;
    s.Run(0.1f);
    inHand(1);
    EXPECT_FLOAT_EQ(blade.localEulerAngles().x, bladeAt) << "the parked dozer's blade stays";
    // The mast answers the same positive axis with a negative angle, opposite to the blade.
    EXPECT_LT(SignedAngle(mast.localEulerAngles().x), -0.5f) << "the rig's mast answers";
    s.touch.SetAxis("BulldozerHand", 0);

    // The next-machine key steps round, back to the first after the last.
    s.touch.SetKey(Key::Tab, true);
    // Two steps of 0.02 s with the key down and two with it up must count as one press: from
    // machine 1 to 2, not further.
    s.Run(0.04f);
    s.touch.SetKey(Key::Tab, false);
    s.Run(0.04f);
    inHand(2);
    setup.Next();
    s.Run(0.02f);
    inHand(0);

    setup.Select(7);  // a switch bound to no machine: said, and nothing changes
    inHand(0);
    // The count covers the whole test, so it also shows that none of the earlier switches reported
    // anything.
    EXPECT_EQ(s.log.diagnostics().size(), 1u);
}

TEST(DrillBit, SpinsWhileInHandAndThrowsDustOnlyInsideTheWall) {
    Site s;
    auto& rig = s.w.CreateNode("DrillRig");
    auto& driller = rig.AddComponent<Driller>();
    auto& bit = s.w.CreateNode("Bit", &rig);
    auto& mast = s.w.CreateNode("Mast", &rig);
    driller.arm = mast;
    driller.drill = mast;
    auto& tip = s.w.CreateNode("Tip", &rig);
    tip.SetPosition({0, 1, -5});
    tip.AddComponent<PhysicsBody>().isKinematic = true;
    auto& v = tip.AddComponent<ContactVolume>();
    v.shape = VolumeShape::Sphere;
    v.radius = 0.3f;
    // As a trigger the tip can sit inside the wall and sense it without being pushed out.
    v.isTrigger = true;
    auto& dust = tip.AddComponent<ParticleEmitter>();
    // Off at the start, so dust seen later was switched on by the drill.
    dust.emitting = false;
    auto& drill = tip.AddComponent<DrillBit>();
    drill.bit = bit; drill.rig = driller; drill.dust = dust;
    auto& wall = s.w.CreateNode("Wall");
    wall.SetTag("Drillable");
    wall.SetPosition({0, 1, 0});
    wall.AddComponent<ContactVolume>().size = {4, 2, 0.5f};
    // The same size as the wall but without the tag, so the tag alone makes the difference.
    auto& other = s.w.CreateNode("Fence");
    other.SetPosition({0, 1, -10});
    other.AddComponent<ContactVolume>().size = {4, 2, 0.5f};

    driller.canControll = false;
    // The tip is already inside the tagged wall, which leaves the parked rig as the one reason not
    // to drill.
    tip.SetPosition({0, 1, 0});
    s.Run(0.2f);
    EXPECT_FALSE(drill.drilling) << "a parked rig's bit is still";
    EXPECT_FALSE(dust.emitting);
    EXPECT_NEAR(bit.localEulerAngles().z, 0, 1e-4f);

    driller.canControll = true;
    s.Run(0.5f);
    EXPECT_TRUE(drill.drilling);
    EXPECT_TRUE(dust.emitting);
    // Only time spent drilling counts: had the parked 0.2 s been added, the total would be near
    // 0.7 and outside the tolerance.
    EXPECT_NEAR(drill.secondsDrilled, 0.5f, 0.05f);
    tip.SetPosition({0, 1, -10});  // into a volume not tagged "Drillable"
    s.Run(0.2f);
    EXPECT_FALSE(drill.drilling);
    EXPECT_FALSE(dust.emitting);
    EXPECT_GT(std::fabs(SignedAngle(bit.localEulerAngles().z)), 1.0f) << "the bit turns while the rig is in hand";
}

// A skip loaded with forty pieces: every piece inside, at rest, with finite coordinates.
TEST(Skip, FortyPiecesInsideSettleFiniteAndAtRest) {
    Site s;
    auto& ground = s.w.CreateNode("Ground");
    // The box is 1 high and centred at -0.5, so its top face, the skip's floor, lies at y = 0.
    ground.SetPosition({0, -0.5f, 0});
    ground.AddComponent<ContactVolume>().size = {40, 1, 40};
    struct Wall { Vec3 at, size; };
    // With walls 0.16 thick, the inner faces are at |x| = 1.93 - 0.08 = 1.85 and |z| = 2.78 - 0.08
    // = 2.70.
    for (Wall wall : {Wall{{-1.93f, 0.62f, 0}, {0.16f, 1.25f, 5.4f}}, Wall{{1.93f, 0.62f, 0}, {0.16f, 1.25f, 5.4f}},
                      Wall{{0, 0.62f, 2.78f}, {4.0f, 1.25f, 0.16f}}, Wall{{0, 0.62f, -2.78f}, {4.0f, 1.25f, 0.16f}}}) {
        auto& n = s.w.CreateNode("SkipWall");
        n.SetPosition(wall.at);
        n.AddComponent<ContactVolume>().size = wall.size;
    }
    auto& check = s.w.CreateNode("SkipCheck");
    check.SetPosition({0, 0.7f, 0});
    auto& inside = check.AddComponent<ContactVolume>();
    inside.isTrigger = true;
    // The counting volume spans y from 0 to 1.4 and stays just inside the walls, at |x| up to 1.8
    // and |z| up to 2.6.
    inside.size = {3.6f, 1.4f, 5.2f};
    auto& count = check.AddComponent<LoadingObjects>();
    count.objectName = "Rubble";
    std::vector<PhysicsBody*> bodies;
    // Piece 13, for example, starts at x = -1.2 + 1 * 0.8 = -0.4, y = 0.4 + 1 * 0.6 = 1.0, z =
    // -1.6 + 2.2 + 0.2 = 0.8. The top layer starts at y = 2.8, above the counting volume, so it
    // has to fall into it to be counted.
    for (int i = 0; i < 40; ++i) {
        auto& holder = s.w.CreateNode("Piece" + std::to_string(i));
        // The counter is set to the name "Rubble", so every piece bears it; the numbered parent
        // tells them apart in a failure trace.
        auto& p = s.w.CreateNode("Rubble", &holder);
        // Five layers of eight, dropped a little apart and turned so they tumble onto each other.
        p.SetPosition({-1.2f + (i % 4) * 0.8f, 0.4f + (i / 8) * 0.6f, -1.6f + ((i / 4) % 2) * 2.2f + (i % 3) * 0.2f});
        p.SetLocalEulerAngles({0, static_cast<float>(i * 37 % 90), 0});
        auto& body = p.AddComponent<PhysicsBody>();
        body.mass = 70;
        p.AddComponent<ContactVolume>().size = {0.5f, 0.4f, 0.5f};
        bodies.push_back(&body);
    }
    // Ten seconds is 500 steps, time for the pile to come to rest before it is measured.
    s.Run(10);
    EXPECT_EQ(count.no, 40);
    for (PhysicsBody* b : bodies) {
        const Vec3 at = b->node().position();
        SCOPED_TRACE(b->node().parent()->name());
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        // The limits apply to a piece's centre and lie slightly beyond the inner faces, so a small
        // overlap with a wall passes but a piece outside the skip does not.
        EXPECT_LT(std::fabs(at.x), 1.9f);
        EXPECT_LT(std::fabs(at.z), 2.8f);
        EXPECT_GT(at.y, 0.0f);
        // At rest means nearly still, not exactly zero, as a solved pile may keep a little
        // residual motion.
        EXPECT_LT(b->velocity().Magnitude(), 0.05f);
        EXPECT_LT(b->angularVelocity().Magnitude(), 0.1f);
    }
}
