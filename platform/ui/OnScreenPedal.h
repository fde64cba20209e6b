#pragma once
// A pedal for road vehicles: while pressed it pushes `axis` toward `value`, reaching it after
// `pressTime` seconds (0: at once), and falls back to 0 when released. The accelerator is
// axis "Vertical" value +1, reverse "Vertical" -1, the brake "Brake" +1 with key Space.
#include <string>

#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/OnScreenControl.h"

namespace ws {

class OnScreenPedal : public OnScreenControl {
public:
    std::string axis = "Vertical";
    float value = 1;
    float pressTime = 0.25f;
    KeyCode key{0};

    float amount() const { return amount_; }  // 0..1 of the way to `value`

    void Contribute(std::map<std::string, float, std::less<>>& axes, std::set<int>& keys) const override;
    void PointerDown(int pointerId, float x, float y) override;
    void OnFrame() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<OnScreenPedal>& t) {
        t.Field("axis", &OnScreenPedal::axis);
        t.Field("value", &OnScreenPedal::value);
        t.Field("pressTime", &OnScreenPedal::pressTime);
        t.Field("key", &OnScreenPedal::key);
        t.Method("PointerDown", &OnScreenControl::Press);
        t.Method("PointerUp", &OnScreenControl::Release);
    }

private:
    float amount_ = 0;
};

}  // namespace ws
