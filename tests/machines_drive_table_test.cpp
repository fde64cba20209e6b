// Every wheeled machine of the game, as its prefab ships, on a flat test ground: full throttle to top
// speed, then the wheel held full right (as the on-screen wheel gives it) for 1.1 s and for 2 s; and,
// on a second run, full brake from top speed. A coarse thumb on a phone's wheel must not spin the
// machine or roll it over, and the brakes must stop it within a sane distance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Backends.h"
#include "app/GameTypes.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"

namespace {

using namespace ws;

struct Row {
    const char* prefab;
    float brakeLimit;  // m, from top speed: 15 for a car-sized machine, 25 for a truck or bus
};

const Row kMachines[] = {
    {"FireTruck", 25},  {"Ambulance", 15},  {"GarbageTruck", 25}, {"Bus", 25},         {"MixerTruck", 25},
    {"Tractor", 15},    {"RoadRoller", 15}, {"MobileCrane", 25},  {"Tipper", 25},
};

// One machine on a wide flat ground, in a world of its own.
struct Track {
    World world;
    std::unique_ptr<Backends> backends;
    SceneNode* machine = nullptr;
    DriveController* drive = nullptr;
    InputSource* keys = nullptr;

    explicit Track(const std::string& prefab) {
        RegisterGameTypes();
        backends = InstallBackends(world, true);
        SceneNode& g = world.CreateNode("Ground");
        g.SetPosition({0, -0.5f, 0});
        g.AddComponent<ContactVolume>().size = {4000, 1, 4000};
        std::string why;
        machine = SceneFiles::Instantiate(world, "prefabs/machines/" + prefab + ".json", nullptr, &why);
        if (!machine) { ADD_FAILURE() << prefab << ": " << why; return; }
        machine->SetPosition({0, 0.3f, -1500});
        drive = machine->GetComponent<DriveController>();
        if (!drive) { ADD_FAILURE() << prefab << " has no DriveController"; return; }
        drive->canControl = true;
        keys = &world.input().Source("script");
        world.RunSeconds(1, 0.02f);
    }
    float Yaw() const { return machine->eulerAngles().y; }
    bool Upright() const { return Dot(machine->up(), Vec3::Up()) > 0.5f; }
    // Full throttle until the speed stops rising (or 60 s).
    float ToTopSpeed() {
        keys->SetAxis("Vertical", 1);
        float last = -1;
        for (int i = 0; i < 60; ++i) {
            world.RunSeconds(1, 0.02f);
            const float v = drive->CurrentSpeed();
            if (v >= drive->maxSpeed * 0.98f || std::fabs(v - last) < 0.05f) break;
            last = v;
        }
        return drive->CurrentSpeed();
    }
};

// Yaw turned (degrees, unwrapped) and whether it stayed on its wheels while `seconds` pass, in
// small steps so a turn past 180 degrees is counted whole.
struct Turn {
    float yaw = 0;
    bool upright = true;
};
Turn Steer(Track& t, float seconds) {
    Turn out;
    float prev = t.Yaw();
    for (float s = 0; s < seconds - 1e-4f; s += 0.02f) {
        t.world.RunSeconds(0.02f, 0.02f);
        float d = t.Yaw() - prev;
        d -= 360.0f * std::round(d / 360.0f);
        out.yaw += d;
        prev = t.Yaw();
        out.upright = out.upright && t.Upright();
    }
    return out;
}

TEST(DriveTable, FullRightAtTopSpeedNeitherSpinsNorRollsAndTheBrakesStopInTime) {
    for (const Row& row : kMachines) {
        SCOPED_TRACE(row.prefab);
        Track turn(row.prefab);
        if (!turn.drive) continue;
        const float top = turn.ToTopSpeed();
        EXPECT_GT(top, turn.drive->maxSpeed * 0.6f) << "does not get near its top speed";
        turn.keys->SetAxis("Horizontal", 1);
        const Turn first = Steer(turn, 1.1f);
        const Turn second = Steer(turn, 0.9f);
        const float yaw2 = first.yaw + second.yaw;
        // Sideways pull of the held turn (yaw rate times speed): past about 0.8 g a truck tips and a
        // car slides; a driver cannot catch either.
        const float pull = second.yaw / 0.9f * 3.14159265f / 180.0f * std::fabs(turn.drive->CurrentSpeed()) / 3.6f;
        Track stop(row.prefab);
        if (!stop.drive) continue;
        stop.ToTopSpeed();
        const Vec3 from = stop.machine->position();
        stop.keys->SetAxis("Vertical", 0);
        stop.keys->SetAxis("Brake", 1);
        float travelled = 0;
        for (int i = 0; i < 1500 && std::fabs(stop.drive->CurrentSpeed()) > 0.5f; ++i) stop.world.RunSeconds(0.02f, 0.02f);
        travelled = Distance(from, stop.machine->position());
        std::printf("%-13s top %5.1f km/h  yaw 1.1 s %6.1f  2 s %6.1f  pull %5.1f m/s2  upright %d  braking %5.1f m\n",
                    row.prefab, top, first.yaw, yaw2, pull, first.upright && second.upright && turn.Upright(), travelled);
        EXPECT_GT(first.yaw, 3) << "full right does not turn it right";
        EXPECT_LT(first.yaw, 90);
        EXPECT_LT(yaw2, 160);
        EXPECT_LT(pull, 8);
        EXPECT_TRUE(first.upright && second.upright && turn.Upright()) << "rolled over";
        EXPECT_LT(travelled, row.brakeLimit);
    }
}

}  // namespace
