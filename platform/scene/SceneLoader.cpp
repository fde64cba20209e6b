// Scene files: reading (SceneReader.h), building (SceneBuild.h), and the world's loader.
#include "platform/scene/SceneLoader.h"

#include <new>
#include <stdexcept>

#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneBuild.h"
#include "platform/scene/SceneReader.h"

namespace ws {

using namespace scene_detail;

namespace {

// Reads and checks a scene text without building it. The result is a resolved description, or
// nullptr with the reason in error, which may itself be null. What was read before a failure is
// dropped with desc.
std::shared_ptr<SceneDesc> Read(World& world, std::string_view text, const std::string& label, std::string* error) {
    Reader reader(world, world.services().contentRoot());
    // The label becomes entry 0 of files, matching the file index 0 given to ReadScene, so
    // messages about this text start with it.
    reader.files.push_back(label);
    reader.prefabRootNames_.push_back("");
    auto desc = std::make_shared<SceneDesc>();
    Arena arena;  // outlives every document read below
    try {
        json doc;
        std::string err;
        if (!ParseStrict(text, doc, err)) throw LoadError{label + ": " + err};
        reader.ReadScene(doc, 0, *desc);
        // Must follow the complete read, because a reference may name a node further down the
        // file.
        reader.Resolve(*desc);
    } catch (const LoadError& e) {
        if (error) *error = ClipMessage(e.message);
        return nullptr;
    } catch (const std::bad_alloc&) {
        // The limits keep real and hostile files far from this; should memory still run out, the
        // load is refused like any other.
        if (error) *error = label + ": not enough memory to read it";
        return nullptr;
    } catch (const std::length_error&) {
        if (error) *error = label + ": not enough memory to read it";
        return nullptr;
    }
    return desc;
}

// Wraps the description in a function that builds it later. The shared pointer keeps it alive
// until then, and copies of the function share it.
World::SceneBuild MakeBuild(std::shared_ptr<SceneDesc> desc, std::string name, bool newScene) {
    return [desc = std::move(desc), name = std::move(name), newScene](World& w) {
        // Checked when the function runs, not when it is made, since kept nodes can disappear in
        // between. It comes before BeginScene, so a refused scene is never begun.
        if (!KeptTargetsAlive(*desc)) {
            w.services().log().Diagf("scene \"{}\": a node kept across scenes that it refers to is gone; not built", name);
            return false;
        }
        if (newScene) w.BeginScene(name);
        Build(w, *desc, nullptr);
        return true;
    };
}

// Why the world's installed loader last refused a scene.
struct LastRefusal {
    std::string error;
};
// The text lives among the world's services, so each world has its own; the function given to Get
// makes the holder.
std::string& LastErrorOf(World& world) {
    return world.services().Get<LastRefusal>([] { return std::make_shared<LastRefusal>(); }).error;
}

}  // namespace

// ====================================================================== public

World::SceneBuild SceneFiles::PrepareText(World& world, std::string_view text, const std::string& label,
                                          std::string* error) {
    auto desc = Read(world, text, label, error);
    if (!desc) return {};
    return MakeBuild(std::move(desc), label, true);
}

World::SceneBuild SceneFiles::Prepare(World& world, const std::string& name, std::string* error) {
    auto fail = [&](std::string why) -> World::SceneBuild {
        if (error) *error = ClipMessage(std::move(why));
        return {};
    };
    // Comes before the name is put into a path, so a name with slashes or dots gets no further.
    if (!Content::IsPlainName(name))
        return fail("scene name \"" + name + "\" is not a plain name (letters, digits and '_' only)");
    // The scene file passes the same containment check as every other content path: a link that
    // leads out of the content root is refused.
    std::string why;
    auto file = Content::Resolve(world.services().contentRoot(), "scenes/" + name + ".json", &why);
    if (!file) return fail("scene \"" + name + "\": " + why);
    std::error_code ec;
    // A file whose existence cannot be determined counts as missing.
    if (!std::filesystem::exists(*file, ec)) return fail("unknown scene \"" + name + "\": no file " + file->string());
    std::string text;
    if (!ReadSceneFile(*file, text, why)) return fail("scene \"" + name + "\": " + file->string() + " " + why);
    auto desc = Read(world, text, file->string(), error);
    // Read has already written the reason to error, so fail is not used here.
    if (!desc) return {};
    return MakeBuild(std::move(desc), name, true);
}

const std::string& SceneFiles::LastError(World& world) { return LastErrorOf(world); }

void SceneFiles::Install(World& world) {
    world.SetSceneLoader([&world](const std::string& name) -> World::SceneBuild {
        std::string error;
        auto build = Prepare(world, name, &error);
        // Stored after every attempt, so a successful load clears the reason of an earlier
        // refusal.
        LastErrorOf(world) = error;
        if (!build) world.services().log().Diagf("cannot load scene \"{}\": {}", name, error);
        return build;
    });
}

// Builds at once and without BeginScene, so the nodes join what the world already holds. Nothing
// runs between reading and building, so the kept targets are not checked again.
bool SceneFiles::LoadText(World& world, std::string_view text, const std::string& label, std::string* error) {
    auto desc = Read(world, text, label, error);
    if (!desc) return false;
    Build(world, *desc, nullptr);
    return true;
}

// The prefab takes the same path as a scene file, so it meets the same checks. The small document
// is written out as text because Read takes text, and dump escapes quotes in the path.
SceneNode* SceneFiles::Instantiate(World& world, std::string_view prefabPath, SceneNode* parent, std::string* error) {
    // A one-node scene holding an instance of the prefab.
    json doc = {{"nodes", json::array({json{{"prefab", std::string(prefabPath)}}})}};
    auto desc = Read(world, doc.dump(), "instance of " + std::string(prefabPath), error);
    if (!desc) return nullptr;
    auto roots = Build(world, *desc, parent);
    // Gives the first root created, or nullptr if there is none. That case leaves error as it was.
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace ws
