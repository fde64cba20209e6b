#pragma once
// Two channels: the game's own log lines (stdout, plain, capturable by tests) and diagnostics for
// developers and scene authors (stderr). Diagnostics are never game log lines.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    // A game log line: one line on stdout, and to every attached sink.
    static void Line(std::string_view text);
    // A diagnostic line on stderr (and to diagnostic sinks).
    static void Diag(std::string_view text);
    template <class... A>
    static void Diagf(fmt::format_string<A...> f, A&&... args) { Diag(fmt::format(f, std::forward<A>(args)...)); }

    // Lines that are not the game's own but that a headless run prints on purpose (inspection dumps).
    static void Out(std::string_view text);

    static int AddSink(Sink sink);
    static int AddDiagSink(Sink sink);
    static void RemoveSink(int id);
    // Quiet mode for tests: game lines go only to sinks, diagnostics still to stderr.
    static void SetEchoToStdout(bool on);
    static bool EchoToStdout();
};

// Captures game lines (and optionally diagnostics) while alive. Used by tests.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& diagnostics() const { return diags_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); diags_.clear(); }

private:
    std::vector<std::string> lines_, diags_;
    int sink_ = 0, diagSink_ = 0;
    bool previousEcho_ = true;
};

}  // namespace ws
