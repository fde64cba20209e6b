#pragma once
// The light bar of an emergency vehicle: its children "_redLight" and "_blueLight" take turns, each
// lit for 0.2 s in a 0.4 s cycle, red first, for as long as the component exists.
#include "platform/core/Engine.h"

namespace ws {

class SirenEffect : public Component {
public:
    void OnStart() override;
    // One toggle; a missing light leaves the colour to light next unchanged, so it is tried again.
    void RedLightRepeat();

    bool nextIsRed() const { return flagIsRed; }

    static void Describe(TypeBuilder<SirenEffect>& t) { t.Method("RedLightRepeat", &SirenEffect::RedLightRepeat); }

private:
    Ref<SceneNode> redLight;
    Ref<SceneNode> blueLight;
    bool flagIsRed = true;
};

}  // namespace ws
