#pragma once
// Debug control of the global time scale from the top-row digit keys 7, 8, 9 and 0. The keys act
// only while nothing covers the level (the pause, briefing and settings panels, an ad, the portrait
// notice): behind a cover they would undo its stillness. A panel that sets the scale back to 1 when
// it closes does not undo the keys either: the scale they set comes back with the level.
#include <optional>

#include "platform/core/Engine.h"

namespace ws {

class KeyPressPaused : public Component {
public:
    KeyCode motionSlow0 = Key::Alpha7;
    KeyCode motionSlow1 = Key::Alpha8;
    KeyCode motionMedium = Key::Alpha9;
    KeyCode motionFast = Key::Alpha0;

    void OnFrame() override {
        if (services().covers().up()) {
            covered_ = true;
            return;
        }
        if (covered_ && set_) world().time().timeScale = *set_;
        covered_ = false;
        const std::pair<int, float> keys[] = {
            {motionSlow0, 0.0f}, {motionSlow1, 0.05f}, {motionMedium, 0.3f}, {motionFast, 1.0f}};
        for (auto [key, scale] : keys)
            if (input().GetKeyDown(key)) {
                world().time().timeScale = scale;
                set_ = scale;
                return;  // the first key in this order wins
            }
    }

    static void Describe(TypeBuilder<KeyPressPaused>& t) {
        t.Field("motionSlow0", &KeyPressPaused::motionSlow0);
        t.Field("motionSlow1", &KeyPressPaused::motionSlow1);
        t.Field("motionMedium", &KeyPressPaused::motionMedium);
        t.Field("motionFast", &KeyPressPaused::motionFast);
    }

private:
    std::optional<float> set_;  // the scale the keys last set, if they did
    bool covered_ = false;
};

}  // namespace ws
