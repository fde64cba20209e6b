// One fuzz input is one scene file: read, checked and, when it is valid, built into a fresh world,
// with every game type registered and the shipped prefabs under the content root.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        ws::RegisterGameTypes();
        return true;
    }();
    (void)ready;
    ws::World world;
    world.services().log().SetEchoToStdout(false);
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto build = ws::SceneFiles::PrepareText(world, text, "fuzz.json", &error)) build(world);
    return 0;
}
