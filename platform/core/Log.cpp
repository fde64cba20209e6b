#include "platform/core/Log.h"

#include <cstdio>
#include <map>

namespace ws {
namespace {
struct Sinks {
    std::map<int, Log::Sink> game, diag;
    int next = 1;
    bool echo = true;
};
Sinks& sinks() {
    static Sinks s;
    return s;
}
}  // namespace

void Log::Line(std::string_view text) {
    auto& s = sinks();
    if (s.echo) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    for (auto& [id, sink] : s.game) sink(text);
}

void Log::Out(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    for (auto& [id, sink] : sinks().game) sink(text);
}

void Log::Diag(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    for (auto& [id, sink] : sinks().diag) sink(text);
}

int Log::AddSink(Sink sink) {
    auto& s = sinks();
    s.game[s.next] = std::move(sink);
    return s.next++;
}

int Log::AddDiagSink(Sink sink) {
    auto& s = sinks();
    s.diag[s.next] = std::move(sink);
    return s.next++;
}

void Log::RemoveSink(int id) {
    sinks().game.erase(id);
    sinks().diag.erase(id);
}

void Log::SetEchoToStdout(bool on) { sinks().echo = on; }
bool Log::EchoToStdout() { return sinks().echo; }

LogCapture::LogCapture(bool quiet) {
    previousEcho_ = Log::EchoToStdout();
    if (quiet) Log::SetEchoToStdout(false);
    sink_ = Log::AddSink([this](std::string_view t) { lines_.emplace_back(t); });
    diagSink_ = Log::AddDiagSink([this](std::string_view t) { diags_.emplace_back(t); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    Log::RemoveSink(diagSink_);
    Log::SetEchoToStdout(previousEcho_);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace ws
