#pragma once
// Scene files and prefabs: JSON under the content root (scenes/NAME.json, prefabs/...), read strictly
// and built into a World. The format is described in docs/scene-format.md.
//
// Loading has two steps. Prepare reads the file (and every prefab it uses), checks every type, field,
// value, method and path, and resolves references; any problem is an error naming the file, the place
// in it (a JSON pointer, plus the node path) and what was expected, and nothing is touched. Only then
// does it return the build step, which creates the nodes inside a load batch so that every field is
// filled before any component hears of its creation.
#include <string>
#include <string_view>

#include "platform/core/World.h"

namespace ws {

namespace SceneFiles {
// Reads and checks content/scenes/NAME.json. NAME must be a plain name; it is checked first.
World::SceneBuild Prepare(World& world, const std::string& name, std::string* error);
// As Prepare, from JSON text; `label` stands for the file name in messages and is the scene's name.
World::SceneBuild PrepareText(World& world, std::string_view json, const std::string& label, std::string* error);
// Installs Prepare as the world's scene loader; refusals are diagnostics in the world's log.
void Install(World& world);
// The last reason the world's installed loader refused a scene (empty after a success).
const std::string& LastError(World& world);
// Reads, checks and builds a scene from text now, beside whatever is loaded (tests, tools).
bool LoadText(World& world, std::string_view json, const std::string& label, std::string* error);
// Reads a prefab file (a content path such as "prefabs/Crate.json") and builds one instance of it
// under `parent` (nullptr: a new root). nullptr with *error when the prefab is not valid.
SceneNode* Instantiate(World& world, std::string_view prefabPath, SceneNode* parent, std::string* error);
}  // namespace SceneFiles

}  // namespace ws
