// One fuzz input is a scripted-input file, read with the shipped content's axes and scenes known, as
// the game reads --input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScriptedInput.h"
#include "platform/core/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto axes = ws::ScriptedInput::AxesOf(ws::Content::DefaultRoot());
    static const auto scenes = ws::ScriptedInput::ScenesOf(ws::Content::DefaultRoot());
    ws::ScriptedInput script;
    script.SetKnownAxes(axes);
    script.SetKnownScenes(scenes);
    std::string error;
    (void)script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", &error);
    return 0;
}
