#pragma once
// Reads RIFF/WAVE files (PCM 8/16/24/32-bit integer or 32-bit float, any channel count) into float
// samples. Used by the mixer and, without a sound device, to know how long a clip lasts.
#include <cstdio>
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

// Writes 16-bit PCM WAV, frames appended as they come; the sizes in the header are brought up to
// date after every write, so the file is whole whenever the writer is between calls.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    // False with the reason (naming the file) when it cannot be created.
    bool Open(const std::string& path, int sampleRate, int channels, std::string* error);
    // `frames` frames of interleaved samples in [-1, 1] (beyond that they are clipped).
    void Write(const float* samples, size_t frames);
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

private:
    void WriteHeader();
    std::FILE* file_ = nullptr;
    int sampleRate_ = 0;
    int channels_ = 0;
    unsigned long long dataBytes_ = 0;
};

// Clips by content path under the world's content root, read once per world and kept; nullptr (with
// one diagnostic per clip) when unreadable.
std::shared_ptr<const WavData> LoadClip(World& world, const std::string& clipPath);

}  // namespace ws
