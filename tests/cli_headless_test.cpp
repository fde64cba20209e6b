// End-to-end runs of the worksite binary on the sandbox scene, with scripted input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/SettingsStore.h"
#include "tests/TestUtil.h"

namespace {

// One finished run of the binary. The status stays -1 when the process could not be started or did
// not exit by itself, so it matches none of the codes 0, 1 and 2 that the tests expect.
struct RunResult {
    int status = -1;
    std::string out, err;
};

// Makes one shell word of any text. Inside single quotes only the quote itself needs care: each
// one closes the word, adds an escaped quote and opens the word again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the binary through the shell and waits for its end. The arguments are pasted in as they
// are, so a caller must quote each path or text with spaces itself.
RunResult Worksite(const std::string& args) {
    // popen hands back one stream only, so stderr goes to a file in a directory of this call's
    // own. Kept apart like this, stdout can be compared to the last character.
    wstest::TempDir tmp;
    std::string cmd = Quote(WORKSITE_BINARY) + " " + args + " 2>" + Quote((tmp / "err").string());
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // The stderr file is read only after this wait, when the child has ended and written all of
    // it.
    int st = pclose(p);
    // pclose returns a wait status, not the exit code, so the code has to be unpacked. A child
    // ended by a signal has none and reports -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream e(tmp / "err");
    std::stringstream ss;
    ss << e.rdbuf();
    r.err = ss.str();
    return r;
}

// Each test gets a fixture of its own, so settings last from one run to the next inside a test but
// never reach another test.
class Cli : public ::testing::Test {
protected:
    // Ends with a space, so that a test can append its own options directly.
    std::string Base() { return "--headless --data-dir " + Quote(data_.path().string()) + " "; }
    // The counter gives each script of a test its own file. The temporary stream is closed at the
    // end of its statement, so the text is on disk before a run reads it. The path comes back
    // unquoted because error messages are compared with it; quote it for the command line.
    std::string Script(const std::string& text) {
        auto p = scripts_ / (wstest::Numbered("s", ++n_) + ".txt");
        std::ofstream(p) << text;
        return p.string();
    }
    wstest::TempDir data_, scripts_;
    int n_ = 0;
};

TEST_F(Cli, SandboxRunsAndPrintsItsLogLinesOnly) {
    RunResult r = Worksite(Base() + "--scene Sandbox --seconds 2");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sandbox ready\ncrate ready\ncrate B ready\nsandbox one second\n");
    // A shorter run stops before the delayed line; a longer frame time changes nothing of that.
    r = Worksite(Base() + "--scene Sandbox --seconds 0.5 --frame-time 0.05");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sandbox ready\ncrate ready\ncrate B ready\n");
}

TEST_F(Cli, BadFlagsValuesAndScenesExitTwoWithAClearMessage) {
    struct Case {
        std::string args;
        std::string message;
    };
    // The last two rows pass each option's own range and fail on the frame count: 1e7 s / 0.0001 s
    // is 1e11 frames and 2e6 s / 0.001 s is 2e9, both above the limit of 1e9. The screenshot row
    // relies on the --headless that Base() adds.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--scene ../x", "\"../x\" is not a plain scene name"},
        {"--scene Nowhere", "unknown scene \"Nowhere\""},
        {"--seconds soon", "--seconds: \"soon\" is not a number of seconds"},
        {"--seconds -1", "--seconds: \"-1\" is not a number of seconds"},
        {"--frame-time 0", "--frame-time: \"0\" is not a frame time"},
        {"--set level", "--set: \"level\" is not KEY=VALUE"},
        {"--set level=two", "--set: the value of \"level\" must be an integer"},
        {"--content /nonexistent/dir", "--content: \"/nonexistent/dir\" is not a directory"},
        {"--at 3", "--at needs --screenshot FILE"},
        {"--screenshot x.png", "--screenshot needs a window"},
        {"--input /nonexistent/script.txt", "cannot read the input script"},
        {"--scene", "--scene needs a scene name"},
        {"--scene --headless", "--scene needs a scene name"},
        {"--frame-time 1e-300", "--frame-time: \"1e-300\" is not a frame time (0.0001 to 1 seconds)"},
        {"--seconds 1e308", "--seconds: \"1e308\" is not a number of seconds (0 to 1e7)"},
        {"--seconds 2e17", "--seconds: \"2e17\" is not a number of seconds (0 to 1e7)"},
        {"--input " + scripts_.path().string(), "not an input script (not a file)"},
        {"--seconds 1e7 --frame-time 0.0001", "--seconds 1e+07 at a frame time of 0.0001 s is 1e+11 frames; a run is at most 1e+09 frames"},
        {"--frame-time 0.001 --seconds 2e6", "is 2e+09 frames"},
    };
    for (const Case& c : cases) {
        RunResult r = Worksite(Base() + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        // A refused command line must stop before the scene logs its first line.
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST_F(Cli, UntilStopsOnTheTextOrFailsWhenTimeRunsOut) {
    // The missing one-second line shows that the run ended early and did not use up its 5 seconds.
    RunResult r = Worksite(Base() + "--scene Sandbox --seconds 5 --until 'crate B ready'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sandbox ready\ncrate ready\ncrate B ready\n");  // stopped in the frame it appeared
    // The text is a whole line: a line that only begins or contains it does not count ("Level
    // Complete" is a win; "Level Complete Fun", logged for a lost level too, is not).
    for (const char* part : {"crate", "crate B", "ready"}) {
        r = Worksite(Base() + "--scene Sandbox --seconds 2 --until '" + part + "'");
        // Exit code 1 means the time ran out without the text; 2 is kept for bad options and
        // scripts.
        EXPECT_EQ(r.status, 1) << part;
        EXPECT_NE(r.out.find("sandbox one second"), std::string::npos) << part;
    }
    r = Worksite(Base() + "--scene Sandbox --seconds 2 --until 'never said'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("sandbox one second"), std::string::npos);
    // Only the game's own lines count: a dump that shows the text does not.
    std::string s = Script("0.1 dump CrateB LogMessage.message\n");
    r = Worksite(Base() + "--scene Sandbox --seconds 0.5 --until 'LogMessage.message=crate' --input " + Quote(s));
    EXPECT_NE(r.out.find("dump CrateB LogMessage.message=crate B ready\n"), std::string::npos);
    EXPECT_EQ(r.status, 1);
}

TEST_F(Cli, ScriptedClicksRespectInteractableAndDumpsShowState) {
    std::string s = Script(
        "# times in seconds\n"
        "0.1 click Canvas/Panel/Locked\n"
        "0.2 click Canvas/Panel/Play\n"
        "0.2 dump Canvas/Panel/Locked UiButton.interactable\n"
        "0.3 toggle Canvas/Panel/Sound off\n"
        "0.3 toggle Canvas/Panel/Sound off   # no change: no event\n"
        "0.4 slider Canvas/Panel/Volume 0.25\n"
        "1.5 dump Door/Leaf\n"
        "1.5 dump Door/Leaf/Light\n"
        "1.5 dump Canvas/Panel/Volume/Fill UiImage.fillAmount\n"
        "1.5 dump CrateB LogMessage.message\n"
        "1.5 dump \"Canvas/Panel/Play\" UiButton.onClick\n");
    RunResult r = Worksite(Base() + "--scene Sandbox --seconds 2 --input " + Quote(s));
    EXPECT_EQ(r.status, 0) << r.err;
    // Comparing the whole output also checks the order: events with the same time run in script
    // order, so the click at 0.2 logs before the dump at 0.2. The second toggle adds no line, and
    // the dumps at 1.5 follow the line logged at one second.
    EXPECT_EQ(r.out,
              "sandbox ready\ncrate ready\ncrate B ready\n"
              "play clicked\n"
              "dump Canvas/Panel/Locked UiButton.interactable=false\n"
              "sound toggled\n"
              "volume changed\n"
              "sandbox one second\n"
              "dump Door/Leaf active=1 pos=(0,0,0) euler=(0,90,0) scale=(1,1,1)\n"
              "dump Door/Leaf/Light active=1 pos=(0,0,0) euler=(0,0,0) scale=(1,1,1)\n"
              "dump Canvas/Panel/Volume/Fill UiImage.fillAmount=0.25\n"
              "dump CrateB LogMessage.message=crate B ready\n"
              "dump Canvas/Panel/Play UiButton.onClick=[Logger:LogMessage.WriteText, Door:AnimationDriver.SetTrue]\n");
    EXPECT_EQ(r.out.find("locked clicked"), std::string::npos);

    // A pointer press and release on the button is a click too; on the locked one it is nothing.
    s = Script("0 pointer Canvas/Panel/Locked down\n0.05 pointer Canvas/Panel/Locked up\n"
               "0.1 pointer Canvas/Panel/Play down\n0.2 pointer Canvas/Panel/Play up\n");
    r = Worksite(Base() + "--scene Sandbox --seconds 0.5 --input " + Quote(s));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sandbox ready\ncrate ready\ncrate B ready\nplay clicked\n");
}

// A scene line holds the lines after it until that scene opens, and their times count from there:
// the main menu opens 5.9 s after the splash, so its play button is there 0.5 s later, not at 0.5 s.
TEST_F(Cli, ASceneLineWaitsForTheSceneAndRestartsTheClock) {
    // Without --scene the run starts at the splash. The wait begins at 1 s, the menu opens at 5.9
    // s and the dump is due at 5.9 + 0.5 = 6.4 s, so a run of 7 s reaches it.
    std::string s = Script("1 scene MainMenu\n0.5 dump Canvas/Play\n");
    RunResult r = Worksite(Base() + "--seconds 7 --input " + Quote(s));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("dump Canvas/Play active=1"), std::string::npos) << r.out;
    // 6.3 s ends after the menu opened but before the dump is due at 6.4 s. Events still pending
    // then do not fail the run, unlike a scene that never opened.
    r = Worksite(Base() + "--seconds 6.3 --input " + Quote(s));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("dump Canvas/Play"), std::string::npos) << "0.5 s after the menu opened, not before\n" << r.out;
}

TEST_F(Cli, BrokenScriptsNameTheFileAndLine) {
    struct Case {
        std::string script;
        std::string message;  // after "FILE:"
    };
    const Case cases[] = {
        {"0 click\n", ":1: expected: TIME click PATH"},
        {"# fine\n0.5 jump Canvas\n", ":2: unknown verb \"jump\""},
        {"x click Canvas\n", ":1: \"x\" is not a time in seconds"},
        {"1 key Space down\n0.5 key Space up\n", ":2: time 0.5 comes before the previous event's time 1"},
        {"0 key Hyper down\n", ":1: \"Hyper\" is not a key code or key name"},
        {"0 axis Vertical 2\n", ":1: axis value \"2\" is not a number from -1 to 1"},
        {"0 axis NoSuchAxis 1\n", ":1: unknown axis \"NoSuchAxis\" (the axes are: "},
        {"0 dump \"Canvas\n", ":1: a quote is not closed"},
        {"0 dump Canvas UiButton\n", ":1: \"UiButton\" is not Type.field"},
        {"0 scene\n", ":1: expected: TIME scene NAME"},
        {"0.5 scene GamePlya\n1 click Canvas\n", ":1: unknown scene \"GamePlya\" (the scenes are: "},
        // A wait that never ends fails the run at its end.
        {"0.5 scene MainMenu\n0.1 click Canvas/Play\n",
         ":1: scene \"MainMenu\" never opened (waited from 0.50 s to the end of the run, 1.00 s); the script's 1 later lines did not run"},
        // Found when the event comes due.
        {"0.1 click Canvas/Panel/Nope\n", ":1: no node at path \"Canvas/Panel/Nope\""},
        {"0 axis Vertical 1\n0.2 click Canvas/Panel\n", ":2: node \"Canvas/Panel\" has no UiButton"},
        {"0.2 dump Canvas UiButton.interactable\n", ":1: node \"Canvas\" has no UiButton"},
        {"0.2 dump Canvas/Panel/Play UiButton.size\n", ":1: UiButton has no field \"size\""},
        {"0.2 dump Canvas Nope.x\n", ":1: unknown component type \"Nope\""},
    };
    for (const Case& c : cases) {
        std::string s = Script(c.script);
        // One second is enough for each event that must come due, the latest being at 0.2 s, and
        // it ends the wait for a scene that this run never opens.
        RunResult r = Worksite(Base() + "--scene Sandbox --seconds 1 --input " + Quote(s));
        EXPECT_EQ(r.status, 2) << c.script;
        // The message must start with the script's path exactly as it was passed, followed by the
        // line number.
        EXPECT_NE(r.err.find(s + c.message), std::string::npos) << c.script << "\n" << r.err;
    }
}

TEST_F(Cli, SetStoresSettingsInTheDataDirectoryBeforeStart) {
    // With zero seconds to play, the run still has to store the settings.
    RunResult r = Worksite(Base() + "--scene Sandbox --seconds 0 --set level=3 --set levelUnlock=4");
    EXPECT_EQ(r.status, 0) << r.err;
    ws::SettingsStore store(data_ / "settings.txt");
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(store.GetInt("levelUnlock"), 4);
    // The quotes keep the key with its space in one shell word, so it is the key that gets refused
    // and not a stray argument.
    r = Worksite(Base() + "--scene Sandbox --seconds 0 '--set' 'bad key=1'");
    EXPECT_EQ(r.status, 2);
    // A new store is built after each run, so the check sees what that run left in the file.
    EXPECT_EQ(ws::SettingsStore(data_ / "settings.txt").GetInt("level"), 3);  // nothing stored was lost
    // The start scene is checked before anything is stored.
    r = Worksite(Base() + "--set levelUnlock=9 --scene Nope");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown scene \"Nope\""), std::string::npos) << r.err;
    // Still 4 from the first run, not 9: the refused command changed nothing.
    EXPECT_EQ(ws::SettingsStore(data_ / "settings.txt").GetInt("levelUnlock"), 4);
}

TEST_F(Cli, WindowModeWithoutAWindowSaysWhyAndExitsOne) {
    // Base() is not used here because it would add --headless, so the data directory is passed by
    // hand.
    RunResult r = Worksite("--data-dir " + Quote(data_.path().string()) + " --scene Sandbox --seconds 1 --screenshot " +
                     Quote((scripts_ / "shot.png").string()) + " --at 0.5");
    if (r.status == 0) GTEST_SKIP() << "this build opens a window";
    // The options are valid and only the window fails, hence 1 and not the 2 of a bad command
    // line.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot open a window: "), std::string::npos) << r.err;
}

}  // namespace
