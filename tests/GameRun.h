#pragma once
// Runs the worksite binary (without a shell) for end-to-end tests, with stdout and stderr captured.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/TestUtil.h"

extern char** environ;

namespace wstest {

struct GameRun {
    int status = -1;
    std::string out, err;
    bool Has(const std::string& s) const { return out.find(s) != std::string::npos; }
    // The ad report of a --frame-stats run (stderr): "ad: FORMAT in SCENE from T0 s to T1 s", in order.
    std::vector<std::string> AdLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("ad: ", 0) == 0) lines.push_back(line);
        return lines;
    }
    // Occurrences of `s` in `in` (stdout or stderr).
    static int Count(const std::string& s, const std::string& in) {
        int n = 0;
        for (size_t p = in.find(s); p != std::string::npos; p = in.find(s, p + 1)) ++n;
        return n;
    }
};

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the game with `args`; stdout and stderr go through files in `dir`.
inline GameRun Play(const TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), WORKSITE_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    GameRun r;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
        int st = 0;
        waitpid(pid, &st, 0);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

// A recorded input with more lines merged in at their times (`TIME` is prepended to each extra line):
// dumps at the moments a test looks at. The recorded lines keep their order.
inline std::string WithLines(const std::filesystem::path& replay, std::vector<std::pair<double, std::string>> extra) {
    std::vector<std::pair<double, std::string>> lines;
    std::ifstream in(replay);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        double t = 0;
        if (line.empty() || line[0] == '#' || !(words >> t)) continue;
        lines.emplace_back(t, line);
    }
    for (auto& [t, line] : extra) {
        char at[32];
        std::snprintf(at, sizeof at, "%.4f ", t);
        lines.emplace_back(t, at + line);
    }
    std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string out;
    for (auto& [t, line] : lines) out += line + "\n";
    return out;
}

// The game's own content root in the source tree.
inline std::filesystem::path ContentPath(const std::string& rel) {
    return std::filesystem::path(WORKSITE_SOURCE_CONTENT) / rel;
}

// The folder of level `n` (content/levels/NN-name); empty when there is none.
inline std::filesystem::path LevelFolder(int n) {
    const std::string prefix = Numbered(n < 10 ? "0" : "", n) + "-";
    for (const auto& e : std::filesystem::directory_iterator(ContentPath("levels")))
        if (e.is_directory() && e.path().filename().string().rfind(prefix, 0) == 0) return e.path();
    return {};
}

}  // namespace wstest
