#include "platform/core/Content.h"

#include <system_error>

namespace ws {

namespace {
// The path with its symbolic links followed. In a browser the content is packed into memory without
// links, and its file system answers every link query slowly (a scene load asks thousands): there the
// plain normal form is the same path.
std::filesystem::path Canonical(const std::filesystem::path& p, std::error_code& ec) {
#ifdef __EMSCRIPTEN__
    return std::filesystem::absolute(p, ec).lexically_normal();
#else
    return std::filesystem::weakly_canonical(p, ec);
#endif
}
}  // namespace

std::filesystem::path Content::DefaultRoot() {
#ifdef WORKSITE_SOURCE_CONTENT
    return WORKSITE_SOURCE_CONTENT;
#else
    return "content";
#endif
}

bool Content::IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::filesystem::path> Content::Resolve(const std::filesystem::path& root, std::string_view rel,
                                                      std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::filesystem::path> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (rel.empty()) return fail("empty content path");
    if (rel.find('\0') != std::string_view::npos) return fail("content path contains a NUL character");
    if (rel.find('\\') != std::string_view::npos)
        return fail("content path \"" + std::string(rel) + "\" uses '\\'; write '/' between parts");
    std::filesystem::path p(rel);
    if (p.is_absolute() || rel.front() == '/')
        return fail("content path \"" + std::string(rel) + "\" is absolute; write it relative to the content root");
    for (const auto& part : p)
        if (part == "..") return fail("content path \"" + std::string(rel) + "\" has a \"..\" part");
    std::error_code ec;
    auto base = Canonical(root, ec);
    if (ec) return fail("content root \"" + root.string() + "\" cannot be read: " + ec.message());
    auto full = Canonical(base / p, ec);
    if (ec) return fail("content path \"" + std::string(rel) + "\" cannot be resolved: " + ec.message());
    // Symbolic links are followed by weakly_canonical; what they lead to must still be under the root.
    auto b = base.begin(), f = full.begin();
    for (; b != base.end(); ++b, ++f)
        if (f == full.end() || *b != *f)
            return fail("content path \"" + std::string(rel) + "\" leads outside the content root");
    return full;
}

}  // namespace ws
