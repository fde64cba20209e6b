/*
 * Checks an address character by character, then either hands it to SDL or logs it. Open runs
 * IsValid first, so a refused address never reaches SDL_OpenURL. Whether SDL's video subsystem is
 * up picks between the browser and the log, and the log branch also returns true.
 */
#include "platform/links/ExternalLink.h"

#include <SDL.h>

#include <cctype>

#include "platform/core/Log.h"

namespace ws {

namespace {
// Only s is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool ExternalLink::IsValid(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() > 2048) return false;
    for (char ch : url) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return false;  // controls, space, non-ASCII
        if (c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') return false;
    }
    // The host: up to the first '/', '?' or '#'; letters, digits, '.', '-' and an optional ":port".
    std::string_view authority = url.substr(rest);
    // If host:8080/x follows the scheme, authority becomes host:8080, host is the part before the
    // colon and port is 8080. Without a delimiter or colon, find gives npos and substr keeps
    // everything.
    size_t end = authority.find_first_of("/?#");
    authority = authority.substr(0, end);
    size_t colon = authority.find(':');
    std::string_view host = authority.substr(0, colon);
    if (host.empty()) return false;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    if (colon != std::string_view::npos) {
        std::string_view port = authority.substr(colon + 1);
        // A colon with nothing after it is refused, as are more than five digits.
        if (port.empty() || port.size() > 5) return false;
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool ExternalLink::Open(std::string_view url, Log& log) {
    if (!IsValid(url)) {
        log.Diagf("open link: refused \"{}\" (only http and https addresses are opened)", url);
        return false;
    }
    // A window means the video subsystem is up: hand the address to the system browser.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // SDL_OpenURL takes a null-terminated string, which a string_view does not guarantee.
        std::string u(url);
        if (SDL_OpenURL(u.c_str()) != 0) {
            log.Diagf("open link: could not open {}: {}", url, SDL_GetError());
            return false;
        }
        return true;
    }
    log.Diagf("open link: {}", url);
    return true;
}

std::string ExternalLink::PackageIdentifier() { return "org.worksite.game"; }

}  // namespace ws
