/*
 * Stores a level's best run as a small text file and returns it only when it is whole and matches
 * the level and content asked for. `Serialise` and `Parse` mirror each other: a header, a line of
 * level, time and content tag, the events, and an end line with a count and checksum. `Save` goes
 * through a temporary file and a rename. `Load` removes a run that belongs to other content and
 * sets a damaged one aside.
 */
#include "flow/BestRun.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace ws {

namespace fs = std::filesystem;

namespace {
// `Parse` demands this exact line, so changing it makes existing files count as damaged.
constexpr std::string_view kHeader = "# worksite best run 1";
constexpr std::string_view kEnd = "# end ";
constexpr size_t kMaxBytes = 1 << 20;  // a run is a few KB; anything far past it is not one

// Each byte is mixed in by XOR and multiplication, wrapping modulo 2^32. Reading bytes as unsigned
// keeps the result the same where plain char is signed.
std::uint32_t Checksum(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

size_t CountLines(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// `missing` lets `Load` tell an absent file, which is normal, from one that is there but cannot be
// used. A failed existence check also counts as missing.
bool ReadSmallFile(const fs::path& file, std::string& out, bool& missing) {
    std::error_code ec;
    missing = !fs::exists(file, ec);
    if (missing) return false;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxBytes) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

fs::path BestRun::FileFor(const fs::path& dataDir, int level) { return dataDir / fmt::format("bestrun-{}.txt", level); }

std::string BestRun::ContentTag(const fs::path& contentRoot, int level) {
    // Level 7 looks for a folder starting with "07-", level 12 for "12-". The first match is taken
    // and directory order is unspecified, so the prefix has to be unique.
    const std::string prefix = fmt::format("{:02}-", level);
    std::error_code ec;
    fs::directory_iterator it(contentRoot / "levels", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->path().filename().string().starts_with(prefix)) continue;
        std::uint64_t h = 14695981039346656037ull;
        for (const char* name : {"level.json", "prefab.json"}) {
            std::string text;
            bool missing = false;
            // The result is ignored on purpose of the hash: an unreadable file counts as empty
            // text, and its name still goes in.
            ReadSmallFile(it->path() / name, text, missing);
            for (unsigned char c : std::string(name) + "\n" + text) h = (h ^ c) * 1099511628211ull;
        }
        return fmt::format("{:016x}", h);
    }
    // No folder for the level gives an empty tag, which `Load` never accepts as a match.
    return {};
}

std::string BestRun::Serialise() const {
    std::string body = std::string(kHeader) + "\n";
    // An empty tag is written as "-" because the `%64s` in `Parse` needs a word to read.
    body += fmt::format("# level {} ms {} content {}\n", level, milliseconds, tag.empty() ? "-" : tag);
    body += events;
    if (!events.empty() && events.back() != '\n') body += '\n';
    // The count leaves out the two leading lines: with three event lines the body has 5 newlines
    // and 3 is written. The checksum covers the whole body, its last newline included.
    return body + fmt::format("{}{} {:08x}\n", kEnd, CountLines(body) - 2, Checksum(body));
}

// On failure `problem` gets the reason, and `out` may already be partly filled.
bool BestRun::Parse(const std::string& text, BestRun& out, std::string& problem) {
    if (!text.starts_with(std::string(kHeader) + "\n")) return problem = "line 1 is not the best-run header", false;
    // Searches from the back, so an event line that looks like an end line is not taken for the
    // real one.
    const size_t endAt = text.rfind(std::string("\n") + std::string(kEnd));
    if (endAt == std::string::npos || text.back() != '\n' || text.find('\n', endAt + 1) != text.size() - 1)
        return problem = "the end line is missing (the file was cut short)", false;
    const std::string body = text.substr(0, endAt + 1);
    size_t count = 0;
    unsigned sum = 0;
    char tail = 0;
    const std::string end = text.substr(endAt + 1 + kEnd.size());
    // The third conversion must be the newline right after the checksum, so extra characters there
    // are refused.
    if (std::sscanf(end.c_str(), "%zu %8x%c", &count, &sum, &tail) != 3 || tail != '\n')
        return problem = "the end line is damaged", false;
    if (count + 2 != CountLines(body) || sum != Checksum(body))
        return problem = "it does not match its end line (cut short or changed)", false;
    const size_t second = kHeader.size() + 1;
    const size_t eol = body.find('\n', second);
    char tagBuf[65] = {};
    if (std::sscanf(body.substr(second, eol - second).c_str(), "# level %d ms %d content %64s", &out.level,
                    &out.milliseconds, tagBuf) != 3)
        return problem = "line 2 does not name the level, time and content", false;
    out.tag = std::string(tagBuf) == "-" ? "" : tagBuf;
    out.events = body.substr(eol + 1);
    return true;
}

bool BestRun::Save(const fs::path& file, Log& log) const {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const std::string data = Serialise();
    // Placed beside the target, so the rename stays within one file system and replaces the old
    // run in a single step.
    std::string tmpName = file.string() + ".tmp.XXXXXX";
    int fd = ::mkostemp(tmpName.data(), O_CLOEXEC);
    if (fd < 0) {
        log.Diagf("best run: cannot write in {}: {}", file.parent_path().string(), std::strerror(errno));
        return false;
    }
    // mkostemp creates the file readable by its owner only; this lets others read it too.
    bool ok = ::fchmod(fd, 0644) == 0;
    for (size_t done = 0; ok && done < data.size();) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        // An interrupted write is tried again, and a short one continues from `done`.
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // Kept because `close` may overwrite errno before the message is made.
    const int saved = errno;
    ::close(fd);
    if (!ok || ::rename(tmpName.c_str(), file.c_str()) != 0) {
        log.Diagf("best run: cannot write {}: {}", file.string(), std::strerror(ok ? errno : saved));
        fs::remove(tmpName, ec);
        return false;
    }
    // Syncing the directory makes the rename itself durable. A failure here is ignored, as the new
    // file is already in place.
    int dfd = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<BestRun> BestRun::Load(const fs::path& file, int level, const std::string& tag, Log& log) {
    std::string text, problem;
    bool missing = false;
    BestRun run;
    if (ReadSmallFile(file, text, missing) && Parse(text, run, problem)) {
        std::error_code ec;
        // Two empty tags would compare equal, so an empty one is ruled out separately.
        if (run.level == level && run.tag == tag && !tag.empty()) return run;
        fs::remove(file, ec);  // recorded against other content: it would no longer play the same
        return std::nullopt;
    }
    if (missing) return std::nullopt;
    // `Parse` gives a reason for each refusal, so an empty one means the file was never read.
    if (problem.empty()) problem = "it is not a readable file of at most 1 MB";
    fs::path aside = file;
    aside += ".corrupt";
    std::error_code ec;
    // On POSIX this replaces a damaged file kept earlier, so at most one is held per level.
    fs::rename(file, aside, ec);
    log.Diagf("warning: best run {} is damaged ({}); {}", file.string(), problem,
              ec ? "could not keep it aside: " + ec.message() : "it was kept as " + aside.string());
    return std::nullopt;
}

}  // namespace ws
