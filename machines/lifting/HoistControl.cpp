/*
 * Reduces the chosen axis to a state of 1, 0 or -1 and passes it to the winch as its up and down
 * flags.
 */
#include "machines/lifting/HoistControl.h"

#include "machines/lifting/RopeController.h"

namespace ws {

void HoistControl::OnFrame() {
    const int s = AxisState(input().GetAxis(axis));
    if (s == state_) return;
    state_ = s;
    auto& winch = node().RequireComponent<RopeController>("RopeController");
    // Both flags are written on a change, so a jump from 1 to -1 clears up as it sets down.
    winch.UpRope(s == 1);
    winch.DownRope(s == -1);
}

void HoistControl::Describe(TypeBuilder<HoistControl>& t) { t.Field("axis", &HoistControl::axis); }

}  // namespace ws
