/*
 * Decodes RIFF/WAVE bytes into interleaved float samples and keeps the results per world. LoadClip
 * turns a content path into a full path, which is the cache key, and calls ReadWav only when that
 * key is absent. A failure is stored as well, so a bad file is neither read nor reported a second
 * time. ReadWav loads the whole file, walks its chunks, checks the format and then converts.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/World.h"
#include "platform/core/Log.h"

namespace ws {

namespace {
// The top byte is made unsigned before the shift because a value of 0x80 or more would not fit a
// signed int once moved up 24 bits.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

// Every failure returns before out is touched, so the caller's data stays as it was. The error
// pointer may be null.
bool ReadWav(const std::string& path, WavData& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::ifstream f(path, std::ios::binary);
    if (!f) return fail("cannot open the file");
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    // The condition keeps the 8-byte chunk header inside the buffer, and the size limit below does
    // the same for the body. Format and data may come in either order; other chunks are skipped.
    for (size_t pos = 12; pos + 8 <= b.size();) {
        std::uint32_t size = U32(&b[pos + 4]);
        if (size > b.size() - pos - 8) size = static_cast<std::uint32_t>(b.size() - pos - 8);  // tolerate a short last chunk
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
            format = U16(&b[pos + 8]);
            channels = U16(&b[pos + 10]);
            rate = static_cast<int>(U32(&b[pos + 12]));
            bits = U16(&b[pos + 22]);
            // The sub-format starts 24 bytes into the chunk body and takes two bytes, hence the
            // minimum size of 26.
            if (format == 0xFFFE && size >= 26) format = U16(&b[pos + 32]);  // extensible: the sub-format
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            data = &b[pos + 8];
            dataSize = size;
        }
        // Chunks are padded to an even length: a body of 5 bytes advances pos by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    if (!format) return fail("no format chunk");
    if (!data) return fail("no data chunk");
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return fail("unsupported channel count or sample rate");
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) return fail("unsupported sample format (PCM 8/16/24/32 or float 32 expected)");
    // The checks above leave 1 to 4 bytes per sample and at least one channel, so neither division
    // below can be by zero.
    size_t bytes = static_cast<size_t>(bits / 8);
    size_t n = dataSize / bytes;
    // Drops an incomplete last frame: 7 stereo samples become 6.
    n -= n % static_cast<size_t>(channels);
    out.sampleRate = rate;
    out.channels = channels;
    out.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = data + i * bytes;
        float v = 0;
        // 8-bit samples are unsigned around 128, so 0 gives -1 and 128 gives 0. The 24-bit bytes
        // go into the top of a 32-bit integer first, so the shift back down by 8 carries the sign:
        // FF FF FF becomes -1, not 16777215.
        if (flt) std::memcpy(&v, p, 4);
        else if (bits == 8) v = (p[0] - 128) / 128.0f;
        else if (bits == 16) v = static_cast<std::int16_t>(U16(p)) / 32768.0f;
        else if (bits == 24) v = static_cast<float>(static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<std::uint32_t>(p[2]) << 24)) >> 8) / 8388608.0f;
        else v = static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
        out.samples[i] = v;
    }
    return true;
}

namespace {
// The world's clips by full path (nullptr: unreadable, said once).
struct ClipCache {
    std::map<std::string, std::shared_ptr<const WavData>> clips;
};

std::string ClipPath(const std::filesystem::path& root, const std::string& clip) {
    if (root.empty() || clip.empty() || clip.front() == '/') return clip;
    return (root / clip).string();
}
}  // namespace

std::shared_ptr<const WavData> LoadClip(World& world, const std::string& clipPath) {
    auto& cache = world.services().Get<ClipCache>([] { return std::make_shared<ClipCache>(); }).clips;
    std::string full = ClipPath(world.services().contentRoot(), clipPath);
    auto it = cache.find(full);
    if (it != cache.end()) return it->second;
    auto wav = std::make_shared<WavData>();
    std::string error;
    std::shared_ptr<const WavData> result;
    if (ReadWav(full, *wav, &error)) result = wav;
    else world.services().log().Diagf("sound clip '{}' cannot be played: {}", clipPath, error);
    cache.emplace(full, result);
    return result;
}

}  // namespace ws
