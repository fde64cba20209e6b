#pragma once
// Runs a piece of a benchmark in a child process of its own, with a temporary folder for its data, and
// brings back its result: a plain struct with a `char error[N]` member, copied through a pipe. A
// level's run then cannot leave anything behind in this process (singletons, the log's sinks), and
// a crash in it is a named error rather than the end of the benchmark run.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>

#include "platform/core/SettingsStore.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

namespace wsbench {

// `silenced` (stdout or stderr) goes to /dev/null in the child; `run(dir)` makes the result there.
template <class Result, class Run>
Result RunInChild(const char* folderPrefix, FILE* silenced, Run&& run) {
    static_assert(std::is_trivially_copyable_v<Result>, "a result crosses the pipe as bytes");
    Result r{};
    int pipefd[2];
    if (pipe(pipefd) != 0) {
        std::snprintf(r.error, sizeof r.error, "pipe failed");
        return r;
    }
    std::string tmpl = std::string("/tmp/") + folderPrefix + "-XXXXXX";
    const char* dir = mkdtemp(tmpl.data());
    if (!dir) {
        std::snprintf(r.error, sizeof r.error, "no temporary folder");
        return r;
    }
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        close(pipefd[0]);
        if (FILE* null = std::freopen("/dev/null", "w", silenced)) (void)null;
        Result mine = run(dir);
        ssize_t written = write(pipefd[1], &mine, sizeof mine);
        _exit(written == static_cast<ssize_t>(sizeof mine) ? 0 : 1);
    }
    close(pipefd[1]);
    ssize_t got = pid > 0 ? read(pipefd[0], &r, sizeof r) : -1;
    close(pipefd[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (got != static_cast<ssize_t>(sizeof r)) {
        r = Result{};
        std::snprintf(r.error, sizeof r.error, "the level's run ended without a result (crashed?)");
    }
    return r;
}

// A world set up to open the play scene on level `n` (stored as chosen and open) with its settings
// in `dataDir` and the scene files installed (the caller adds the backends); false when the settings could
// not be stored.
inline bool StoreLevel(ws::World& world, int n, const std::filesystem::path& dataDir) {
    world.services().SetDataDirectory(dataDir);
    ws::SettingsStore& store = world.services().settings();
    store.SetInt("level", n);
    store.SetInt("levelUnlock", n);
    if (!store.Flush()) return false;
    ws::SceneFiles::Install(world);
    return true;
}

}  // namespace wsbench
