#include "platform/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <vector>

#include "platform/audio/SoundSource.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace ws {

namespace {
struct Voice {
    const SoundSource* owner = nullptr;  // nullptr for a one-shot; compared, never dereferenced
    const SceneNode* ownerNode = nullptr;
    unsigned serial = 0;
    std::shared_ptr<const WavData> clip;
    double position = 0;  // in clip frames
    double rate = 1;      // clip frames per output frame
    float baseL = 0, baseR = 0;  // for the listener, before the effects volume
    float gainL = 0, gainR = 0;  // wanted this frame
    float curL = 0, curR = 0;    // where the last mixed block ended; glides to the wanted gains
    bool music = false;
    bool loop = false;
    bool done = false;
    bool seen = false;     // still wanted this frame
    bool audible = true;   // among the voices heard
    bool started = false;  // mixed at least once (a new voice starts at its gain, not from 0)
};

// Stereo gains of a source for the listener at `lp` with `right` pointing to its right.
void Gains(const SoundSource& s, float volume, Vec3 lp, Vec3 right, float& gl, float& gr) {
    float v = std::clamp(volume, 0.0f, 1.0f);
    float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    float att = 1, pan = 0;
    if (blend > 0) {
        Vec3 d = s.node().position() - lp;
        float dist = d.Magnitude();
        float lo = std::max(0.01f, s.minDistance), hi = std::max(lo + 0.01f, s.maxDistance);
        att = dist <= lo ? 1 : (dist >= hi ? 0 : lo / dist * (hi - dist) / (hi - lo));
        if (dist > 1e-3f) pan = Dot(d / dist, right);
    }
    float a = (1 - blend) + blend * att;
    float p = blend * pan * 0.8f;  // -1 left .. +1 right, equal-power; never wholly in one ear
    float angle = (p + 1) * kPi / 4;
    gl = v * a * std::cos(angle) * std::sqrt(2.0f);
    gr = v * a * std::sin(angle) * std::sqrt(2.0f);
}

// Adds one voice's next `frames` frames to `out`, its gains gliding over the block.
void MixVoice(Voice& v, float* out, int frames) {
    const WavData& c = *v.clip;
    const auto ch = static_cast<size_t>(c.channels);
    const auto clipFrames = static_cast<double>(c.samples.size() / ch);
    const float wantL = v.audible ? v.gainL : 0, wantR = v.audible ? v.gainR : 0;
    if (!v.started) { v.curL = wantL; v.curR = wantR; v.started = true; }
    const float stepL = (wantL - v.curL) / static_cast<float>(frames), stepR = (wantR - v.curR) / static_cast<float>(frames);
    float gl = v.curL, gr = v.curR;
    const bool silent = gl == 0 && gr == 0 && wantL == 0 && wantR == 0;
    if (silent) {  // keeps its place without mixing
        v.position += v.rate * frames;
        if (v.position >= clipFrames) {
            if (v.loop) v.position = std::fmod(v.position, clipFrames);
            else v.done = true;
        }
        return;
    }
    for (int i = 0; i < frames; ++i) {
        if (v.position >= clipFrames) {
            if (!v.loop) { v.done = true; break; }
            v.position = std::fmod(v.position, clipFrames);
        }
        auto i0 = static_cast<size_t>(v.position);
        size_t i1 = i0 + 1 < static_cast<size_t>(clipFrames) ? i0 + 1 : (v.loop ? 0 : i0);
        auto t = static_cast<float>(v.position - static_cast<double>(i0));
        float l = c.samples[i0 * ch] * (1 - t) + c.samples[i1 * ch] * t;
        float r = ch == 1 ? l : c.samples[i0 * ch + 1] * (1 - t) + c.samples[i1 * ch + 1] * t;
        gl += stepL;
        gr += stepR;
        out[2 * i] += l * gl;
        out[2 * i + 1] += r * gr;
        v.position += v.rate;
    }
    v.curL = wantL;
    v.curR = wantR;
}
}  // namespace

struct AudioMixer::Impl {
    SDL_AudioDeviceID device = 0;
    int rate = 48000;
    std::vector<Voice> voices;  // guarded by the device lock when there is a device
    bool paused = false;
    float master = 1;
    int voiceLimit = kDefaultVoiceLimit;
    int audible = 0;
    std::unique_ptr<WavWriter> capture;
    double captureDebt = 0;  // output frames owed to the capture, fractions carried over
    std::vector<float> block;

