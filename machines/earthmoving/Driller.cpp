/*
 * Steps stored angles by the input axes on each physics step and writes them to the arm and drill
 * nodes. OnStart must capture the starting angles first, or the first move would begin from zero.
 */
#include "machines/earthmoving/Driller.h"

namespace ws {

void Driller::OnStart() {
    arm_rot = arm->localEulerAngles();
    drill_rot = drill->localEulerAngles();
}

void Driller::OnPhysicsStep() {
    // Without control the angles hold, and the input fields keep their last values.
    if (!canControll) return;
    auto& in = input();
    arm_input = AxisState(in.GetAxis(arm_ver));
    drill_input_hor = AxisState(in.GetAxis(drill_hor));

    if (arm_input == 1) {
        // The limit is tested before the step, so the last one can pass it: with a limit of -45
        // and a speed of 2, -44 becomes -46. The drill takes over on the next step.
        if (SignedAngle(arm_rot.x) > arm_min_limit) {
            arm_rot.x -= movement_speed;
            arm->SetLocalEulerAngles(arm_rot);
        } else if (SignedAngle(drill_rot.x) > drill_min_limit) {
            drill_rot.x -= movement_speed;
            drill->SetLocalEulerAngles(drill_rot);
        }
    } else if (arm_input == -1) {
        if (SignedAngle(arm_rot.x) < arm_max_limit) {
            arm_rot.x += movement_speed;
            arm->SetLocalEulerAngles(arm_rot);
        } else if (SignedAngle(drill_rot.x) < drill_max_limit) {
            drill_rot.x += movement_speed;
            drill->SetLocalEulerAngles(drill_rot);
        }
    }
    // Yaw uses the same limits as the drill's pitch. Both live in drill_rot, so writing the whole
    // vector keeps a pitch change made earlier in this step.
    if (drill_input_hor == -1 && SignedAngle(drill_rot.y) > drill_min_limit) {
        drill_rot.y -= movement_speed;
        drill->SetLocalEulerAngles(drill_rot);
    } else if (drill_input_hor == 1 && SignedAngle(drill_rot.y) < drill_max_limit) {
        drill_rot.y += movement_speed;
        drill->SetLocalEulerAngles(drill_rot);
    }
}

void Driller::Describe(TypeBuilder<Driller>& t) {
    using C = Driller;
    t.Field("arm", &C::arm).Field("drill", &C::drill);
    t.Field("arm_min_limit", &C::arm_min_limit).Field("arm_max_limit", &C::arm_max_limit);
    t.Field("drill_min_limit", &C::drill_min_limit).Field("drill_max_limit", &C::drill_max_limit);
    t.Field("movement_speed", &C::movement_speed);
    t.Field("drill_hor", &C::drill_hor).Field("arm_ver", &C::arm_ver);
    t.Field("drill_input_hor", &C::drill_input_hor).Field("arm_input", &C::arm_input);
    t.Field("canControll", &C::canControll);
}

}  // namespace ws
