#include "platform/core/SettingsStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ws {

namespace fs = std::filesystem;

namespace {
// Version 1 files have no end line; version 2 files end with "# end COUNT CHECKSUM".
constexpr std::string_view kHeaderV1 = "# worksite settings 1";
constexpr std::string_view kHeader = "# worksite settings 2";
constexpr std::string_view kEnd = "# end ";

bool ValidKey(std::string_view k) {
    if (k.empty() || k.size() > 200) return false;
    for (char c : k)
        if (c <= ' ' || c == '=' || c == '#' || static_cast<unsigned char>(c) >= 127) return false;
    return true;
}

// FNV-1a, 32 bits: enough to tell a whole file from a damaged one (this is no defence against tampering).
std::uint32_t Checksum(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

std::string Serialise(const std::map<std::string, int, std::less<>>& values) {
    std::string body = std::string(kHeader) + "\n";
    for (auto& [k, v] : values) body += k + "=" + std::to_string(v) + "\n";
    return body + fmt::format("{}{} {:08x}\n", kEnd, values.size(), Checksum(body));
}

// Reads a store's text; false with the problem ("line 3 is not key=integer", "the end line is missing").
bool Parse(std::string_view text, std::map<std::string, int, std::less<>>& out, std::string& problem) {
    out.clear();
    if (text.empty()) return problem = "it is empty", false;
    size_t eol = text.find('\n');
    std::string_view first = text.substr(0, eol);
    const bool v2 = first == kHeader;
    if (!v2 && first != kHeaderV1) return problem = "line 1 is not the settings header", false;
    std::string_view rest = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    int lineNo = 1;
    size_t keys = 0;
    while (!rest.empty()) {
        ++lineNo;
        eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        const size_t lineStart = static_cast<size_t>(rest.data() - text.data());
        rest = eol == std::string_view::npos ? std::string_view{} : rest.substr(eol + 1);
        if (v2 && line.starts_with(kEnd)) {
            size_t count = 0;
            unsigned sum = 0;
            char tail = 0;
            const std::string end(line.substr(kEnd.size()));
            if (eol == std::string_view::npos || !rest.empty() || std::sscanf(end.c_str(), "%zu %8x%c", &count, &sum, &tail) != 2)
                return problem = "the end line is damaged or not last", false;
            if (count != keys || sum != Checksum(text.substr(0, lineStart)))
                return problem = "it does not match its end line (cut short or changed)", false;
            return true;
        }
        if (line.empty()) continue;
        size_t eq = line.find('=');
        int value = 0;
        std::from_chars_result r{line.data(), std::errc::invalid_argument};
        if (eq != std::string_view::npos) r = std::from_chars(line.data() + eq + 1, line.data() + line.size(), value);
        if (eq == std::string_view::npos || !ValidKey(line.substr(0, eq)) || r.ec != std::errc() ||
            r.ptr != line.data() + line.size())
            return problem = "line " + std::to_string(lineNo) + " is not key=integer", false;
        out[std::string(line.substr(0, eq))] = value;
        ++keys;
    }
    if (v2) return problem = "the end line is missing (the file was cut short)", false;
    return true;
}

// The largest store a player's progress makes is a few KB; anything far past it is not a store.
constexpr size_t kMaxStoreBytes = 1 << 20;

enum class ReadResult { Ok, Missing, Unreadable, NotAStore };

// The whole of a regular file of at most kMaxStoreBytes. Unreadable (errno set) when it cannot be
// opened or read; NotAStore (with `why`) for a FIFO, device, socket or a file too large, which never
// blocks the start or fills the memory: a FIFO is opened without waiting for a writer.
ReadResult ReadWhole(const fs::path& file, std::string& out, std::string* why = nullptr) {
    out.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        int saved = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        errno = saved;
        return ReadResult::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        if (why) *why = "it is not a regular file";
        return ReadResult::NotAStore;
    }
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            errno = saved;
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > kMaxStoreBytes) {
            ::close(fd);
            out.clear();
            if (why) *why = fmt::format("it is larger than {} KB", kMaxStoreBytes / 1024);
            return ReadResult::NotAStore;
        }
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

fs::path With(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

// A free name beside `file` for keeping a bad copy: file.corrupt, file.corrupt.1, ... A name counts as
// taken whatever stands there, a broken or looping symbolic link included (never followed, never
// replaced); empty when no name is free.
fs::path AsideName(const fs::path& file) {
    auto taken = [](const fs::path& p) {
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
    };
    fs::path p = With(file, ".corrupt");
    for (int i = 1; taken(p); ++i) {
        if (i > 1000) return {};
        p = With(file, ".corrupt." + std::to_string(i));
    }
    return p;
}

void SyncDirectory(const fs::path& file) {
    int dfd = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
}  // namespace

bool SettingsStore::IsValidKey(std::string_view key) { return ValidKey(key); }

bool SettingsStore::ParseText(std::string_view text, std::map<std::string, int, std::less<>>& out, std::string& problem) {
    return Parse(text, out, problem);
}

SettingsStore::SettingsStore(fs::path file, Log& log) : log_(log), file_(std::move(file)) {
    TakeLock();
    Load();
}

SettingsStore::SettingsStore(fs::path file) : ownLog_(std::make_unique<Log>()), log_(*ownLog_), file_(std::move(file)) {
    TakeLock();
    Load();
}

SettingsStore::~SettingsStore() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

fs::path SettingsStore::UserDataDirectory() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "worksite";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "worksite";
    return fs::current_path() / ".worksite";
}

// A record lock (fcntl) on FILE.lock: it belongs to the process, so stores of one game share it and a
// second process is kept out; the system drops it when the process ends, however it ends.
bool SettingsStore::TakeLock() {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    const fs::path lockFile = With(file_, ".lock");
    lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (lockFd_ < 0) {
        // Without the lock nothing tells this instance from another: it reads only, as a second one does.
        readOnly_ = "the lock file " + lockFile.string() + " cannot be opened (" + std::strerror(errno) +
                    "); this instance does not save progress";
        log_.Diagf("settings: {}", readOnly_);
        return false;
    }
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLockWait);
    while (::fcntl(lockFd_, F_SETLK, &fl) != 0) {
        if ((errno != EACCES && errno != EAGAIN) || std::chrono::steady_clock::now() >= until) {
            ::close(lockFd_);
            lockFd_ = -1;
            readOnly_ = "another instance of the game is using " + file_.parent_path().string() +
                        "; this one does not save progress";
            log_.Diagf("settings: {}", readOnly_);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Temporaries left by a writer that died before its rename.
    const std::string tmpPrefix = file_.filename().string() + ".tmp.";
    fs::directory_iterator it(file_.parent_path().empty() ? fs::path(".") : file_.parent_path(), ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(tmpPrefix)) fs::remove(it->path(), ec);
    return true;
}

void SettingsStore::Reload() { Load(); }

void SettingsStore::Load() {
    values_.clear();
    std::string text, problem;
    switch (ReadWhole(file_, text, &problem)) {
        case ReadResult::Missing: return;  // nothing stored yet
        case ReadResult::Unreadable:
            // Not damage: the file is there and may be fine; leave it alone and never save over it.
            readOnly_ = "settings file " + file_.string() + " cannot be read (" + std::strerror(errno) +
                        "); it was left as it is and progress is not saved over it";
            log_.Diagf("warning: {}", readOnly_);
            return;
        case ReadResult::NotAStore: break;
        case ReadResult::Ok: {
            std::map<std::string, int, std::less<>> read;
            if (Parse(text, read, problem)) {
                values_ = std::move(read);
                return;
            }
            break;
        }
    }
    std::string kept;
    if (lockFd_ >= 0) {
        std::error_code ec;
        fs::path aside = AsideName(file_);
        if (aside.empty()) ec = std::make_error_code(std::errc::file_exists);
        else fs::rename(file_, aside, ec);
        kept = ec ? "could not keep it aside: " + ec.message() : "the damaged file was kept as " + aside.string();
    } else {
        kept = "it was left in place, as this instance saves nothing";
    }
    std::string backup, ignored;
    std::string used = "using defaults";
    std::map<std::string, int, std::less<>> read;
    if (ReadWhole(With(file_, ".bak"), backup) == ReadResult::Ok && Parse(backup, read, ignored)) {
        values_ = std::move(read);
        used = "using the last good copy " + With(file_, ".bak").string();
    }
    log_.Diagf("warning: settings file {} is damaged ({}); {}; {}", file_.string(), problem, used, kept);
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    if (!ValidKey(key)) {
        log_.Diagf("settings: refused key \"{}\" (keys are printable, without spaces, '=' or '#')", key);
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), value);
    else it->second = value;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void SettingsStore::DeleteAll() { values_.clear(); }

bool SettingsStore::Refuse(std::string why) {
    const bool fresh = why != saveError_;  // said once per reason, not once per setter
    saveError_ = std::move(why);
    ++failedSaves_;
    if (fresh) {
        // Why a read-only store saves nothing was said when it opened: the player is told, the log not again.
        if (saveError_ != readOnly_) log_.Diagf("settings: {}", saveError_);
        if (onSaveFailed) onSaveFailed(saveError_);
    }
    return false;
}

bool SettingsStore::Flush() {
    if (!readOnly_.empty()) return Refuse(readOnly_);
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    const std::string data = Serialise(values_);

    // A temporary of this write's own: two writers never meet on one name.
    std::string tmpName = With(file_, ".tmp.XXXXXX").string();
    int fd = ::mkostemp(tmpName.data(), O_CLOEXEC);
    if (fd < 0) return Refuse("cannot write in " + file_.parent_path().string() + ": " + std::strerror(errno));
    const fs::path tmp = tmpName;
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    int saved = errno;
    ::close(fd);
    if (!ok) {
        fs::remove(tmp, ec);
        return Refuse("cannot write " + file_.string() + ": " + std::strerror(saved));
    }
    if (beforeRename) {
        try {
            beforeRename();
        } catch (...) {
            fs::remove(tmp, ec);
            throw;
        }
    }
    // The copy being replaced stays as FILE.bak (linked, so the live file is never missing), the last
    // good copy a damaged file is recovered from.
    std::string old, why;
    std::map<std::string, int, std::less<>> oldValues;
    if (ReadWhole(file_, old) == ReadResult::Ok && Parse(old, oldValues, why)) {
        const fs::path bakTmp = With(tmp, ".bak");
        if (::link(file_.c_str(), bakTmp.c_str()) == 0 && ::rename(bakTmp.c_str(), With(file_, ".bak").c_str()) != 0)
            fs::remove(bakTmp, ec);
    }
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        saved = errno;
        fs::remove(tmp, ec);
        return Refuse("cannot replace " + file_.string() + ": " + std::strerror(saved));
    }
    SyncDirectory(file_);  // makes the rename itself durable
#ifdef __EMSCRIPTEN__
    // In a browser the data folder is memory that the page copies to the browser's storage: the
    // finished file goes over in one storage transaction, so a reload meanwhile keeps the copy before.
    EM_ASM({ if (Module.onDataWritten) Module.onDataWritten(); });
#endif
    saveError_.clear();
    return true;
}

}  // namespace ws
