// The game's sound heard through the binary: headless runs with --audio-out write what the mixer
// plays, and the WAV is measured (loudness over windows, the energy at one frequency).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/audio/WavFile.h"
#include "platform/core/SettingsStore.h"
#include "tests/GameRun.h"

namespace {

using wstest::GameRun;

std::filesystem::path Script(const wstest::TempDir& dir, const std::string& name, const std::string& text) {
    auto p = dir / name;
    std::ofstream(p) << text;
    return p;
}

// A run's sound, read back.
struct Heard {
    ws::WavData wav;
    // The mono mix's frames from t0 to t1 seconds.
    std::vector<float> Span(double t0, double t1) const {
        std::vector<float> out;
        const auto ch = static_cast<size_t>(wav.channels);
        const size_t frames = wav.samples.size() / ch;
        for (auto i = static_cast<size_t>(t0 * wav.sampleRate); i < frames && i < static_cast<size_t>(t1 * wav.sampleRate); ++i)
            out.push_back((wav.samples[i * ch] + wav.samples[i * ch + ch - 1]) / 2);
        return out;
    }
    double Rms(double t0, double t1) const {
        auto s = Span(t0, t1);
        double sum = 0;
        for (float v : s) sum += double(v) * v;
        return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
    }
    // The amplitude of the `hz` component between t0 and t1 (Goertzel).
    double Band(double t0, double t1, double hz) const {
        auto s = Span(t0, t1);
        const double k = 2 * std::cos(2 * M_PI * hz / wav.sampleRate);
        double s1 = 0, s2 = 0;
        for (float v : s) {
            const double s0 = v + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return s.empty() ? 0 : std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / double(s.size());
    }
};

Heard Listen(const wstest::TempDir& dir, std::vector<std::string> args, GameRun* run = nullptr) {
    const std::string wav = (dir / "out.wav").string();
    args.insert(args.end(), {"--headless", "--data-dir", dir.path().string(), "--audio-out", wav});
    GameRun r = wstest::Play(dir, args);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    Heard h;
    std::string error;
    EXPECT_TRUE(ws::ReadWav(wav, h.wav, &error)) << error;
    EXPECT_EQ(h.wav.sampleRate, 22050);
    EXPECT_EQ(h.wav.channels, 2);
    if (run) *run = r;
    return h;
}

std::vector<std::string> LevelTwo(const std::filesystem::path& script, const char* seconds) {
    return {"--scene", "GamePlay", "--set", "level=2", "--set", "levelUnlock=2", "--input", script.string(),
            "--seconds", seconds};
}

// Level 2's replay up to the bucket taking the tree: the briefing closes at 0.5 s (the level and its
// sound stand still under it), the excavator drives from 1.0 to 2.2 s, its stick and boom work until
// 3.8 s, then it stands with its engine idling (the rest of the replay, the swing to the truck and
// the level's end, is left out: the results panel stops every sound).
TEST(SoundOut, LevelTwoGetsLouderWhileTheExcavatorWorksAndQuietWhenItStops) {
    wstest::TempDir dir;
    std::istringstream replay(wstest::Slurp(wstest::LevelFolder(2) / "replay.txt"));
    std::string upToTheTree;
    for (std::string line; std::getline(replay, line);)
        if (!line.empty() && line[0] != '#' && std::stod(line) < 3.8) upToTheTree += line + "\n";
    upToTheTree += "3.8 axis ExcvatorArm 0\n";
    GameRun r;
    Heard h = Listen(dir, LevelTwo(Script(dir, "tree.txt", upToTheTree), "9"), &r);
    ASSERT_GT(h.wav.Duration(), 8.9);
    const double idle = h.Rms(0.6, 0.95), driving = h.Rms(1.3, 2.2), arm = h.Rms(2.4, 3.7), still = h.Rms(5.0, 8.5);
    EXPECT_GT(idle, 0.01) << "the idling engine and the town are heard";
    EXPECT_GT(driving, idle * 1.3);
    EXPECT_GT(arm, idle * 1.3);
    EXPECT_GT(still, 0.01) << "the engine idles on";
    EXPECT_LT(still, driving / 1.3);
    EXPECT_LT(still, arm / 1.3);
    // Driving forward sounds no reversing beeper.
    EXPECT_LT(h.Band(1.3, 2.2, 1100), 0.005);
    // Headless runs say nothing about sound.
    EXPECT_EQ(r.out.find("sound"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("sound"), std::string::npos) << r.err;
}

TEST(SoundOut, BackingUpSoundsTheBeeper) {
    wstest::TempDir dir;
    auto script = Script(dir, "back.txt", "0.5 click Canvas/Mission/Close\n1.0 axis Vertical -1\n3.5 axis Vertical 0\n");
    Heard h = Listen(dir, LevelTwo(script, "5.5"));
    const double before = h.Band(0.6, 0.95, 1100), backing = h.Band(1.2, 3.4, 1100), after = h.Band(4.5, 5.5, 1100);
    EXPECT_GT(backing, 0.02);
    EXPECT_GT(backing, before * 20);
    EXPECT_GT(backing, after * 20);
    // A tone, not noise: the beeper's band stands far above its neighbours'.
    EXPECT_GT(backing, h.Band(1.2, 3.4, 700) * 10);
}

// With the effects at 0 the menus' music plays exactly as with them at 100, but for the moment a
// button's click sounds; with the music at 0 as well, nothing is heard at all.
TEST(SoundOut, EffectsAtZeroLeaveTheMusicAlone) {
    wstest::TempDir full, noEffects, none;
    const std::string script = "6.5 click Canvas/Play\n";
    auto menu = [&](const wstest::TempDir& d, int effects, int music) {
        return Listen(d, {"--scene", "Splash", "--input", Script(d, "menu.txt", script).string(), "--seconds", "8",
                          "--set", "effectsVolume=" + std::to_string(effects), "--set",
                          "musicVolume=" + std::to_string(music)});
    };
    Heard a = menu(full, 100, 100), b = menu(noEffects, 0, 100), c = menu(none, 0, 0);
    ASSERT_EQ(a.wav.samples.size(), b.wav.samples.size());
    EXPECT_GT(b.Rms(1, 8), 0.02) << "the music plays";
    size_t first = a.wav.samples.size(), last = 0;
    for (size_t i = 0; i < a.wav.samples.size(); ++i)
        if (a.wav.samples[i] != b.wav.samples[i]) first = std::min(first, i), last = i;
    ASSERT_LE(first, last) << "the click was heard with the effects up";
    const double rate = 2.0 * a.wav.sampleRate;
    EXPECT_NEAR(double(first) / rate, 6.5, 0.05);
    EXPECT_LT(double(last) / rate, 6.6) << "the click rings out, and only the click differs";
    EXPECT_EQ(c.Rms(0, 8), 0.0);
}

// The settings panel's effects slider: the level's sounds fall silent at 0, and the choice is kept.
TEST(SoundOut, TheEffectsSliderSilencesTheLevel) {
    wstest::TempDir dir;
    auto script = Script(dir, "slider.txt", R"(0.5 click Canvas/Mission/Close
1.0 click Canvas/GamePlayPanel/Pause
1.1 click Canvas/Pause/Settings
1.3 slider Canvas/Settings/Effects 0
1.4 dump Canvas/Settings/EffectsValue UiText.text
1.5 click Canvas/Settings/Back
1.6 click Canvas/Pause/Resume
2.0 axis Vertical 1
)");
    GameRun r;
    Heard h = Listen(dir, LevelTwo(script, "4"), &r);
    EXPECT_TRUE(r.Has("UiText.text=0 %")) << r.out;
    EXPECT_GT(h.Rms(0.6, 0.95), 0.01);
    EXPECT_EQ(h.Rms(1.8, 4), 0.0) << "driving off after the panel, nothing is heard";
    ws::SettingsStore store(dir / "settings.txt");
    EXPECT_EQ(store.GetInt("effectsVolume", -1), 0);
}

// In a window the game plays on the sound device. Without one it says so in one line, and nothing
// else about sound reaches stderr (no audio library's own complaints).
TEST(SoundOut, AWindowWithoutASoundDeviceSaysSoOnce) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY set: the window tests run under xvfb-run";
    wstest::TempDir dir;
    GameRun r = wstest::Play(dir, {"--scene", "MainMenu", "--data-dir", dir.path().string(), "--seconds", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    int soundLines = 0;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);) {
        const bool aboutSound = line.find("sound") != std::string::npos || line.find("audio") != std::string::npos ||
                                line.find("ALSA") != std::string::npos;
        if (!aboutSound) continue;
        ++soundLines;
        EXPECT_EQ(line.rfind("sound is off: ", 0), 0u) << line;
    }
    EXPECT_LE(soundLines, 1) << r.err;
    EXPECT_EQ(r.out.find("sound"), std::string::npos) << r.out;
}

TEST(SoundOut, AFileThatCannotBeMadeIsRefusedBeforeAnythingIsStored) {
    wstest::TempDir dir;
    GameRun r = wstest::Play(dir, {"--headless", "--data-dir", dir.path().string(), "--set", "level=3", "--audio-out",
                                   (dir / "no" / "such" / "folder.wav").string(), "--seconds", "1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--audio-out"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("folder.wav"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.txt"));
}

}  // namespace
