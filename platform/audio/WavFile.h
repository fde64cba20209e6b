#pragma once
// Reads RIFF/WAVE files (PCM 8/16/24/32-bit integer or 32-bit float, any channel count) into float
// samples. Used by the mixer and, without a sound device, to know how long a clip lasts.
#include <memory>
#include <string>
#include <vector>

namespace ws {

class World;

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, in [-1, 1]
    double Duration() const {
        return sampleRate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0;
    }
};

// False with the reason (naming the file) when the file is missing or not a WAV we can read.
bool ReadWav(const std::string& path, WavData& out, std::string* error);

// Clips by content path under the world's content root, read once per world and kept; nullptr (with
// one diagnostic per clip) when unreadable.
std::shared_ptr<const WavData> LoadClip(World& world, const std::string& clipPath);

}  // namespace ws