    void Lock() const { if (device) SDL_LockAudioDevice(device); }
    void Unlock() const { if (device) SDL_UnlockAudioDevice(device); }

    void Mix(float* out, int frames) {
        std::fill(out, out + frames * 2, 0.0f);
        if (paused) return;
        for (Voice& v : voices)
            if (!v.done && v.clip && !v.clip->samples.empty()) MixVoice(v, out, frames);
        for (int i = 0; i < frames * 2; ++i) {
            float s = out[i] * master;
            out[i] = s / (1 + std::fabs(s) * 0.25f);  // gentle limiter: many voices never clip hard
        }
    }

    static void Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<Impl*>(user);
        self->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
    }

    // Music is always heard; of the effects, the loudest at the listener up to the limit.
    void ChooseAudible() {
        std::vector<size_t> order(voices.size());
        std::iota(order.begin(), order.end(), size_t{0});
        auto loudness = [&](size_t i) {
            const Voice& v = voices[i];
            return (v.music ? 10.0f : 0.0f) + std::max(v.gainL, v.gainR);
        };
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return loudness(a) > loudness(b); });
        audible = 0;
        for (size_t i : order) {
            Voice& v = voices[i];
            bool wanted = !v.done && v.clip && std::max(v.gainL, v.gainR) > 1e-4f;
            v.audible = wanted && audible < voiceLimit;
            audible += v.audible ? 1 : 0;
        }
    }

    void Update(World& world);
};

void AudioMixer::Impl::Update(World& world) {
    // The listener: the drawing camera's pose (none: at the origin looking along +Z).
    Vec3 lp{}, right{1, 0, 0};
    if (Camera* cam = Camera::Drawing(world)) {
        lp = cam->node().position();
        right = cam->node().right();
    }
    const float effects = world.services().effectsVolume();
    auto gains = [&](const SoundSource& s, float volume, Voice& v) {
        Gains(s, volume, lp, right, v.baseL, v.baseR);
        v.music = s.music;
    };
    auto rateOf = [&](const WavData& clip, const SoundSource& s) {
        return static_cast<double>(clip.sampleRate) / rate * std::max(0.0f, s.pitch);
    };

    std::vector<SoundSource*> sources = world.FindAll<SoundSource>();
    Lock();
    paused = world.services().audioPaused();
    master = world.services().masterVolume();
    for (Voice& v : voices) v.seen = v.owner == nullptr;  // one-shots live until they end
    for (SoundSource* s : sources) {
        for (auto& shot : s->TakeOneShots()) {
            auto clip = LoadClip(world, shot.clip.path);
            if (!clip) continue;
            Voice v;
            v.clip = clip;
            v.rate = rateOf(*clip, *s);
            gains(*s, s->volume * shot.volume, v);
            v.seen = true;
            voices.push_back(std::move(v));
        }
        if (!s->isPlaying()) continue;
        auto it = std::find_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.owner == s; });
        if (it != voices.end() && it->serial != s->playSerial()) { it->done = true; it->owner = nullptr; it = voices.end(); }
        if (it == voices.end()) {
            Voice v;
            v.owner = s;
            v.ownerNode = &s->node();
            v.serial = s->playSerial();
            v.clip = LoadClip(world, s->playingClip().path);
            voices.push_back(std::move(v));
            it = voices.end() - 1;
        }
        if (!it->clip) continue;
        it->seen = true;
        it->loop = s->loop;
        it->rate = rateOf(*it->clip, *s);
        gains(*s, s->volume, *it);
    }
    // A finished voice of a source that still counts as playing stays (done) so it is not restarted.
    std::erase_if(voices, [](const Voice& v) { return !v.seen || (v.done && !v.owner); });
    // The effects volume reaches sounds already under way too (a one-shot ringing out).
    for (Voice& v : voices) {
        const float bus = v.music ? 1.0f : effects;
        v.gainL = v.baseL * bus;
        v.gainR = v.baseR * bus;
    }
    ChooseAudible();
    Unlock();
}

