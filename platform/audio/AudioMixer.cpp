/*
 * Mixes the world's sound sources into one stereo stream for SDL. AfterUpdate, on the game's side,
 * brings the list of voices in line with the sources; Impl::Callback, on SDL's audio thread, turns
 * that list into samples. Voices, pause flag and master volume are shared between the two, so the
 * game side touches them under the device lock, which SDL also holds during the callback. A source
 * finds its voice again by its address and play serial.
 */
#include "platform/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/SoundSource.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace ws {

namespace {
// One sound in progress, with all the callback needs to play it without reaching into the source.
struct Voice {
    const SoundSource* owner = nullptr;  // nullptr for a one-shot; compared, never dereferenced
    const SceneNode* ownerNode = nullptr;
    // Copied from the source's playSerial(); a later mismatch makes AfterUpdate replace the voice.
    unsigned serial = 0;
    std::shared_ptr<const WavData> clip;
    double position = 0;  // in clip frames
    double rate = 1;      // clip frames per device frame
    float gainL = 1, gainR = 1;
    bool loop = false;
    bool done = false;
    bool seen = false;  // still wanted this frame
};
}  // namespace

struct AudioMixer::Impl {
    SDL_AudioDeviceID device = 0;
    int deviceRate = 48000;
    std::vector<Voice> voices;  // guarded by the device lock
    bool paused = false;
    float master = 1;

    static void Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<Impl*>(user);
        auto* out = reinterpret_cast<float*>(stream);
        // A frame is two floats, so 8192 bytes make 1024 frames.
        int frames = len / static_cast<int>(2 * sizeof(float));
        // Voices are added on top of each other, so the buffer has to start silent. While paused
        // this silence is the whole output and no position advances.
        std::fill(out, out + frames * 2, 0.0f);
        if (self->paused) return;
        for (Voice& v : self->voices) {
            if (v.done || !v.clip || v.clip->samples.empty()) continue;
            const WavData& c = *v.clip;
            // Samples are interleaved: 96000 values in two channels are 48000 frames.
            auto clipFrames = static_cast<double>(c.samples.size() / static_cast<size_t>(c.channels));
            for (int i = 0; i < frames; ++i) {
                if (v.position >= clipFrames) {
                    if (!v.loop) { v.done = true; break; }
                    // Keeps the overshoot so that loops stay in time: in a clip of 100 frames,
                    // position 100.5 goes on at 0.5.
                    v.position = std::fmod(v.position, clipFrames);
                }
                auto i0 = static_cast<size_t>(v.position);
                // The last frame blends into the first when looping and into itself otherwise,
                // which keeps the index in range.
                size_t i1 = i0 + 1 < static_cast<size_t>(clipFrames) ? i0 + 1 : (v.loop ? 0 : i0);
                auto t = static_cast<float>(v.position - static_cast<double>(i0));
                float l, r;
                if (c.channels == 1) {
                    l = r = c.samples[i0] * (1 - t) + c.samples[i1] * t;
                } else {
                    size_t ch = static_cast<size_t>(c.channels);
                    // The first two channels are used; further ones are stepped over.
                    l = c.samples[i0 * ch] * (1 - t) + c.samples[i1 * ch] * t;
                    r = c.samples[i0 * ch + 1] * (1 - t) + c.samples[i1 * ch + 1] * t;
                }
                out[2 * i] += l * v.gainL;
                out[2 * i + 1] += r * v.gainR;
                v.position += v.rate;
            }
        }
        for (int i = 0; i < frames * 2; ++i) {
            float s = out[i] * self->master;
            out[i] = s / (1 + std::fabs(s) * 0.25f);  // gentle limiter: many voices never clip hard
        }
    }
};

// Returns null, with the reason in `error` if one was passed, when the subsystem or the device
// cannot be opened. The world must outlive the mixer, whose destructor still calls it.
std::unique_ptr<AudioMixer> AudioMixer::Open(World& world, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioMixer> m(new AudioMixer());
    m->impl_ = std::make_unique<Impl>();
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::Callback;
    want.userdata = m->impl_.get();
    // Only the rate may differ from the request, so the callback can count on stereo floats.
    m->impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!m->impl_->device) {
        if (error) *error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    m->impl_->deviceRate = have.freq;
    m->world_ = &world;
    world.AddHook(m.get());
    // SDL opens a device paused; it is started last, once the rate is stored.
    SDL_PauseAudioDevice(m->impl_->device, 0);
    return m;
}

