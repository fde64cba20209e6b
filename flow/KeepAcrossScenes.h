#pragma once
// Keeps its node across scene loads; only the first node of the world that carries this component
// survives, every later one is destroyed as it is created.
#include "platform/core/Engine.h"

namespace ws {

class KeepAcrossScenes : public Component {
public:
    void OnCreate() override {
        log().Line("Dont destroy : " + node().name());
        // Whether the world has kept one already; the mark stays with the world even if that node goes.
        struct Kept {
            bool any = false;
        };
        Kept& kept = services().Get<Kept>([] { return std::make_shared<Kept>(); });
        if (kept.any) {
            node().Destroy();
            return;
        }
        node().KeepAcrossScenes();
        kept.any = true;
    }
};

}  // namespace ws
