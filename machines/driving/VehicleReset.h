#pragma once
// The play screen's "reset vehicle" button, the usual answer of driving games to a stuck or overturned
// vehicle: the vehicle under the player's control is lifted a little, set upright on its heading and
// stopped. `Button` (the on-screen button) is shown only while there is a vehicle to reset, so levels
// played on foot do not show it; `MachineLabel` under its "Reset" names the machine it would reset,
// as the player knows it (the machine's DisplayName).
#include "platform/core/Engine.h"

namespace ws {

class DriveController;
class UiText;

class VehicleReset : public Component {
public:
    Ref<SceneNode> Button;
    Ref<UiText> MachineLabel;
    float lift = 1.0f;  // m above where it stood
    SceneEvent onReset;  // after each reset (a level's clean run hears of it)

    // Rights and stops the controlled vehicle; false when there is none.
    bool ResetVehicle();
    void Reset() { ResetVehicle(); }  // for buttons

    void OnFrame() override;
    static void Describe(TypeBuilder<VehicleReset>& t);

private:
    Ref<DriveController> shown_;  // the controlled vehicle the button was last shown for
};

}  // namespace ws
