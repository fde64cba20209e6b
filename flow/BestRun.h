#pragma once
// A level's best run: the player's own input of the fastest win, kept as one file per level beside the
// settings (bestrun-N.txt). The file is an input script (the replays' text format), so it can also be
// played with --input; its first lines are comments naming the level, the time and a tag of the
// level's generated content, and it ends with a line giving the event count and a checksum, so a
// file cut short is seen as damaged.
//
// Writing is as safe as the settings store's: a temporary of its own beside the file, synced, then
// renamed over it. Reading: a damaged file is set aside as FILE.corrupt (with a warning naming it) and
// counts as no run; a run whose tag differs from the shipped content (recorded on an older build) is
// removed quietly. Neither ever touches the progress file.
#include <filesystem>
#include <optional>
#include <string>

namespace ws {

class Log;

struct BestRun {
    int level = 0;
    int milliseconds = 0;
    std::string tag;     // the level's content tag when it was recorded
    std::string events;  // script lines, times in seconds of the level's clock

    // dataDir/bestrun-N.txt
    static std::filesystem::path FileFor(const std::filesystem::path& dataDir, int level);
    // A 64-bit FNV-1a hash (hex) of the level's generated files (content/levels/NN-*/level.json and
    // prefab.json); empty when the level has no folder.
    static std::string ContentTag(const std::filesystem::path& contentRoot, int level);

    std::string Serialise() const;
    // False with the problem ("the end line is missing").
    static bool Parse(const std::string& text, BestRun& out, std::string& problem);

    // Writes atomically; false with a diagnostic on `log` when it could not.
    bool Save(const std::filesystem::path& file, Log& log) const;
    // The run kept in `file` for `level` if it is whole and its tag is `tag`; see above for the rest.
    static std::optional<BestRun> Load(const std::filesystem::path& file, int level, const std::string& tag, Log& log);
};

}  // namespace ws
