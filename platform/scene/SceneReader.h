#pragma once
// Private to platform/scene: reads scene and prefab documents into a SceneDescription, checking every
// key, type, field and value as it goes; any problem throws LoadError naming the file, the JSON pointer,
// the node path and what was expected. Its work is spread over one file per concept:
//   SceneReader.cpp      the scene document, nodes and components, errors
//   SceneFields.cpp      field values decoded by the field's kind (numbers, vectors, colours, enums,
//                        references, event bindings)
//   ScenePrefabs.cpp     prefab files, their instances and overrides
//   SceneAnimations.cpp  an AnimationDriver's states, tracks and transitions
//   SceneReferences.cpp  node paths resolved to nodes and components (or kept nodes)
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/SceneDescription.h"
#include "platform/scene/StrictJson.h"

namespace ws::scene_detail {

// Limits no real scene comes near (the largest shipped file is 250 KB and a few thousand nodes); past
// them a load is refused with the limit named, before memory or the stack run out.
inline constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
inline constexpr size_t kMaxNodes = 100000;  // in one scene or prefab, after prefab expansion
inline constexpr int kMaxNodeDepth = 100;    // nodes inside nodes, through prefab instances too
// Elements of one list field (the longest shipped list has a few dozen), unless the field sets its own.
inline constexpr size_t kMaxListLength = 1000;

// The text of a scene or prefab file; false with `why` ("cannot be read", "is larger than ...").
bool ReadSceneFile(const std::filesystem::path& p, std::string& out, std::string& why);
// A message cut to a readable length (the start and the end kept), so that a hostile value cannot make
// one huge.
std::string ClipMessage(std::string message);

class Reader {
public:
    Reader(World& world, std::filesystem::path root) : world_(world), root_(std::move(root)) {}

    std::vector<std::string> files;  // labels of the files read (index = PathRef::file)
    std::vector<std::string> prefabRootNames_;  // per file index: the prefab root's written name ("" for scenes)

    void ReadScene(const json& doc, int file, SceneDesc& out);
    // Resolves every reference and binding of a scene read in full; checks animation targets.
    void Resolve(SceneDesc& d);
    // A prefab file read into its own description; its root is node 0.
    const SceneDesc& Prefab(std::string_view path, int file, const Ptr& ptr);

private:
    // ---- errors and files (SceneReader.cpp)
    [[noreturn]] void Fail(int file, const Ptr& ptr, const std::string& nodePath, const std::string& msg);
    void Expect(bool ok, int file, const Ptr& ptr, const std::string& nodePath, const std::string& what,
                const json& got);

    // ---- nodes and components (SceneReader.cpp)
    static std::string Child(const std::string& np, const std::string& name);
    void ReadTransformKeys(const json& j, int file, const Ptr& ptr, const std::string& np, NodeDesc& n,
                           const std::string& key, const json& v);
    std::string ReadName(const json& v, int file, const Ptr& p, const std::string& np);
    // Reads a node (or a prefab instance) into `out` under `parent`; returns its index. `base` is where
    // paths written in this file start (-1: scene roots); `np` is the parent's node path.
    int ReadNode(const json& j, int file, const Ptr& ptr, int parent, int base, const std::string& parentPath,
                 SceneDesc& out);
    void ReadChildren(const json& arr, int file, const Ptr& ptr, const std::string& np, int index, int base,
                      SceneDesc& out);
    void CheckUniqueNames(SceneDesc& out, int parent, int file, const Ptr& ptr = "", const std::string& np = "");
    void ReadComponents(const json& arr, int file, const Ptr& ptr, const std::string& np, int index, int base,
                        SceneDesc& out);
    // Reads {type, enabled, fields, animation} into c (type already set when merging an override).
    void ReadComponentBody(const json& j, int file, const Ptr& p, const std::string& np, int base, CompDesc& c,
                           bool fresh);

    // ---- field values (SceneFields.cpp)
    float Number(const json& j, int file, const Ptr& ptr, const std::string& np);
    // An int, within `limit` when the field has one.
    int Integer(const json& j, int file, const Ptr& ptr, const std::string& np, const IntLimit* limit = nullptr);
    Vec3 Vector(const json& j, int file, const Ptr& ptr, const std::string& np);
    Color Colour(const json& j, int file, const Ptr& ptr, const std::string& np);
    PathRef Path(const json& j, int file, const Ptr& ptr, const std::string& np, int base);
    Value ReadValue(const FieldInfo& f, const json& j, int file, const Ptr& ptr, const std::string& np, int base);
    static std::string WantedType(const FieldInfo& f);
    // A content path (a sound, an image, a model) must stay under the root; a missing file is a warning.
    void CheckContentPath(const std::string& path, int file, const Ptr& ptr, const std::string& np);
    const TypeInfo* TypeByName(const json& j, int file, const Ptr& ptr, const std::string& np);
    BindingValue ReadBinding(const json& j, int file, const Ptr& ptr, const std::string& np, int base);

    // ---- prefab instances (ScenePrefabs.cpp)
    int ReadInstance(const json& j, int file, const Ptr& ptr, int parent, int base, const std::string& parentPath,
                     SceneDesc& out);
    void ReadOverride(const json& j, int file, const Ptr& p, const std::string& np, int target, int base,
                      SceneDesc& out);
    static int FindBelow(const SceneDesc& d, int from, std::string_view rel);

    // ---- animation data (SceneAnimations.cpp)
    std::shared_ptr<AnimationData> ReadAnimation(const json& j, int file, const Ptr& p, const std::string& np);
    AnimState ReadState(const json& j, int file, const Ptr& p, const std::string& np);
    AnimTrack ReadTrack(const json& j, int file, const Ptr& p, const std::string& np);
    AnimTransition ReadTransition(const json& j, int file, const Ptr& p, const std::string& np);
    void CheckAnimationTargets(const SceneDesc& d, int node, const CompDesc& c);

    // ---- references (SceneReferences.cpp)
    int FindNode(const SceneDesc& d, const PathRef& p, std::string* rest);
    // The name the prefab file gave its root (paths in that file start with it).
    const std::string& prefabRootName(const PathRef& p);
    std::string DescribeMiss(const SceneDesc&, const PathRef& p);
    void ResolveRef(const SceneDesc& d, RefValue& r, const FieldInfo& f);
    void ResolveBinding(const SceneDesc& d, BindingValue& b);

    World& world_;
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<SceneDesc>> prefabs_;
    int depth_ = 0;      // prefab instances inside prefab instances
    int nodeDepth_ = 0;  // nodes inside nodes
    void CheckNodeCount(const SceneDesc& out, int file, const Ptr& ptr, const std::string& np);
};

}  // namespace ws::scene_detail
