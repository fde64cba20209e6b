#pragma once
// The content root (the directory holding scenes/, prefabs/, sounds/, images/ ...) and the rules for
// names and paths that scene files use. Every content path is relative to the root and must stay
// inside it: absolute paths, ".." parts and symbolic links that lead outside are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

namespace Content {
// The process-wide content root; defaults to the game's own content directory.
const std::filesystem::path& Root();
void SetRoot(std::filesystem::path root);

// Scene names are plain: one or more of [A-Za-z0-9_].
bool IsPlainName(std::string_view name);

// The file a content path names, or nothing (with the reason in *error) when the path is empty,
// absolute, has a ".." part, or resolves (through symbolic links) outside `root`.
std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view relative,
                                             std::string* error);
inline std::optional<std::filesystem::path> Resolve(std::string_view relative, std::string* error) {
    return Resolve(Root(), relative, error);
}
}  // namespace Content

}  // namespace ws
