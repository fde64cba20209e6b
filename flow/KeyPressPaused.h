#pragma once
// Debug control of the global time scale from the top-row digit keys 7, 8, 9 and 0.
#include "platform/core/Engine.h"

namespace ws {

class KeyPressPaused : public Component {
public:
    KeyCode motionSlow0 = Key::Alpha7;
    KeyCode motionSlow1 = Key::Alpha8;
    KeyCode motionMedium = Key::Alpha9;
    KeyCode motionFast = Key::Alpha0;

    void OnFrame() override {
        const std::pair<int, float> keys[] = {
            {motionSlow0, 0.0f}, {motionSlow1, 0.05f}, {motionMedium, 0.3f}, {motionFast, 1.0f}};
        for (auto [key, scale] : keys)
            if (input().GetKeyDown(key)) {
                world().time().timeScale = scale;
                return;  // the first key in this order wins
            }
    }

    static void Describe(TypeBuilder<KeyPressPaused>& t) {
        t.Field("motionSlow0", &KeyPressPaused::motionSlow0);
        t.Field("motionSlow1", &KeyPressPaused::motionSlow1);
        t.Field("motionMedium", &KeyPressPaused::motionMedium);
        t.Field("motionFast", &KeyPressPaused::motionFast);
    }
};

}  // namespace ws
