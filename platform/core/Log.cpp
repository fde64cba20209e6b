/*
 * Writes each line of text to a standard stream, then passes it to the sinks attached to that
 * channel, game or diagnostic. A capture is a pair of such sinks that store copies of the lines
 * until its destructor detaches them, so the log must outlive it.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/World.h"

namespace ws {
namespace {
void Write(std::FILE* to, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), to);
    std::fputc('\n', to);
}
}  // namespace

void Log::Line(std::string_view text) {
    if (echo_) {
        Write(stdout, text);
        // Buffered stdout would otherwise show up later than the diagnostics on unbuffered stderr.
        std::fflush(stdout);
    }
    for (auto& [id, sink] : game_) sink(text);
}

void Log::Out(std::string_view text) {
    Write(stdout, text);
    std::fflush(stdout);
    for (auto& [id, sink] : game_) sink(text);
}

void Log::Diag(std::string_view text) {
    Write(stderr, text);
    for (auto& [id, sink] : diag_) sink(text);
}

void Log::ProcessDiag(std::string_view text) { Write(stderr, text); }

void Log::DiagIn(World* world, std::string_view text) {
    if (world) world->services().log().Diag(text);
    else ProcessDiag(text);
}

int Log::AddSink(Sink sink) {
    // Both channels draw ids from one counter, so an id is in one map at most and RemoveSink can
    // erase from both.
    game_[next_] = std::move(sink);
    return next_++;
}

int Log::AddDiagSink(Sink sink) {
    diag_[next_] = std::move(sink);
    return next_++;
}

void Log::RemoveSink(int id) {
    game_.erase(id);
    diag_.erase(id);
}

LogCapture::LogCapture(Log& log, bool quiet) : log_(log) {
    // Read before quieting, as the destructor puts this value back; nested captures must end in
    // reverse order.
    previousEcho_ = log_.echoToStdout();
    if (quiet) log_.SetEchoToStdout(false);
    sink_ = log_.AddSink([this](std::string_view t) { lines_.emplace_back(t); });
    diagSink_ = log_.AddDiagSink([this](std::string_view t) { diags_.emplace_back(t); });
}

LogCapture::LogCapture(World& world, bool quiet) : LogCapture(world.services().log(), quiet) {}

LogCapture::~LogCapture() {
    log_.RemoveSink(sink_);
    log_.RemoveSink(diagSink_);
    log_.SetEchoToStdout(previousEcho_);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: text found twice in one line adds 1.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace ws
