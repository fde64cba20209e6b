// The mixer's cost for one frame of sound with 32 voices playing at once (more than any level has):
// placing them for the listener (AfterUpdate) and mixing 1/60 s of stereo at the device's 48 kHz.
// Printed as share_of_frame: that cost over one 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/World.h"

namespace {

void BM_Mixer32Voices(benchmark::State& state) {
    using namespace ws;
    World world;
    const char* clips[] = {"sounds/engine.wav", "sounds/engine_tracked.wav", "sounds/hydraulics.wav", "sounds/tracks.wav",
                           "sounds/beeper.wav", "sounds/town.wav", "sounds/winch.wav", "sounds/drill.wav"};
    constexpr int kVoices = 32, kRate = 48000, kFrames = kRate / 60;
    auto mixer = AudioMixer::OpenOffline(world, kRate);
    mixer->SetVoiceLimit(kVoices);
    for (int i = 0; i < kVoices; ++i) {
        SceneNode& n = world.CreateNode("Voice" + std::to_string(i));
        n.SetPosition({static_cast<float>(i % 8) * 3 - 12, 0, static_cast<float>(i / 8) * 4 + 2});
        auto& s = n.AddComponent<SoundSource>();
        s.clip = SoundClip{clips[i % 8]};
        s.loop = true;
        s.spatialBlend = 1;
        s.minDistance = 40;  // every voice loud enough to be mixed
        s.pitch = 0.8f + 0.02f * static_cast<float>(i);
        s.Play();
    }
    std::vector<float> out(kFrames * 2);
    mixer->AfterUpdate(world);
    if (mixer->audibleVoices() != kVoices) state.SkipWithError("not every voice is heard");
    for (auto _ : state) {
        mixer->AfterUpdate(world);
        mixer->Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    // iterations / 60, as a rate inverted: seconds per iteration over 1/60 s.
    state.counters["share_of_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["voices_heard"] = mixer->audibleVoices();
}
BENCHMARK(BM_Mixer32Voices);

}  // namespace
