// One fuzz input is the text of a settings store, read by the store's parser.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, int, std::less<>> values;
    std::string problem;
    if (ws::SettingsStore::ParseText(std::string_view(reinterpret_cast<const char*>(data), size), values, problem))
        for (auto& [key, value] : values)
            if (!ws::SettingsStore::IsValidKey(key)) __builtin_trap();  // only valid keys are ever read
    return 0;
}
