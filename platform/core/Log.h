#pragma once
// A world's log. Two channels: the game's own log lines (stdout, plain, capturable by tests) and
// diagnostics for developers and scene authors (stderr). Diagnostics are never game log lines.
//
// Each world has its own (world.services().log(), or log() from a component); what is attached to
// one world's log (a test's capture, the run's --until watch) hears nothing from another world.
//
//   log().Line("Level Complete");
//   log().Diagf("LevelManager: no spawn point for level {}", level);
#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class World;

class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // A game log line: one line on stdout (unless quiet), and to every attached sink.
    void Line(std::string_view text);
    // A diagnostic line on stderr, and to every diagnostic sink.
    void Diag(std::string_view text);
    template <class... A>
    void Diagf(fmt::format_string<A...> f, A&&... args) { Diag(fmt::format(f, std::forward<A>(args)...)); }

    // Lines that are not the game's own but that a headless run prints on purpose (inspection dumps):
    // always on stdout, and to the game-line sinks.
    void Out(std::string_view text);

    int AddSink(Sink sink);
    int AddDiagSink(Sink sink);
    void RemoveSink(int id);
    // Quiet mode for tests and soaks: game lines go only to sinks; diagnostics still go to stderr.
    void SetEchoToStdout(bool on) { echo_ = on; }
    bool echoToStdout() const { return echo_; }

    // For the few reports that no world owns (a type registered twice at start-up, a code listener
    // that hit a missing reference with no component or world to name): stderr only, keeping nothing.
    static void ProcessDiag(std::string_view text);
    template <class... A>
    static void ProcessDiagf(fmt::format_string<A...> f, A&&... args) { ProcessDiag(fmt::format(f, std::forward<A>(args)...)); }
    // A diagnostic to `world`'s log, or to stderr alone when there is no world (it has gone first).
    static void DiagIn(World* world, std::string_view text);

private:
    std::map<int, Sink> game_, diag_;
    int next_ = 1;
    bool echo_ = true;
};

// Captures a log's game lines and diagnostics while alive; quiet by default (game lines are not
// echoed meanwhile). Used by tests.
class LogCapture {
public:
    explicit LogCapture(Log& log, bool quiet = true);
    explicit LogCapture(World& world, bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& diagnostics() const { return diags_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); diags_.clear(); }

private:
    Log& log_;
    std::vector<std::string> lines_, diags_;
    int sink_ = 0, diagSink_ = 0;
    bool previousEcho_ = true;
};

}  // namespace ws
