/*
 * Fills the cards of an open level selection with pictures and draws the missing ones. DrawPixels
 * works out the content tag once, removes pictures that carry another tag, then gives a card its
 * file if that exists or has DrawOne make it. DrawOne builds a second world on first need and
 * keeps it in side_ for the next levels, until no LevelSelection is found. A failed build or write
 * sets failed_: no new picture is tried after that, but those on disk are still shown.
 */
#include "app/LevelCardLayer.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "flow/LevelSelection.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/window/ScenePicture.h"

namespace ws {

namespace {

// h is the hash so far, so several files can be chained into one value. The loop variable is
// unsigned so that bytes above 127 are not sign-extended.
std::uint64_t Fnv1a(std::uint64_t h, const std::string& bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A file that cannot be opened reads as an empty string, which leaves Fnv1a's value as it was.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The card's view of a level: from above and behind its spawn point, looking a little ahead of it.
PictureView CardView(const SceneNode& spawn) {
    Vec3 f = spawn.forward();
    f.y = 0;
    // A spawn facing straight up or down has no direction left once y is dropped, so +z stands in.
    // With the spawn at the origin facing +z, at is (0, 1, 4) and eye is (3, 6, -11).
    f = f.SqrMagnitude() > 1e-6f ? f.Normalized() : Vec3{0, 0, 1};
    const Vec3 right{f.z, 0, -f.x};
    PictureView v;
    v.at = spawn.position() + f * 4.0f + Vec3{0, 1.0f, 0};
    v.eye = spawn.position() - f * 11.0f + right * 3.0f + Vec3{0, 6.0f, 0};
    return v;
}

}  // namespace

LevelCardLayer::LevelCardLayer() = default;
// Defined here, where World.h is included, because destroying side_ needs the complete World type.
LevelCardLayer::~LevelCardLayer() = default;

std::filesystem::path LevelCardLayer::PicturePath(const std::filesystem::path& dataDir, const std::string& tag, int n) {
    return dataDir / "cards" / ("level" + std::to_string(n) + "-" + tag + ".png");
}

std::string LevelCardLayer::ContentTag(const std::filesystem::path& contentRoot) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char* rel : {"scenes/GamePlay.json", "prefabs/Town.json"}) h = Fnv1a(h, Slurp(contentRoot / rel));
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

void LevelCardLayer::DrawPixels(World& world, Renderer& renderer, int, int) {
    const LevelSelection* sel = world.FindFirst<LevelSelection>();
    if (!sel) {
        side_.reset();  // off the screen: the play scene built for the pictures goes
        for_ = nullptr;
        return;
    }
    std::filesystem::path dataDir = world.services().dataDirectory();
    if (dataDir.empty()) dataDir = SettingsStore::UserDataDirectory();
    if (tag_.empty()) {
        tag_ = ContentTag(world.services().contentRoot());
        // Pictures of content that has changed since are not shown again: they go.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dataDir / "cards", ec)) {
            const std::string name = e.path().filename().string();
            // Only names that start with "level" are candidates, so other files in the folder
            // stay.
            if (name.rfind("level", 0) == 0 && name.find("-" + tag_ + ".png") == std::string::npos) std::filesystem::remove(e.path(), ec);
        }
    }
    bool drewOne = false;
    for (size_t i = 0; i < sel->pictures.size(); ++i) {
        UiImage* image = sel->pictures[i].get();
        if (!image) continue;
        const int n = static_cast<int>(i) + 1;
        const std::filesystem::path file = PicturePath(dataDir, tag_, n);
        if (image->sprite.path == file.string()) continue;
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            // Skips this card instead of ending the loop, so later cards whose pictures exist are
            // still filled this frame.
            if (drewOne || failed_) continue;  // one picture a frame
            drewOne = true;
            if (!DrawOne(world, renderer, n, file)) continue;
        }
        image->sprite = ImageRef{file.string()};
        image->color = Color{1, 1, 1, 1};
    }
    for_ = sel;
}

bool LevelCardLayer::DrawOne(World& world, Renderer& renderer, int n, const std::filesystem::path& file) {
    Log& log = world.services().log();
    if (!side_) {
        side_ = std::make_unique<World>();
        side_->SetInert();  // built, never started: no component hears of its creation
        side_->services().SetContentRoot(world.services().contentRoot());
        std::string error;
        World::SceneBuild build = SceneFiles::Prepare(*side_, "GamePlay", &error);
        if (!build || !build(*side_)) {
            log.Diag("level cards: the play scene cannot be built for their pictures: " + error);
            failed_ = true;
            side_.reset();
            return false;
        }
    }
    SceneNode* levels = side_->FindIncludingInactive("Levels");
    SceneNode* spawn = side_->FindIncludingInactive("Spawns/Spawn" + std::to_string(n));
    if (!levels || !spawn || n > static_cast<int>(levels->children().size())) return false;
    // side_ is reused from level to level, so the root shown for the previous picture has to be
    // switched off as well: for n = 2 only index 1 stays active.
    for (size_t i = 0; i < levels->children().size(); ++i) levels->children()[i]->SetActive(static_cast<int>(i) == n - 1);
    PictureView view = CardView(*spawn);
    // A level may say where its picture is taken from (where the default would look at a wall).
    if (SceneNode* eye = levels->children()[static_cast<size_t>(n - 1)]->FindChild("CardView"))
        if (SceneNode* at = eye->FindChild("At")) view = PictureView{eye->position(), at->position()};
    std::string error;
    if (!WriteScenePicture(renderer, *side_, view, kWidth, kHeight, file, &error)) {
        log.Diag("level cards: " + error);
        failed_ = true;
        return false;
    }
    return true;
}

}  // namespace ws
