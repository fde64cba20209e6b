#include "platform/core/Services.h"

#include <algorithm>

#include "platform/core/Content.h"

namespace ws {

Services::Services() : contentRoot_(Content::DefaultRoot()), dataDirectory_(SettingsStore::UserDataDirectory()) {}

Services::~Services() {
    // Objects made for the world go in the reverse order of their making.
    while (!objects_.empty()) objects_.pop_back();
}

SettingsStore& Services::settings() {
    if (!settings_) {
        settings_ = std::make_unique<SettingsStore>(dataDirectory_ / "settings.txt", log_);
        // The player hears of a failed save once, on screen, not only on stderr.
        settings_->onSaveFailed = [this](const std::string& why) {
            if (saveFailureShown_) return;
            saveFailureShown_ = true;
            Notify("Progress could not be saved: " + why);
        };
    }
    return *settings_;
}

void Services::Notify(std::string text) {
    log_.Diag("notice: " + text);
    // Without a window nothing draws them away; a handful is all a screen shows anyway.
    if (notices_.size() >= 4) notices_.erase(notices_.begin());
    notices_.push_back({std::move(text)});
}

void Services::SetDataDirectory(std::filesystem::path dir) {
    dataDirectory_ = std::move(dir);
    settings_.reset();
}

void Services::SetMasterVolume(float v) { masterVolume_ = std::clamp(v, 0.0f, 1.0f); }
void Services::SetEffectsVolume(float v) { effectsVolume_ = std::clamp(v, 0.0f, 1.0f); }

}  // namespace ws
