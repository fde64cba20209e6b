// The settings store under the faults a player's machine has: a second instance of the game, a file
// cut short, a file that cannot be read, a disk that refuses the save, and a process killed mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <random>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/World.h"
#include "tests/TestUtil.h"

using namespace ws;

namespace {

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool HasCorrupt(const std::filesystem::path& dir) {
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt") != std::string::npos) return true;
    return false;
}

TEST(StoreDamage, AFileCutShortAnywhereIsDamagedAndTheLastGoodCopyIsUsed) {
    wstest::TempDir dir;
    const auto file = dir / "settings.txt";
    {
        SettingsStore s(file);
        s.SetInt("levelUnlock", 1);
        ASSERT_TRUE(s.Flush());
        s.SetInt("levelUnlock", 14);
        s.SetInt("score", 250);
        ASSERT_TRUE(s.Flush());
    }
    const std::string whole = Slurp(file);
    // Every cut, including the ones at a line or number boundary ("levelUnlock=1" where 14 was written).
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, cut); }
        Log out;
        LogCapture cap{out};
        SettingsStore s(file, out);
        EXPECT_EQ(s.GetInt("levelUnlock", 0), 1) << "cut at " << cut;  // from settings.txt.bak
        EXPECT_FALSE(s.HasKey("score")) << "cut at " << cut;
        ASSERT_EQ(cap.diagnostics().size(), 1u) << "cut at " << cut;
        EXPECT_NE(cap.diagnostics()[0].find("last good copy"), std::string::npos) << cap.diagnostics()[0];
        EXPECT_FALSE(std::filesystem::exists(file)) << "cut at " << cut;  // kept aside, not read again
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().find(".corrupt") != std::string::npos) std::filesystem::remove(e.path());
    }
}

TEST(StoreDamage, AStoreWrittenBeforeTheEndLineStillLoads) {
    wstest::TempDir dir;
    { std::ofstream(dir / "settings.txt") << "# worksite settings 1\nlevel=4\nlevelUnlock=6\n"; }
    Log out;
    LogCapture cap{out};
    SettingsStore s(dir / "settings.txt", out);
    EXPECT_EQ(s.GetInt("level"), 4);
    EXPECT_EQ(s.GetInt("levelUnlock"), 6);
    EXPECT_TRUE(cap.diagnostics().empty());
}

TEST(StoreDamage, AFileThatCannotBeReadIsLeftAloneAndNotSavedOver) {
    wstest::TempDir dir;
    // A directory where the file should be reads as an error even for root, who passes every
    // permission check; a mode of 000 is tried too when the tests do not run as root.
    std::filesystem::create_directory(dir / "settings.txt");
    {
        Log out;
        LogCapture cap{out};
        SettingsStore s(dir / "settings.txt", out);
        ASSERT_EQ(cap.diagnostics().size(), 1u);
        EXPECT_NE(cap.diagnostics()[0].find("cannot be read"), std::string::npos) << cap.diagnostics()[0];
        s.SetInt("level", 2);
        EXPECT_FALSE(s.Flush());
        EXPECT_TRUE(std::filesystem::is_directory(dir / "settings.txt"));
        EXPECT_FALSE(HasCorrupt(dir.path()));
    }
    if (::geteuid() == 0) return;
    wstest::TempDir locked;
    const auto file = locked / "settings.txt";
    { std::ofstream(file) << "# worksite settings 1\nlevel=9\n"; }
    std::filesystem::permissions(file, std::filesystem::perms::none);
    SettingsStore s(file);
    s.SetInt("level", 1);
    EXPECT_FALSE(s.Flush());
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(Slurp(file), "# worksite settings 1\nlevel=9\n");
    EXPECT_FALSE(HasCorrupt(locked.path()));
}

// What stands where the file should be, beside a good last copy: each is damaged, kept aside and the
// last copy is used; none blocks the start, fills the memory or throws.
TEST(StoreDamage, WhatIsNotAStoreFileIsDamagedAndRecoveredFrom) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "not a regular file"},
        {"2 MB of digits", [](const std::filesystem::path& f) {
             std::ofstream(f) << "# worksite settings 1\n" << std::string(2 << 20, '7');
         }, "larger than 1024 KB"},
    };
    for (const Case& c : cases) {
        wstest::TempDir dir;
        const auto file = dir / "settings.txt";
        { std::ofstream(dir / "settings.txt.bak") << "# worksite settings 1\nlevelUnlock=3\n"; }
        c.make(file);
        Log out;
        LogCapture cap{out};
        SettingsStore s(file, out);
        EXPECT_EQ(s.GetInt("levelUnlock"), 3) << c.what;
        ASSERT_EQ(cap.diagnostics().size(), 1u) << c.what;
        EXPECT_NE(cap.diagnostics()[0].find(c.problem), std::string::npos) << c.what << ": " << cap.diagnostics()[0];
        EXPECT_TRUE(HasCorrupt(dir.path())) << c.what;
        s.SetInt("score", 9);
        EXPECT_TRUE(s.Flush()) << c.what;
        EXPECT_EQ(SettingsStore(file).GetInt("score"), 9) << c.what;
    }
}

// A damaged file when FILE.corrupt is a symbolic link looping on itself: the link is a name already
// taken (it is neither followed nor replaced) and the damaged file goes beside it.
TEST(StoreDamage, ALoopingLinkWhereTheCopyGoesIsSteppedAround) {
    wstest::TempDir dir;
    const auto file = dir / "settings.txt";
    std::filesystem::create_symlink("settings.txt.corrupt", dir / "settings.txt.corrupt");
    { std::ofstream(file) << "# worksite settings 2\nlevel=4\n"; }  // no end line
    Log out;
    LogCapture cap{out};
    SettingsStore s(file, out);
    ASSERT_EQ(cap.diagnostics().size(), 1u);
    EXPECT_NE(cap.diagnostics()[0].find("kept as " + (dir / "settings.txt.corrupt.1").string()), std::string::npos)
        << cap.diagnostics()[0];
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "settings.txt.corrupt"));
    EXPECT_EQ(Slurp(dir / "settings.txt.corrupt.1"), "# worksite settings 2\nlevel=4\n");
}

