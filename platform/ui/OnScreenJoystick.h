#pragma once
// A virtual thumb stick for walking: a finger put down on it drags the knob from the stick's centre;
// the knob follows the finger up to `radius` canvas pixels out, and the offset, past a `deadZone`
// (a fraction of the radius) and rescaled from it, drives two axes: `horizontalAxis` right +1 / left
// -1 and `verticalAxis` up +1 / down -1. Let go, the knob springs back to the centre at `returnSpeed`
// (full deflections per second). The first finger down steers; another finger on it takes over when
// that one lifts, and fingers on other controls are not its business.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/OnScreenControl.h"

namespace ws {

class OnScreenJoystick : public OnScreenControl {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 90;
    float deadZone = 0.15f;
    float returnSpeed = 8;

    // The stick's centre in canvas pixels, y down (the UI drawing tells it where it is on screen).
    void SetCentre(float x, float y) { cx_ = x; cy_ = y; }
    // The knob's offset from the centre as a fraction of the radius, x right, y up (length <= 1).
    float knobX() const { return kx_; }
    float knobY() const { return ky_; }
    // The axis values now, after the dead zone.
    float valueX() const;
    float valueY() const;

    void PointerDown(int pointerId, float x, float y) override;
    void PointerMove(int pointerId, float x, float y) override;
    void PointerUp(int pointerId) override;
    void Contribute(std::map<std::string, float, std::less<>>& axes, std::set<int>& keys) const override;
    void OnFrame() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<OnScreenJoystick>& t) {
        using C = OnScreenJoystick;
        t.Field("horizontalAxis", &C::horizontalAxis).Field("verticalAxis", &C::verticalAxis);
        t.Field("radius", &C::radius).Field("deadZone", &C::deadZone).Field("returnSpeed", &C::returnSpeed);
    }

protected:
    bool FollowsButton() const override { return false; }

private:
    void Follow(float x, float y);
    float Scaled(float v) const;
    int driver_ = 0;
    float cx_ = 0, cy_ = 0;
    float kx_ = 0, ky_ = 0;
};

}  // namespace ws
