#pragma once
// Types the text its own label holds when the scene starts, then closes its panel (the node's parent)
// 5 seconds after the last character.
#include <string>

#include "flow/TypingRoutine.h"

namespace ws {

class AutoType2 : public Component {
public:
    float letterPause = 0.2f;
    SoundClip sound;

    void OnStart() override;

    static void Describe(TypeBuilder<AutoType2>& t) {
        t.Field("letterPause", &AutoType2::letterPause);
        t.Field("sound", &AutoType2::sound);
    }

private:
    TimedRoutine Run();
    std::string message;
    Ref<UiText> txtStory;
};

}  // namespace ws