AudioMixer::~AudioMixer() {
    // The hook goes first, so the world no longer calls in. Closing the device then ends the
    // callbacks before impl_, which they read, is freed.
    if (world_) world_->RemoveHook(this);
    // Without a device Open has already quit the subsystem, so it is not quit twice.
    if (impl_ && impl_->device) {
        SDL_CloseAudioDevice(impl_->device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int AudioMixer::activeVoices() const {
    SDL_LockAudioDevice(impl_->device);
    int n = 0;
    // Finished voices can remain in the list, so they are left out of the count.
    for (auto& v : impl_->voices) n += v.done ? 0 : 1;
    SDL_UnlockAudioDevice(impl_->device);
    return n;
}

void AudioMixer::NodeDestroyed(World&, SceneNode& node) {
    // Sources on the node are about to be freed: forget them now, not at the next frame.
    SDL_LockAudioDevice(impl_->device);
    // Voices are matched by address, and a later source could be given the freed one.
    for (Voice& v : impl_->voices)
        if (v.owner && v.ownerNode == &node) { v.owner = nullptr; v.done = true; }
    SDL_UnlockAudioDevice(impl_->device);
}

void AudioMixer::AfterUpdate(World& world) {
    // The listener: the drawing camera's pose (none: at the origin looking along +Z).
    Vec3 lp{}, right{1, 0, 0};
    if (Camera* cam = Camera::Drawing(world)) {
        lp = cam->node().position();
        right = cam->node().right();
    }
    auto gains = [&](const SoundSource& s, float volume, float& gl, float& gr) {
        float v = std::clamp(volume, 0.0f, 1.0f);
        float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
        float att = 1, pan = 0;
        if (blend > 0) {
            Vec3 d = s.node().position() - lp;
            float dist = d.Magnitude();
            float lo = std::max(0.01f, s.minDistance), hi = std::max(lo + 0.01f, s.maxDistance);
            // Falls from 1 at `lo` to 0 at `hi`: with 1 and 10, a distance of 4 gives 1/4 x 6/9,
            // about 0.17.
            att = dist <= lo ? 1 : (dist >= hi ? 0 : lo / dist * (hi - dist) / (hi - lo));
            if (dist > 1e-3f) pan = Dot(d / dist, right);
        }
        float a = (1 - blend) + blend * att;
        float p = blend * pan;  // -1 left .. +1 right, equal-power
        float angle = (p + 1) * kPi / 4;
        // The factor sqrt(2) keeps a centred sound at v x a on both sides; at full right it is 0
        // on the left and about 1.41 times that on the right.
        gl = v * a * std::cos(angle) * std::sqrt(2.0f);
        gr = v * a * std::sin(angle) * std::sqrt(2.0f);
    };

    std::vector<SoundSource*> sources = world.FindAll<SoundSource>();
    // Held until the list is complete, so the callback never meets it half updated.
    SDL_LockAudioDevice(impl_->device);
    impl_->paused = world.services().audioPaused();
    impl_->master = world.services().masterVolume();
    auto& voices = impl_->voices;
    for (Voice& v : voices) v.seen = v.owner == nullptr;  // one-shots live until they end
    for (SoundSource* s : sources) {
        // Taken even from a source that is not playing. Gain and rate are set once here, so a
        // one-shot does not follow its source afterwards.
        for (auto& shot : s->TakeOneShots()) {
            auto clip = LoadClip(world, shot.clip.path);
            if (!clip) continue;
            Voice v;
            v.clip = clip;
            // A 24000 Hz clip on a 48000 Hz device advances half a clip frame per device frame at
            // pitch 1. A negative pitch counts as 0.
            v.rate = static_cast<double>(clip->sampleRate) / impl_->deviceRate * std::max(0.0f, s->pitch);
            gains(*s, s->volume * shot.volume, v.gainL, v.gainR);
            v.seen = true;
            voices.push_back(std::move(v));
        }
        // The voice of a stopped source stays unseen and is removed by the sweep below.
        if (!s->isPlaying()) continue;
        auto it = std::find_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.owner == s; });
        // Same source but a new serial: the old voice is given up and a fresh one starts from
        // position 0.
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
        // A voice whose clip did not load stays unseen and is swept out, so the next update tries
        // again.
        if (!it->clip) continue;
        it->seen = true;
        it->loop = s->loop;
        it->rate = static_cast<double>(it->clip->sampleRate) / impl_->deviceRate * std::max(0.0f, s->pitch);
        gains(*s, s->volume, it->gainL, it->gainR);
    }
    // A finished voice of a source that still counts as playing stays (done) so it is not restarted.
    std::erase_if(voices, [](const Voice& v) { return !v.seen || (v.done && !v.owner); });
    SDL_UnlockAudioDevice(impl_->device);
}

}  // namespace ws
