/*
 * Checks how input from several sources is merged and how settings last from one run to the next.
 * Input tests set values on named sources, then call BeginFrame, which is what makes them readable
 * through the combined axes and keys. Settings tests play a restart by letting one store go out of
 * scope and opening another on the same file, so that only what reached the disk counts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "tests/TestUtil.h"

using namespace ws;

TEST(Input, ProvidersCombineWithoutSilentOverride) {
    InputAxes in;
    auto& keys = in.Source("keyboard");
    auto& touch = in.Source("touch");
    keys.SetAxis("ExcvatorArm", 1);
    // Readings change at this call alone, so each new value needs one before it is checked.
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.GetAxis("ExcvatorArm"), 1);
    EXPECT_FLOAT_EQ(in.GetAxis("Nobody"), 0);
    touch.SetAxis("ExcvatorArm", -1);
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.GetAxis("ExcvatorArm"), 0);  // equal and opposite cancel
    touch.SetAxis("ExcvatorArm", 0.5f);
    in.BeginFrame();
    // The sources are 1 and 0.5: the result is 1, neither the sum 1.5 nor the value set last.
    EXPECT_FLOAT_EQ(in.GetAxis("ExcvatorArm"), 1);  // the larger deflection wins

    // Keys: down and up for one frame each; a tap inside one frame gives both.
    touch.SetKey(Key::RightShift, true);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::RightShift));
    // Nothing was set since the last frame, so the key counts as held but no longer as newly
    // pressed.
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::RightShift));
    EXPECT_TRUE(in.GetKey(Key::RightShift));
    touch.SetKey(Key::RightShift, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(Key::RightShift));
    keys.Tap(Key::Alpha1);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Alpha1) && in.GetKeyUp(Key::Alpha1));
    // A name gives a fixed number: a digit key has the code of its character, and a letter that of
    // its lower-case form.
    EXPECT_EQ(KeyCodeFromName("RightShift"), 303);
    EXPECT_EQ(KeyCodeFromName("Alpha1"), 49);
    EXPECT_EQ(KeyCodeFromName("E"), 'e');
}

TEST(Settings, SurviveRestartAndDeleteAll) {
    wstest::TempDir dir;
    {
        SettingsStore s(dir / "settings.txt");
        EXPECT_EQ(s.GetInt("level", 1), 1);
        s.SetInt("level", 5);
        s.SetInt("levelUnlock", 7);
        ASSERT_TRUE(s.Flush());
    }
    {
        SettingsStore s(dir / "settings.txt");
        EXPECT_EQ(s.GetInt("level", 1), 5);
        EXPECT_EQ(s.GetInt("levelUnlock", 1), 7);
        // The deletion is flushed and then checked through a third store, so it must hold on disk
        // and not just in memory.
        s.DeleteAll();
        s.Flush();
    }
    SettingsStore s(dir / "settings.txt");
    EXPECT_FALSE(s.HasKey("level"));
}

TEST(Settings, CrashBetweenWriteAndRenameKeepsTheOldFile) {
    wstest::TempDir dir;
    {
        SettingsStore s(dir / "settings.txt");
        s.SetInt("level", 3);
        s.Flush();
    }
    {
        SettingsStore s(dir / "settings.txt");
        s.SetInt("level", 9);
        struct Crash {};
        // The hook runs once the new content is written but before it replaces the old file.
        // Throwing there leaves the disk as a crash at that moment would.
        s.beforeRename = [] { throw Crash{}; };
        EXPECT_THROW(s.Flush(), Crash);
    }
    SettingsStore s(dir / "settings.txt");
    // The store holding 9 is gone by now, so its closing must not have written the value either.
    EXPECT_EQ(s.GetInt("level", 1), 3);
}

TEST(Settings, CorruptFileGivesDefaultsWarnsAndIsKeptAside) {
    struct Case { const char* name; std::string content; };
    const Case cases[] = {
        {"garbage", "\x01\x02 not settings"},
        {"bad value", "# worksite settings 1\nlevel=abc\n"},
        {"truncated", "# worksite settings 1\nlevel=4\nlevelUn"},
        {"empty", ""},
    };
    for (auto& c : cases) {
        wstest::TempDir dir;
        auto file = dir / "settings.txt";
        { std::ofstream(file, std::ios::binary) << c.content; }
        Log out;
        // The capture has to exist before the store, because the file is read, and the warning
        // given, while the store is constructed.
        LogCapture cap{out};
        SettingsStore s(file, out);
        // The truncated case holds a readable level=4 and still gives the default 1: a damaged
        // file is dropped as a whole, not used in part.
        EXPECT_EQ(s.GetInt("level", 1), 1) << c.name;
        ASSERT_EQ(cap.diagnostics().size(), 1u) << c.name;
        EXPECT_NE(cap.diagnostics()[0].find(file.string()), std::string::npos) << c.name;
        // Appending to the path keeps the full name, giving settings.txt.corrupt.
        auto aside = file;
        aside += ".corrupt";
        ASSERT_TRUE(std::filesystem::exists(aside)) << c.name;
        std::ifstream in(aside, std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        // The copy must match byte for byte, which is why the files are written and read in binary
        // mode.
        EXPECT_EQ(kept, c.content) << c.name;
        // Writing afterwards never touches the kept copy.
        s.SetInt("level", 2);
        s.Flush();
        std::ifstream again(aside, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), c.content) << c.name;
    }
}
