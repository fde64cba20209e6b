#pragma once
// A steering wheel for road vehicles: dragging sideways from where it was touched turns it, a drag
// of `dragRange` canvas pixels being full lock (axis value +1 right, -1 left); let go, it springs
// back to straight at `returnSpeed` (full lock per second). The bindable "SteerLeft"/"SteerRight"
// press forms (with "PointerUp" to let go) give full lock for plain buttons.
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/OnScreenControl.h"

namespace ws {

class OnScreenSteering : public OnScreenControl {
public:
    std::string axis = "Horizontal";
    float dragRange = 150;
    float returnSpeed = 4;

    float value() const { return value_; }

    void PointerDown(int pointerId, float x, float y) override;
    void PointerMove(int pointerId, float x, float y) override;
    void PointerUp(int pointerId) override;
    void SteerLeft();
    void SteerRight();
    void Contribute(std::map<std::string, float, std::less<>>& axes, std::set<int>& keys) const override;
    void OnFrame() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<OnScreenSteering>& t) {
        t.Field("axis", &OnScreenSteering::axis);
        t.Field("dragRange", &OnScreenSteering::dragRange);
        t.Field("returnSpeed", &OnScreenSteering::returnSpeed);
        t.Method("SteerLeft", &OnScreenSteering::SteerLeft);
        t.Method("SteerRight", &OnScreenSteering::SteerRight);
        t.Method("PointerUp", &OnScreenControl::Release);
    }

protected:
    bool FollowsButton() const override { return false; }

private:
    int driver_ = 0;       // the pointer that steers (the first one down)
    float downX_ = 0;
    float startValue_ = 0;
    float value_ = 0;
};

}  // namespace ws
