#include "platform/core/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/core/Log.h"

namespace ws {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kHeader = "# worksite settings 1";

bool ValidKey(std::string_view k) {
    if (k.empty() || k.size() > 200) return false;
    for (char c : k)
        if (c <= ' ' || c == '=' || c == '#' || static_cast<unsigned char>(c) >= 127) return false;
    return true;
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

// A free name beside `file` for keeping a bad copy: file.corrupt, file.corrupt.1, ...
fs::path AsideName(const fs::path& file) {
    fs::path p = file;
    p += ".corrupt";
    for (int i = 1; fs::exists(p); ++i) {
        p = file;
        p += ".corrupt." + std::to_string(i);
    }
    return p;
}
}  // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) { Load(); }

fs::path SettingsStore::UserDataDirectory() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "worksite";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "worksite";
    return fs::current_path() / ".worksite";
}

void SettingsStore::Reload() { Load(); }

void SettingsStore::Load() {
    values_.clear();
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::map<std::string, int, std::less<>> read;
    std::string problem;
    if (!in) {
        problem = "cannot be opened";
    } else {
        std::string line;
        int lineNo = 0;
        bool sawHeader = false;
        while (problem.empty() && std::getline(in, line)) {
            ++lineNo;
            if (lineNo == 1) {
                sawHeader = line == kHeader;
                if (!sawHeader) problem = "line 1 is not the settings header";
                continue;
            }
            if (line.empty()) continue;
            size_t eq = line.find('=');
            std::string_view key = std::string_view(line).substr(0, eq == std::string::npos ? 0 : eq);
            int value = 0;
            const char* first = line.data() + eq + 1;
            const char* last = line.data() + line.size();
            auto [ptr, err] = eq == std::string::npos ? std::from_chars_result{first, std::errc::invalid_argument}
                                                      : std::from_chars(first, last, value);
            if (!ValidKey(key) || err != std::errc() || ptr != last)
                problem = "line " + std::to_string(lineNo) + " is not key=integer";
            else
                read[std::string(key)] = value;
        }
        if (problem.empty() && !sawHeader) problem = "it is empty";
    }
    if (problem.empty()) {
        values_ = std::move(read);
        return;
    }
    in.close();
    fs::path aside = AsideName(file_);
    fs::rename(file_, aside, ec);
    Log::Diagf("warning: settings file {} is unreadable ({}); using defaults; the bad file was kept as {}",
               file_.string(), problem, ec ? std::string("(could not move it: ") + ec.message() + ")" : aside.string());
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    if (!ValidKey(key)) {
        Log::Diagf("settings: refused key \"{}\" (keys are printable, without spaces, '=' or '#')", key);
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

bool SettingsStore::Flush() {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    std::ostringstream out;
    out << kHeader << '\n';
    for (auto& [k, v] : values_) out << k << '=' << v << '\n';
    std::string data = out.str();

    fs::path tmp = file_;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Diagf("settings: cannot write {}: {}", tmp.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    int saved = errno;
    ::close(fd);
    if (!ok) {
        Log::Diagf("settings: cannot write {}: {}", tmp.string(), std::strerror(saved));
        fs::remove(tmp, ec);
        return false;
    }
    if (beforeRename) beforeRename();
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        Log::Diagf("settings: cannot replace {}: {}", file_.string(), std::strerror(errno));
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace ws
