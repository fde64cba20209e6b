/*
 * Turns WAV bytes into float samples and back, and keeps decoded clips per world. LoadClip
 * resolves a clip path, looks it up in the cache and calls ReadWav on the first request only.
 * WavWriter goes the other way: Open must succeed before Write has any effect, and each Write
 * appends 16-bit samples and then rewrites the header from the running byte count.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/World.h"
#include "platform/core/Log.h"

namespace ws {

namespace {
// Little-endian, whatever the host: bytes 44 AC 00 00 (hex) give 44100. The top byte is widened
// first so that its shift stays unsigned.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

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
    // Walks the chunks after the 12-byte RIFF header, skipping unknown ones, so format and data
    // may come in either order.
    for (size_t pos = 12; pos + 8 <= b.size();) {
        std::uint32_t size = U32(&b[pos + 4]);
        if (size > b.size() - pos - 8) size = static_cast<std::uint32_t>(b.size() - pos - 8);  // tolerate a short last chunk
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
            format = U16(&b[pos + 8]);
            channels = U16(&b[pos + 10]);
            rate = static_cast<int>(U32(&b[pos + 12]));
            bits = U16(&b[pos + 22]);
            // The sub-format's first two bytes sit at offsets 24 and 25 of the chunk body, hence
            // the minimum of 26.
            if (format == 0xFFFE && size >= 26) format = U16(&b[pos + 32]);  // extensible: the sub-format
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            data = &b[pos + 8];
            dataSize = size;
        }
        // Chunk bodies are padded to an even length that the size field leaves out: a size of 5
        // advances 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    if (!format) return fail("no format chunk");
    if (!data) return fail("no data chunk");
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return fail("unsupported channel count or sample rate");
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) return fail("unsupported sample format (PCM 8/16/24/32 or float 32 expected)");
    size_t bytes = static_cast<size_t>(bits / 8);
    size_t n = dataSize / bytes;
    // Drops an incomplete last frame: 7 stereo samples become 6.
    n -= n % static_cast<size_t>(channels);
    // `out` is first touched here, after every check, so a failed read leaves it as it was.
    out.sampleRate = rate;
    out.channels = channels;
    out.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = data + i * bytes;
        // 8-bit samples are unsigned with silence at 128, so 0 gives -1. 24-bit ones are placed in
        // the top three bytes and shifted back down, which carries the sign: FF FF FF becomes -1,
        // not 16777215. Float samples are taken as they are, without clamping.
        float v = 0;
        if (flt) std::memcpy(&v, p, 4);
        else if (bits == 8) v = (p[0] - 128) / 128.0f;
        else if (bits == 16) v = static_cast<std::int16_t>(U16(p)) / 32768.0f;
        else if (bits == 24) v = static_cast<float>(static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<std::uint32_t>(p[2]) << 24)) >> 8) / 8388608.0f;
        else v = static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
        out.samples[i] = v;
    }
    return true;
}

WavWriter::~WavWriter() {
    // No final header is needed, since each Write has already stored the sizes.
    if (file_) std::fclose(file_);
}

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, std::string* error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        if (error) *error = path + ": cannot create the file";
        return false;
    }
    sampleRate_ = sampleRate;
    channels_ = channels;
    dataBytes_ = 0;
    WriteHeader();
    return true;
}

void WavWriter::WriteHeader() {
    auto u32 = [](unsigned char* p, std::uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i)); };
    auto u16 = [](unsigned char* p, unsigned v) { p[0] = static_cast<unsigned char>(v); p[1] = static_cast<unsigned char>(v >> 8); };
    unsigned char h[44];
    // The size fields hold 32 bits, so the count stops at 4294967259, which keeps 36 + data from
    // wrapping.
    const auto data = static_cast<std::uint32_t>(std::min<unsigned long long>(dataBytes_, 0xFFFFFFFFull - 36));
    std::memcpy(h, "RIFF", 4);
    u32(h + 4, 36 + data);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    u32(h + 16, 16);
    u16(h + 20, 1);
    u16(h + 22, static_cast<unsigned>(channels_));
    u32(h + 24, static_cast<std::uint32_t>(sampleRate_));
    u32(h + 28, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
    u16(h + 32, static_cast<unsigned>(channels_ * 2));
    u16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    u32(h + 40, data);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file_);
    // Back to the end, or the next Write would overwrite the samples just after the header.
    std::fseek(file_, 0, SEEK_END);
}

void WavWriter::Write(const float* samples, size_t frames) {
    if (!file_ || frames == 0) return;
    const size_t n = frames * static_cast<size_t>(channels_);
    std::vector<unsigned char> bytes(n * 2);
    for (size_t i = 0; i < n; ++i) {
        float v = std::clamp(samples[i], -1.0f, 1.0f);
        // Full scale maps to 32767 and -32767; clamping first keeps the value within 16 bits.
        auto q = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        bytes[2 * i] = static_cast<unsigned char>(q & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>((q >> 8) & 0xFF);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    // Must be counted before WriteHeader, which takes the sizes from it.
    dataBytes_ += bytes.size();
    WriteHeader();
    std::fflush(file_);
}

namespace {
// The world's clips by full path (nullptr: unreadable, said once).
struct ClipCache {
    std::map<std::string, std::shared_ptr<const WavData>> clips;
};

std::string ClipPath(const std::filesystem::path& root, const std::string& clip) {
    // An absolute clip path, or an empty root, leaves the path unchanged.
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
    // A failure is stored too, as nullptr, so a bad clip is neither read nor reported again in
    // this world.
    cache.emplace(full, result);
    return result;
}

}  // namespace ws
