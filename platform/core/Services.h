#pragma once
// What a world's components reach through their world besides its nodes: the log, the content root,
// the settings store, the sound switches, and one object of each type that lives as long as the world
// (the game's preferences, the ads config). Each world has its own; nothing here is shared between
// worlds or kept by the process.
//
//   world.services().settings().GetInt("level", 1);
//   services().log().Line("Level Complete");    // from a component (or log().Line)
//   services().SetAudioPaused(false);            // from a component
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Covers.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"

namespace ws {

class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // ---- the log: game lines and diagnostics (Log.h) ----
    Log& log() { return log_; }

    // ---- content: the directory holding scenes/, prefabs/, sounds/, images/ ... ----
    const std::filesystem::path& contentRoot() const { return contentRoot_; }
    void SetContentRoot(std::filesystem::path root) { contentRoot_ = std::move(root); }

    // ---- settings ----
    // The store in the data directory, opened at first use.
    SettingsStore& settings();
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    // Where settings live (default: SettingsStore::UserDataDirectory()); a store already open is
    // dropped (unflushed changes with it) and the next use opens the one there.
    void SetDataDirectory(std::filesystem::path dir);

    // ---- covers: what takes the whole screen from the level (Covers.h) ----
    Covers& covers() { return covers_; }
    const Covers& covers() const { return covers_; }

    // ---- sound: the global audio pause (sources stop advancing and fall silent) and the volumes:
    // the master over everything, the effects' over every sound that is not music ----
    // Paused when the game paused it or while a cover is up; SetAudioPaused is the game's own switch,
    // which a cover leaves alone.
    bool audioPaused() const { return audioPaused_ || covers_.up(); }
    void SetAudioPaused(bool paused) { audioPaused_ = paused; }
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);  // 0..1
    float effectsVolume() const { return effectsVolume_; }
    void SetEffectsVolume(float volume);  // 0..1

    // ---- notices: short messages for the player ("Progress could not be saved: ..."), drawn on
    // screen by the UI for kNoticeSeconds of real time each and also written as diagnostics ----
    struct Notice {
        std::string text;
        double shownAt = -1;  // real time the UI first drew it (-1: not yet)
    };
    static constexpr double kNoticeSeconds = 4;
    void Notify(std::string text);
    std::vector<Notice>& notices() { return notices_; }

    // ---- one object of a type for the life of the world, made by `make()` at first use ----
    template <class T, class Make>
    T& Get(Make&& make);
    template <class T>
    T* Find() const;

private:
    struct Slot {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    Log log_;  // first: it outlives everything below that may still report while it goes
    std::filesystem::path contentRoot_;
    std::filesystem::path dataDirectory_;
    std::unique_ptr<SettingsStore> settings_;
    Covers covers_;
    bool audioPaused_ = false;
    float masterVolume_ = 1;
    float effectsVolume_ = 1;
    std::vector<Slot> objects_;
    std::vector<Notice> notices_;
    bool saveFailureShown_ = false;
};

template <class T>
T* Services::Find() const {
    for (auto& s : objects_)
        if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.object.get());
    return nullptr;
}

template <class T, class Make>
T& Services::Get(Make&& make) {
    if (T* t = Find<T>()) return *t;
    std::shared_ptr<T> made = make();
    T& ref = *made;
    objects_.push_back({std::type_index(typeid(T)), std::move(made)});
    return ref;
}

}  // namespace ws
