#pragma once
// Integers by string key, kept in one file in the data directory. Every flush writes the whole file to
// a temporary beside it, syncs it and renames it over the old one, so a crash at any moment leaves
// either the old or the new file whole. A file that cannot be read gives the defaults, a warning on
// stderr naming it, and is moved aside (never overwritten) so nothing stored is lost.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace ws {

class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path file);

    // The user's data directory: $XDG_DATA_HOME/worksite, else ~/.local/share/worksite. A world's
    // store lives there unless it is told otherwise (Services::SetDataDirectory, from --data-dir).
    static std::filesystem::path UserDataDirectory();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes to permanent storage; false (with a diagnostic) if it could not.
    bool Flush();
    // Reads the file again, dropping unflushed changes.
    void Reload();

    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, int, std::less<>>& values() const { return values_; }

    // Test hook: called after the temporary file is written and synced, before the rename.
    std::function<void()> beforeRename;

private:
    void Load();
    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace ws
