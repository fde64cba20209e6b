#include "flow/Petrol.h"

#include <cmath>

#include "flow/GameManager.h"
#include "flow/RunRecord.h"

namespace ws {

void Petrol::OnStart() {
    if (FuelNeedle) vec = FuelNeedle->eulerAngles();
    if (!driveController) {
        driveController = car->node().GetComponent<DriveController>();
        driveController.SetFieldName("driveController (none on car's node)");
    }
    TimeFormat();
}

void Petrol::TimeFormat() {
    ++timer;
    const int hours = (timer / 3600) % 24, minutes = (timer / 60) % 60, seconds = timer % 60;
    time->SetText(fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds));
    Invoke("TimeFormat", 0.25f);
}

void Petrol::OnLateFrame() {
    decrement = std::trunc(driveController->CurrentSpeed());
    if (!FuelNeedle || fuelEmpty) return;
    SceneNode& needle = *FuelNeedle;
    const Vec3 e = needle.eulerAngles();
    // Driving burns fuel whichever way the vehicle goes: reversing must not fill the tank again.
    FuelNeedleRotation = std::fabs(decrement) / 5 * 80;
    // The angle is read back in [0, 360); taken as signed, so a needle built at or just below its
    // zero reads as slightly below 0 (fuller), not as 359 degrees (long past empty).
    vec = Vec3{e.x, e.y, SignedAngle(e.z) + FuelNeedleRotation * world().time().deltaTime * factor};
    needle.SetEulerAngles(vec);
    SceneNode* gauge = needle.parent();
    if (vec.z >= 80) {
        if (reached) {
            driveController->KillEngine();
            if (gauge) {
                tweens().Kill(*gauge);
                tweens().Scale(*gauge, 1.0f, 1.0f);
            }
            fuelEmpty = true;
            onFuelEnd.Invoke();
        } else if (GameManager* gm = GameManager::Instance()) {
            gm->GameOver("Out of fuel");  // repeats every frame; GameOver ignores all but the first
        }
    }
    if (!blink && vec.z >= 60) {
        // The warning mark is a quarter of a tank: the clean run of a fuel level ends here.
        if (!reached) RunRecord::Of(world()).NoteFuelLow();
        if (gauge) tweens().Scale(*gauge, 1.25f, 1.0f).SetLoops(-1, LoopType::Yoyo);
        blink = true;
    }
}

}  // namespace ws
