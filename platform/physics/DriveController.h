#pragma once
// A wheeled vehicle on the PhysicsBody of its node: ray-cast wheels with suspension, engine, brakes and
// steering. While `canControl` is set it reads the axes "Vertical" (throttle +1 / reverse -1),
// "Horizontal" (steer right +1 / left -1), "Brake" (0..1) and the Space key (brake); while it is not
// set the vehicle stands with its brake on. A braked or idle vehicle that has (almost) stopped on its
// wheels is held where it stands, so it neither creeps down a slope nor shakes at rest.
// Tracked machines set `skidSteer`: they turn on the spot instead of steering their wheels.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class SceneNode;
namespace physics_detail { class Vehicle; }

class DriveController : public Component {
public:
    DriveController();
    ~DriveController() override;

    // The most wheels (and steered or rolling parts) a vehicle may have: the biggest machine has six.
    static constexpr size_t kMaxWheels = 16;

    bool canControl = false;
    // Wheel nodes (drawn wheels) at their rest positions; the first `steeringWheels` steer. When the
    // list is empty, `wheelPositions` (in the body node's space) place the wheels instead.
    std::vector<Ref<SceneNode>> wheels;
    std::vector<Vec3> wheelPositions;
    // Drawn parts that are not wheels: steeredNodes turn about their local up by the steering angle
    // (a fork or knuckle that carries no spin), rollingNodes spin about their local X with the ground
    // speed as a wheel of `wheelRadius` would (a roller's drum, tyres hung under another part).
    std::vector<Ref<SceneNode>> steeredNodes;
    std::vector<Ref<SceneNode>> rollingNodes;
    int steeringWheels = 2;
    bool frontWheelDrive = false;  // the steering wheels are driven
    bool rearWheelDrive = true;    // the others are driven
    float wheelRadius = 0.4f;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 30;   // per unit of the body's mass
    float suspensionDamping = 4.5f;
    float wheelGrip = 3;              // tyre friction coefficient
    float rollInfluence = 0.1f;       // 0: wheel forces act at the centre of mass (no roll)
    float engineForce = 6000;         // N, all driven wheels together
    float brakeForce = 15000;         // N
    // N, the brake at full input while rolling faster than walking pace (a hard stop from speed);
    // 0: brakeForce. Standing and parked, the brake is always brakeForce.
    float rollingBrakeForce = 0;
    // Share of the brake applied while there is no throttle: a little rolling resistance for road
    // vehicles; tracked machines, whose tracks stop when the drive stops, set it near 1.
    float idleBrake = 0.05f;
    float maxSteerAngle = 30;         // degrees
    float steerSpeed = 120;           // degrees per second, toward the input
    float steerReturnSpeed = 0;       // degrees per second, back toward straight; 0: as steerSpeed
    // The steering that fits the speed: a full input gives full lock at walking pace and, faster, only
    // the angle whose turn pulls this much sideways (m/s^2), so a full input at speed is a curve a
    // driver can hold, not a spin. 0: full lock at any speed.
    float maxLateralAccel = 6;
    // The turn assist: while a full input asks for a tighter turn than the speed allows, the drive is
    // cut and up to this share of the brake slows the vehicle to the speed the asked turn fits.
    // 0: none.
    float turnAssist = 0.5f;
    // The stability aid: the body's turn rate is held near what its wheels steer for, and the rear
    // axle's sideways slide is caught back (share of the slide taken out per second). 0: none.
    float stabilityAid = 12;
    float maxSpeed = 80;              // km/h forward
    float maxReverseSpeed = 20;       // km/h backward
    bool skidSteer = false;
    float skidTurnRate = 45;          // degrees per second at full steer, skid steering
    // Skid steering follows the input at this rate (full input per second), both ways.
    float skidSteerRate = 4;

    // The player's "steering" setting (0 gentle, 1 normal, 2 quick) scales how quickly the wheels turn
    // and how hard a full input turns at speed.
    static constexpr const char* kSensitivityKey = "steering";
    static float SensitivityScale(int step);

    // Speed along the vehicle's forward axis in km/h: positive forward, negative backward.
    float CurrentSpeed() const;
    // Engine off: no more drive until StartEngine. The vehicle coasts and then holds.
    void KillEngine() { engineOn_ = false; }
    void StartEngine() { engineOn_ = true; }
    bool engineOn() const { return engineOn_; }
    void SetCanControl(bool on) { canControl = on; }
    // The inputs applied at the last physics step (throttle and steer in [-1, 1], brake in [0, 1]).
    float throttle() const { return throttle_; }
    float steering() const { return steer_; }
    float braking() const { return brake_; }
    // True while the vehicle is held at rest by its brake.
    bool holding() const { return holding_; }
    // The steered wheels' angle now, degrees (right positive).
    float steerAngle() const;
    int wheelCount() const;
    bool WheelTouching(int i) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<DriveController>& t);

private:
    friend class physics_detail::Vehicle;
    std::unique_ptr<physics_detail::Vehicle> vehicle_;
    bool engineOn_ = true;
    float throttle_ = 0, steer_ = 0, brake_ = 0;
    bool holding_ = false;
};

}  // namespace ws
