// One fuzz input is read as a keyboard map and as a gamepad map; what a map accepts is then used as
// the window uses it (axis values with every button held or none, the keys the buttons hold).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/window/InputMaps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    ws::KeyboardMap keys;
    if (keys.Parse(text, "keyboard.json", &error))
        for (auto& [name, axis] : keys.axes) (void)keys.Value(name, {axis.positive.begin(), axis.positive.end()});
    ws::GamepadMap pad;
    if (pad.Parse(text, "gamepad.json", &error)) {
        for (bool held : {false, true}) {
            auto stick = [held](const std::string&) { return held ? 0.75f : 0.0f; };
            auto button = [held](const std::string&) { return held; };
            for (auto& [name, list] : pad.axes) (void)pad.Value(name, stick, button, [](const std::string&) { return true; });
            (void)pad.HeldKeys(button);
        }
    }
    return 0;
}
