#pragma once
// Leads to the ad test screen: 5 s after it starts, loads "SampleScene".
#include "platform/core/Engine.h"

namespace ws {

class Splash : public Component {
public:
    void OnStart() override { StartRoutine(Wait()); }

private:
    TimedRoutine Wait() {
        co_await WaitSeconds(5);
        world().RequestSceneLoad("SampleScene");
    }
};

}  // namespace ws
