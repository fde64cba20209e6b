#pragma once
// The fuel gauge and trip clock of a driving level. The needle turns with the vehicle's speed; at the
// empty mark the level fails, unless the destination was reached first: then the engine stops and
// onFuelEnd fires. Past the warning mark the gauge pulses. The clock shows four seconds per second.
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/DriveController.h"
#include "platform/ui/UiText.h"

namespace ws {

class Petrol : public Component {
public:
    Ref<SceneNode> FuelNeedle;
    Ref<UiText> time;
    Ref<PhysicsBody> car;
    Ref<DriveController> driveController;
    float decrement = 0;
    float factor = 0.1f;
    SceneEvent onFuelEnd;

    void OnStart() override;
    void OnLateFrame() override;
    void Reached() { reached = true; }
    void TimeFormat();

    bool empty() const { return fuelEmpty; }
    bool blinking() const { return blink; }
    int clock() const { return timer; }
    bool hasReached() const { return reached; }

    static void Describe(TypeBuilder<Petrol>& t) {
        t.Field("FuelNeedle", &Petrol::FuelNeedle);
        t.Field("time", &Petrol::time);
        t.Field("car", &Petrol::car);
        t.Field("driveController", &Petrol::driveController);
        t.Field("decrement", &Petrol::decrement);
        t.Field("factor", &Petrol::factor);
        t.Field("onFuelEnd", &Petrol::onFuelEnd);
        t.Method("Reached", &Petrol::Reached);
        t.Method("TimeFormat", &Petrol::TimeFormat);
    }

private:
    float FuelNeedleRotation = 0;
    Vec3 vec;
    bool fuelEmpty = false;
    bool blink = false;
    bool reached = false;
    int timer = 0;
};

}  // namespace ws