AudioMixer::AudioMixer() : impl_(std::make_unique<Impl>()) {}

void AudioMixer::Attach(World& world) {
    world_ = &world;
    world.AddHook(this);
}

namespace {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// True when the kernel offers an ALSA playback device. Without one, trying ALSA (or sndio, which goes
// through it here) only fills stderr with the libraries' complaints, so the drivers are tried without.
bool HasAlsaDevice() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/snd", ec))
        if (e.path().filename().string().rfind("pcmC", 0) == 0) return true;
    return false;
}

// The audio drivers SDL may try (unless the user or a test chose one): all it has, less ALSA and sndio without
// a device and the ones that play nowhere. Empty when none is left.
std::string DriversToTry() {
    std::string list;
    const bool alsa = HasAlsaDevice();
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (((name == "alsa" || name == "sndio") && !alsa) || name == "disk" || name == "dummy") continue;
        list += (list.empty() ? "" : ",") + name;
    }
    return list;
}
#endif
}  // namespace

std::unique_ptr<AudioMixer> AudioMixer::Open(World& world, std::string* error) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (!SDL_GetHint(SDL_HINT_AUDIODRIVER)) {  // (the SDL_AUDIODRIVER variable counts as the hint)
        const std::string drivers = DriversToTry();
        if (drivers.empty()) {
            if (error) *error = "no audio device: no sound card";
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioMixer> m(new AudioMixer());
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::Callback;
    want.userdata = m->impl_.get();
    m->impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!m->impl_->device) {
        if (error) *error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    m->impl_->rate = have.freq;
    m->Attach(world);
    SDL_PauseAudioDevice(m->impl_->device, 0);
    return m;
}

std::unique_ptr<AudioMixer> AudioMixer::OpenOffline(World& world, int sampleRate) {
    std::unique_ptr<AudioMixer> m(new AudioMixer());
    m->impl_->rate = std::max(1000, sampleRate);
    m->Attach(world);
    return m;
}

std::unique_ptr<AudioMixer> AudioMixer::OpenCapture(World& world, std::unique_ptr<WavWriter> out) {
    auto m = OpenOffline(world, out->sampleRate());
    m->impl_->capture = std::move(out);
    return m;
}

AudioMixer::~AudioMixer() {
    if (world_) world_->RemoveHook(this);
    if (impl_->device) {
        SDL_CloseAudioDevice(impl_->device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioMixer::WorldDestroyed(World&) { world_ = nullptr; }

int AudioMixer::sampleRate() const { return impl_->rate; }
int AudioMixer::voiceLimit() const { return impl_->voiceLimit; }
void AudioMixer::SetVoiceLimit(int limit) { impl_->voiceLimit = std::max(1, limit); }

int AudioMixer::activeVoices() const {
    impl_->Lock();
    int n = 0;
    for (auto& v : impl_->voices) n += v.done ? 0 : 1;
    impl_->Unlock();
    return n;
}

int AudioMixer::audibleVoices() const { return impl_->audible; }

void AudioMixer::Render(float* out, int frames) {
    if (impl_->device || frames <= 0) return;
    impl_->Mix(out, frames);
}

void AudioMixer::NodeDestroyed(World&, SceneNode& node) {
    // Sources on the node are about to be freed: forget them now, not at the next frame. A loop ends
    // with its source; a sound played once rings out (a button's click as its screen goes).
    impl_->Lock();
    for (Voice& v : impl_->voices)
        if (v.owner && v.ownerNode == &node) {
            v.owner = nullptr;
            v.done = v.done || v.loop;
        }
    impl_->Unlock();
}

void AudioMixer::AfterUpdate(World& world) {
    impl_->Update(world);
    if (!impl_->capture) return;
    impl_->captureDebt += static_cast<double>(world.time().unscaledDeltaTime) * impl_->rate;
    const auto frames = static_cast<int>(impl_->captureDebt);
    if (frames <= 0) return;
    impl_->captureDebt -= frames;
    impl_->block.resize(static_cast<size_t>(frames) * 2);
    impl_->Mix(impl_->block.data(), frames);
    impl_->capture->Write(impl_->block.data(), static_cast<size_t>(frames));
}

}  // namespace ws