// A lock file that cannot be opened (here a directory, which even root cannot open for writing; in
// the field a lock left by a run as another user): the store reads only and says so, and neither
// instance overwrites what the other stored, nor a damaged file.
TEST(StoreInstances, AStoreThatCannotLockReadsOnly) {
    wstest::TempDir dir;
    const auto file = dir / "settings.txt";
    {
        SettingsStore s(file);
        s.SetInt("bestTime3", 900);
        ASSERT_TRUE(s.Flush());
    }
    const std::string stored = Slurp(file);
    std::filesystem::remove(dir / "settings.txt.lock");
    std::filesystem::create_directory(dir / "settings.txt.lock");
    {
        Log out;
        LogCapture cap{out};
        SettingsStore first(file, out);
        SettingsStore second(file, out);
        EXPECT_EQ(first.GetInt("bestTime3"), 900);
        EXPECT_NE(first.readOnlyReason().find("lock file"), std::string::npos) << first.readOnlyReason();
        second.SetInt("bestTime3", 1234);
        EXPECT_FALSE(second.Flush());
        first.SetInt("level", 2);
        EXPECT_FALSE(first.Flush());
        ASSERT_EQ(cap.diagnostics().size(), 2u) << "each store says why once, when it opens, not again on a save";
        EXPECT_NE(cap.diagnostics()[0].find("this instance does not save progress"), std::string::npos) << cap.diagnostics()[0];
    }
    EXPECT_EQ(Slurp(file), stored);

    { std::ofstream(file, std::ios::trunc) << "# worksite settings 2\nbestTime3=1"; }  // cut short
    Log out;
    LogCapture cap{out};
    SettingsStore s(file, out);
    s.SetInt("level", 2);
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(Slurp(file), "# worksite settings 2\nbestTime3=1");
    EXPECT_FALSE(HasCorrupt(dir.path()));
    bool said = false;
    for (const auto& d : cap.diagnostics()) said = said || d.find("left in place, as this instance saves nothing") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST(StoreSave, AFailedSaveIsShownToThePlayerOnce) {
    wstest::TempDir dir;
    { std::ofstream(dir / "file") << "x"; }
    World world;
    world.services().SetDataDirectory(dir / "file" / "sub");  // a directory that cannot be made
    LogCapture cap{world};
    SettingsStore& s = world.services().settings();
    s.SetInt("level", 2);
    EXPECT_FALSE(s.Flush());
    EXPECT_FALSE(s.Flush());
    ASSERT_EQ(world.services().notices().size(), 1u);
    EXPECT_EQ(world.services().notices()[0].text.rfind("Progress could not be saved: ", 0), 0u)
        << world.services().notices()[0].text;
}

// Runs `child` in a forked process; the parent gets its pid.
template <class F>
pid_t Fork(F child) {
    pid_t pid = ::fork();
    if (pid == 0) {
        child();
        ::_exit(0);
    }
    return pid;
}

TEST(StoreInstances, ASecondInstanceWaitsThenReadsOnlyAndSaysSo) {
    wstest::TempDir dir;
    const auto file = dir / "settings.txt";
    {
        SettingsStore s(file);
        s.SetInt("level", 5);
        ASSERT_TRUE(s.Flush());
    }
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t first = Fork([&] {
        SettingsStore s(file);
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);  // holds the store until the parent is done
    });
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    {
        Log out;
        LogCapture cap{out};
        SettingsStore second(file, out);
        EXPECT_EQ(second.GetInt("level"), 5);  // it reads the progress
        EXPECT_NE(second.readOnlyReason().find("another instance"), std::string::npos);
        ASSERT_FALSE(cap.diagnostics().empty());
        EXPECT_NE(cap.diagnostics()[0].find("another instance of the game is using"), std::string::npos);
        second.SetInt("level", 1);
        EXPECT_FALSE(second.Flush());
    }
    (void)!::write(done[1], &c, 1);
    int st = 0;
    ::waitpid(first, &st, 0);
    EXPECT_EQ(SettingsStore(file).GetInt("level"), 5);
}

TEST(StoreCrash, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewValue) {
    wstest::TempDir dir;
    const auto file = dir / "settings.txt";
    std::mt19937 rng(7);
    int last = 0;  // the highest value a writer may have stored so far
    for (int round = 0; round < 300; ++round) {
        const int from = last;
        pid_t writer = Fork([&] {
            SettingsStore s(file);
            // Two keys that always move together: a torn store would show them apart.
            for (int v = from + 1;; ++v) {
                s.SetInt("a", v);
                s.SetInt("b", v);
                s.Flush();
            }
        });
        ::usleep(std::uniform_int_distribution<int>(0, 4000)(rng));
        ::kill(writer, SIGKILL);
        int st = 0;
        ::waitpid(writer, &st, 0);
        Log out;
        LogCapture cap{out};
        SettingsStore s(file, out);
        const int a = s.GetInt("a", 0), b = s.GetInt("b", 0);
        ASSERT_EQ(a, b) << "round " << round;
        ASSERT_GE(a, from) << "round " << round;  // never older than what was stored before
        ASSERT_TRUE(cap.diagnostics().empty()) << "round " << round << ": " << cap.diagnostics()[0];
        last = a;
    }
    EXPECT_FALSE(HasCorrupt(dir.path()));
}

}  // namespace
