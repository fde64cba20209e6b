// One fuzz input is the ads config file (config/ads.json), read as the game reads it.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_util.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ws::Log log;
    static const bool quiet = [] {
        log.SetEchoToStdout(false);
        return true;
    }();
    (void)quiet;
    (void)ws::AdsConfig::Load(fuzz::WriteInput("ads.json", data, size), log);
    return 0;
}
