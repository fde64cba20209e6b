#pragma once
// Opening an address outside the game (the store page, the maker's pages). Only http and https
// addresses are accepted. With a window the system browser opens it; in a headless run the address is
// written as a diagnostic instead. The address is handed over as one argument, never through a shell.
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace ws {

class ExternalLink {
public:
    // True for "http://host..." or "https://host..." made of printable ASCII without spaces, quotes,
    // angle brackets or backslashes, with a non-empty host.
    static bool IsValid(std::string_view url);
    // Opens the address; false (with a diagnostic to `log` naming the address) when it is refused or fails.
    static bool Open(std::string_view url, Log& log);
    // The installed application's package identifier.
    static std::string PackageIdentifier();
};

}  // namespace ws
