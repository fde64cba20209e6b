#pragma once
// Integers by string key, kept in one file in the data directory (the player's progress).
//
// Writing: every flush writes the whole file to a temporary of its own beside it (a unique name, so two
// writers never share one), syncs it and renames it over the old one, so a crash at any moment leaves
// either the old or the new file whole. The file ends with a line giving the key count and a checksum,
// so a file cut short at any byte is seen as damaged; the copy it replaces is kept as FILE.bak.
//
// Two instances of the game on one data directory: the first holds an advisory lock on FILE.lock for
// as long as its store lives; a second waits briefly for it, then reads the progress only, saves
// nothing and says so. Only the lock holder ever moves a file aside.
//
// A store whose lock file cannot be opened (a folder that cannot be written, a lock left by another
// user) cannot tell itself from a second instance, and reads only in the same way.
//
// Reading: a damaged file gives a warning on stderr naming it, is kept as FILE.corrupt (never
// overwritten) and the last good copy (FILE.bak) is used if there is one, else the defaults. Only a
// regular file of at most 1 MB is read: a FIFO, a device or anything larger counts as damaged. A file
// that cannot be read for lack of permission is not damaged: it is left alone, nothing is saved over
// it, and the reason is given. Files written before the end line existed still load.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace ws {

class SettingsStore {
public:
    // Reports (a damaged file, a refused key, a failed save) go to `log`: a world's store uses the
    // world's. A store opened on its own (tools, tests reading what a run stored) has a log of its own.
    SettingsStore(std::filesystem::path file, Log& log);
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The user's data directory: $XDG_DATA_HOME/worksite, else ~/.local/share/worksite. A world's
    // store lives there unless it is told otherwise (Services::SetDataDirectory, from --data-dir).
    static std::filesystem::path UserDataDirectory();

    // Keys are 1 to 200 printable characters without spaces, '=' or '#'.
    static bool IsValidKey(std::string_view key);

    // Reads a store's text into `out`; false with the problem ("line 3 is not key=integer").
    static bool ParseText(std::string_view text, std::map<std::string, int, std::less<>>& out, std::string& problem);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes to permanent storage; false (with a diagnostic, and saveError()) if it could not.
    bool Flush();
    // Reads the file again, dropping unflushed changes.
    void Reload();

    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, int, std::less<>>& values() const { return values_; }

    // Why this store saves nothing (another instance holds the lock, or the file cannot be read);
    // empty when it saves normally.
    const std::string& readOnlyReason() const { return readOnly_; }
    // Why the last flush failed (empty after a good one), and how many flushes have failed so far
    // (for showing a failure to the player once).
    const std::string& saveError() const { return saveError_; }
    int failedSaves() const { return failedSaves_; }

    // How long a second instance waits for the lock before it reads only (seconds).
    static constexpr double kLockWait = 1.0;

    // Called when a flush fails for a reason other than the last failure's.
    std::function<void(const std::string& why)> onSaveFailed;

    // Test hook: called after the temporary file is written and synced, before the rename.
    std::function<void()> beforeRename;

private:
    void Load();
    bool TakeLock();
    bool Refuse(std::string why);
    std::unique_ptr<Log> ownLog_;
    Log& log_;
    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    int lockFd_ = -1;
    std::string readOnly_;
    std::string saveError_;
    int failedSaves_ = 0;
};

}  // namespace ws
