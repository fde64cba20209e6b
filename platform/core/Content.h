#pragma once
// The content root (the directory holding scenes/, prefabs/, sounds/, images/ ...; each world has
// its own, see Services) and the rules for names and paths that scene files use. Every content path is relative to the root and must stay
// inside it: absolute paths, ".." parts and symbolic links that lead outside are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

namespace Content {
// The game's own content directory: where a world's content root points until it is set
// (Services::SetContentRoot, from --content).
std::filesystem::path DefaultRoot();

// Scene names are plain: one or more of [A-Za-z0-9_].
bool IsPlainName(std::string_view name);

// The file a content path names, or nothing (with the reason in *error) when the path is empty,
// absolute, has a ".." part, or resolves (through symbolic links) outside `root`.
std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view relative,
                                             std::string* error);
}  // namespace Content

}  // namespace ws
