// The mixer offline: where a voice is heard (left or right, near or far), which voices are heard when
// more play than the limit, the effects volume against the music, and the WAV it writes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/WavFile.h"
#include "platform/core/World.h"
#include "tests/TestUtil.h"

namespace {

using namespace ws;

// A clip of one constant value, so what a voice adds to the mix reads straight off the output.
void WriteLevel(const std::filesystem::path& p, float level) {
    WavWriter w;
    ASSERT_TRUE(w.Open(p.string(), 8000, 1, nullptr));
    std::vector<float> s(8000, level);
    w.Write(s.data(), s.size());
}

struct Mix {
    wstest::TempDir dir;
    World w;
    std::unique_ptr<AudioMixer> mixer;
    Mix() {
        WriteLevel(dir / "a.wav", 0.2f);
        WriteLevel(dir / "b.wav", 0.05f);
        w.services().SetContentRoot(dir.path());
        mixer = AudioMixer::OpenOffline(w, 8000);
    }
    SoundSource& Source(const char* clip, Vec3 at, float blend = 1) {
        SceneNode& n = w.CreateNode(clip);
        n.SetPosition(at);
        auto& s = n.AddComponent<SoundSource>();
        s.clip = SoundClip{clip};
        s.loop = true;
        s.spatialBlend = blend;
        s.Play();
        return s;
    }
    // Left and right after a frame and two blocks (the gains have settled).
    std::pair<float, float> Hear() {
        w.RunFrames(1);
        std::vector<float> out(2 * 64);
        mixer->Render(out.data(), 64);
        mixer->Render(out.data(), 64);
        return {out[126], out[127]};
    }
};

TEST(AudioMixer, PansAndAttenuatesForTheListener) {
    Mix m;
    SoundSource& s = m.Source("a.wav", {5, 0, 0});  // the listener (no camera) looks along +Z: this is right
    auto [l, r] = m.Hear();
    EXPECT_GT(r, l * 2);
    EXPECT_GT(l, 0) << "never wholly in one ear";
    s.node().SetPosition({-5, 0, 0});
    auto [l2, r2] = m.Hear();
    EXPECT_NEAR(l2, r, 1e-4f);
    EXPECT_NEAR(r2, l, 1e-4f);
    s.node().SetPosition({0, 0, 30});
    auto [l3, r3] = m.Hear();
    EXPECT_LT(l3 + r3, (l + r) / 5) << "quieter with distance";
    s.node().SetPosition({0, 0, 61});
    EXPECT_EQ(m.Hear(), std::make_pair(0.0f, 0.0f)) << "silent beyond its maximum distance";
}

TEST(AudioMixer, HearsTheLoudestVoicesUpToItsLimitAndKeepsTheOthersPlace) {
    Mix m;
    m.mixer->SetVoiceLimit(1);
    m.Source("b.wav", {0, 0, 3});
    SoundSource& far = m.Source("a.wav", {0, 0, 40});
    auto [l, r] = m.Hear();
    EXPECT_EQ(m.mixer->activeVoices(), 2);
    EXPECT_EQ(m.mixer->audibleVoices(), 1);
    const float nearOnly = l + r;
    far.node().SetPosition({0, 0, 1});  // now the louder one
    auto [l2, r2] = m.Hear();
    EXPECT_EQ(m.mixer->audibleVoices(), 1);
    EXPECT_GT(l2 + r2, nearOnly * 2) << "the nearer, louder clip took the one voice";
    m.mixer->SetVoiceLimit(8);
    auto [l3, r3] = m.Hear();
    EXPECT_EQ(m.mixer->audibleVoices(), 2);
    EXPECT_GT(l3 + r3, l2 + r2);
}

TEST(AudioMixer, TheEffectsVolumeLeavesMusicAloneAndReachesSoundsUnderWay) {
    Mix m;
    SoundSource& music = m.Source("a.wav", {}, 0);
    music.music = true;
    SoundSource& effect = m.Source("b.wav", {}, 0);
    auto [l, r] = m.Hear();
    effect.PlayOnce(SoundClip{"b.wav"});  // a one-shot under way when the volume drops
    m.Hear();
    m.w.services().SetEffectsVolume(0);
    auto [l2, r2] = m.Hear();
    effect.Stop();
    auto [l3, r3] = m.Hear();
    EXPECT_NEAR(l2, l3, 1e-6f) << "the effects, the one-shot too, are silent";
    EXPECT_NEAR(r2, r3, 1e-6f);
    music.Stop();
    EXPECT_EQ(m.Hear(), std::make_pair(0.0f, 0.0f));
    EXPECT_GT(l, l3) << "with the effects up they were heard";
    (void)r;
}

TEST(AudioMixer, ACaptureWritesEachFramesWorthAsAWholeWavFile) {
    wstest::TempDir dir;
    WriteLevel(dir / "a.wav", 0.2f);
    const auto path = (dir / "out.wav").string();
    {
        World w;
        w.services().SetContentRoot(dir.path());
        auto out = std::make_unique<WavWriter>();
        ASSERT_TRUE(out->Open(path, 22050, 2, nullptr));
        auto mixer = AudioMixer::OpenCapture(w, std::move(out));
        auto& s = w.CreateNode("S").AddComponent<SoundSource>();
        s.clip = SoundClip{"a.wav"};
        s.loop = true;
        s.Play();
        w.RunFrames(90, 1.0f / 60);
        WavData mid;
        ASSERT_TRUE(ReadWav(path, mid, nullptr)) << "whole between frames, before it is closed";
        EXPECT_NEAR(mid.Duration(), 1.5, 1.0 / 22050);
    }
    WavData wav;
    ASSERT_TRUE(ReadWav(path, wav, nullptr));
    EXPECT_EQ(wav.channels, 2);
    EXPECT_NEAR(wav.samples[wav.samples.size() - 1], 0.2f / (1 + 0.2f * 0.25f), 1e-3f) << "the limited clip";
}

}  // namespace
