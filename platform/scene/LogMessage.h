#pragma once
// Writes a game log line: `message` before its first frame (after `delay` seconds of game time when
// delay > 0; never when onStart is false), or whenever a bound event calls Write / WriteText. Lets a
// scene author see in a headless run that a scene, a button binding or an animation did its part.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class LogMessage : public Component {
public:
    std::string message;
    bool onStart = true;
    float delay = 0;

    void Write() { log().Line(message); }
    void WriteText(std::string text) { log().Line(text); }

    void OnStart() override {
        if (!onStart || message.empty()) return;
        if (delay > 0) Invoke("Write", delay);
        else Write();
    }

    static void Describe(TypeBuilder<LogMessage>& t) {
        t.Field("message", &LogMessage::message);
        t.Field("onStart", &LogMessage::onStart);
        t.Field("delay", &LogMessage::delay);
        t.Method("Write", &LogMessage::Write);
        t.Method("WriteText", &LogMessage::WriteText);
    }
};

}  // namespace ws
