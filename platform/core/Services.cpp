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
    if (!settings_) settings_ = std::make_unique<SettingsStore>(dataDirectory_ / "settings.txt");
    return *settings_;
}

void Services::SetDataDirectory(std::filesystem::path dir) {
    dataDirectory_ = std::move(dir);
    settings_.reset();
}

void Services::SetMasterVolume(float v) { masterVolume_ = std::clamp(v, 0.0f, 1.0f); }

}  // namespace ws
