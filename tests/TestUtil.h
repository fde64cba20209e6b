#pragma once
// Small helpers shared by tests: a temporary directory and a headless world stepped at 1/60 s.
#include <filesystem>
#include <random>
#include <string>

namespace wstest {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("worksite-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& s) const { return path_ / s; }

private:
    std::filesystem::path path_;
};

constexpr float kFrame = 1.0f / 60.0f;

// `text` with the number `n` after it ("P0", "s12"), by appending. Written this way because gcc 12 at
// -O3 (a Release build) warns falsely, -Wrestrict, on `"P" + std::to_string(n)`: it inlines the insert
// of a short literal in front of a small string and then cannot prove the copies apart.
inline std::string Numbered(std::string text, long long n) {
    text += std::to_string(n);
    return text;
}

// The folder for pictures a test leaves for a person to look at (build/tests): in the build folder
// whatever the working directory, so no test run writes into the source tree.
inline std::filesystem::path OutputDir() { return WORKSITE_TEST_OUTPUT; }

}  // namespace wstest
