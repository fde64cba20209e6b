#pragma once
// Types a message into a label one character at a time, on request.
#include <string>

#include "flow/TypingRoutine.h"

namespace ws {

class AutoType : public Component {
public:
    float letterPause = 0.2f;

    // Clears `txt` and types `messg` into it; several calls type side by side, each into its label.
    void typeText(UiText& txt, std::string messg) {
        message = std::move(messg);
        txt.SetText("");
        StartRoutine(TypeText(Ref<UiText>(txt), message, letterPause));
    }

    static void Describe(TypeBuilder<AutoType>& t) { t.Field("letterPause", &AutoType::letterPause); }

private:
    std::string message;
};

}  // namespace ws
