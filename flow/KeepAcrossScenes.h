#pragma once
// Keeps its node across scene loads; only the first node of the process that carries this component
// survives, every later one is destroyed as it is created.
#include "platform/core/Engine.h"

namespace ws {

class KeepAcrossScenes : public Component {
public:
    void OnCreate() override {
        Log::Line("Dont destroy : " + node().name());
        if (created) {
            node().Destroy();
            return;
        }
        node().KeepAcrossScenes();
        created = true;
    }
    // For tests that play several runs in one process.
    static void ForgetForTests() { created = false; }

private:
    static inline bool created = false;
};

}  // namespace ws
