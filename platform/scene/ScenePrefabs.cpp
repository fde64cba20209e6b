// Prefabs: files read once per scene, instances copied in place with their overrides.
#include "platform/scene/SceneReader.h"

#include <fmt/format.h>

#include <unordered_set>

#include "platform/core/Content.h"

namespace ws::scene_detail {

// Keeps one parsed description per prefab file and copies it in wherever an instance asks for it.
// ReadInstance gets the description from Prefab, appends its nodes to the target with their
// indices shifted, then lays the instance's own keys, overrides, components and children on top,
// in that order. Prefab calls ReadNode, which can come back to ReadInstance for a nested prefab,
// so both run while outer files are still half read. Overrides change the copy only; the kept
// description serves later instances as its file wrote it.
const SceneDesc& Reader::Prefab(std::string_view path, int file, const Ptr& ptr) {
    std::string why;
    auto resolved = Content::Resolve(root_, path, &why);
    if (!resolved) Fail(file, ptr, "", why);
    std::string key = resolved->string();
    if (auto it = prefabs_.find(key); it != prefabs_.end()) {
        if (!it->second) Fail(file, ptr, "", "prefab \"" + std::string(path) + "\" contains itself");
        return *it->second;
    }
    std::string text;
    if (!ReadSceneFile(*resolved, text, why)) Fail(file, ptr, "", "prefab \"" + std::string(path) + "\" " + why);
    prefabs_[key] = nullptr;  // being read: an instance of it inside itself is a cycle
    // The label goes in before parsing because Fail looks it up by this index, and
    // prefabRootNames_ must grow in step with files.
    int pf = static_cast<int>(files.size());
    files.push_back((root_ / std::string(path)).string());
    prefabRootNames_.emplace_back();
    json doc;
    std::string err;
    if (!ParseStrict(text, doc, err)) throw LoadError{files[static_cast<size_t>(pf)] + ": " + err};
    auto desc = std::make_unique<SceneDesc>();
    Expect(doc.is_object(), pf, "", "", "a prefab: one node object", doc);
    int r = ReadNode(doc, pf, "", -1, -1, "", *desc);
    desc->roots.push_back(r);
    prefabRootNames_[static_cast<size_t>(pf)] = desc->nodes[static_cast<size_t>(r)].name;
    // Replacing the null marks the file as finished. The description sits behind a unique_ptr in a
    // map, so the returned reference stays good when further prefabs are added.
    auto& slot = prefabs_[key];
    slot = std::move(desc);
    return *slot;
}

int Reader::ReadInstance(const json& j, int file, const Ptr& ptr, int parent, int base, const std::string& parentPath,
                 SceneDesc& out) {
    static const std::unordered_set<std::string> kKeys = {"prefab", "name", "tag", "layer", "active", "position",
                                                          "rotation", "scale", "overrides", "components", "children"};
    // The const lookup needs the key to exist; ReadNode comes here only after finding "prefab".
    Expect(j["prefab"].is_string(), file, ptr / "prefab", parentPath, "a prefab path (\"prefabs/Name.json\")", j["prefab"]);
    std::string path = j["prefab"].get<std::string>();
    // Counts files being read inside one another, so a chain of different prefabs ends here; a
    // cycle is caught earlier by the null entry in prefabs_.
    if (depth_ > 32) Fail(file, ptr / "prefab", parentPath, "prefabs nested too deeply");
    ++depth_;
    const SceneDesc& pre = Prefab(path, file, ptr / "prefab");
    --depth_;
    // Copy the prefab's nodes, shifting every index by the offset; refused before the copy when they
    // would pass the node limit (nine small files can ask for 10^8).
    if (out.nodes.size() + pre.nodes.size() > kMaxNodes)
        Fail(file, ptr / "prefab", parentPath,
             fmt::format("more than {} nodes (with prefabs expanded), the limit of one scene", kMaxNodes));
    int offset = static_cast<int>(out.nodes.size());
    for (const NodeDesc& src : pre.nodes) {
        NodeDesc n = src;
        // The prefab's root (parent -1) hangs under the instance's parent, the rest shift. With
        // offset 5, a node at 2 whose parent is 0 lands at 7 with parent 5.
        n.parent = src.parent < 0 ? parent : src.parent + offset;
        for (int& c : n.children) c += offset;
        for (auto& c : n.comps)
            for (auto& fs : c.fields)
                for (auto& v : fs.values) {
                    // Paths written in the prefab file start at its root, so their base moves with
                    // the copy; a base of -1 is no index and stays.
                    if (auto* r = std::get_if<RefValue>(&v)) { if (r->at.base >= 0) r->at.base += offset; }
                    else if (auto* bs = std::get_if<std::vector<BindingValue>>(&v))
                        for (auto& b : *bs)
                            if (b.target.at.base >= 0) b.target.at.base += offset;
                }
        // Depth counts through instances, also of a prefab read (and kept) before.
        if (parent >= 0) n.depth += out.nodes[static_cast<size_t>(parent)].depth;
        // nodeDepth_ cannot catch this, since it counts nodes being read and a kept prefab is
        // copied without reading.
        if (n.depth > kMaxNodeDepth)
            Fail(file, ptr / "prefab", parentPath, fmt::format("nodes nested more than {} deep, the limit", kMaxNodeDepth));
        out.nodes.push_back(std::move(n));
    }
    // A prefab's root is its node 0, so its copy is the first one appended.
    int index = offset;
    if (parent >= 0) out.nodes[static_cast<size_t>(parent)].children.push_back(index);
    std::string np;
    {
        // The name is settled before np is built, because later messages and paths use it. Without
        // "name" the prefab's own root name stays.
        auto nameIt = j.find("name");
        if (nameIt != j.end()) out.nodes[static_cast<size_t>(index)].name = ReadName(*nameIt, file, ptr / "name", parentPath);
        np = Child(parentPath, out.nodes[static_cast<size_t>(index)].name);
    }
    for (auto& [k, v] : j.items()) {
        if (!kKeys.count(k))
            Fail(file, ptr / k, np, "unknown key \"" + k + "\" (a prefab instance has prefab, name, tag, layer, "
                                          "active, position, rotation, scale, overrides, components, children)");
        ReadTransformKeys(j, file, ptr, np, out.nodes[static_cast<size_t>(index)], k, v);
    }
    // Overrides run before this instance's components and children are added, so they can reach
    // only what the prefab itself brought.
    if (auto it = j.find("overrides"); it != j.end()) {
        Ptr op = ptr / "overrides";
        Expect(it->is_object(), file, op, np, "an object: node path inside the prefab (\".\" for its root) -> changes", *it);
        for (auto& [rel, ov] : it->items()) {
            Ptr p = op / rel;
            int target = rel == "." ? index : FindBelow(out, index, rel);
            if (target < 0) Fail(file, p, np, "the prefab has no node \"" + rel + "\" below its root");
            ReadOverride(ov, file, p, rel == "." ? np : Child(np, rel), target, base, out);
        }
    }
    if (auto it = j.find("components"); it != j.end()) ReadComponents(*it, file, ptr / "components", np, index, base, out);
    if (auto it = j.find("children"); it != j.end()) ReadChildren(*it, file, ptr / "children", np, index, base, out);
    return index;
}

// Changes one copied node in place: keys that are absent keep the prefab's values. `base` belongs
// to the file holding the instance, so paths written in an override start there and not in the
// prefab.
void Reader::ReadOverride(const json& j, int file, const Ptr& p, const std::string& np, int target, int base,
                  SceneDesc& out) {
    Expect(j.is_object(), file, p, np, "an object of changes", j);
    for (auto& [k, v] : j.items()) {
        if (k == "components") continue;
        if (k != "tag" && k != "layer" && k != "active" && k != "position" && k != "rotation" && k != "scale")
            Fail(file, p / k, np, "unknown key \"" + k + "\" (an override has tag, layer, active, position, "
                                        "rotation, scale, components)");
        ReadTransformKeys(j, file, p, np, out.nodes[static_cast<size_t>(target)], k, v);
    }
    auto cs = j.find("components");
    if (cs == j.end()) return;
    Expect(cs->is_array(), file, p / "components", np, "a list of component changes", *cs);
    Ptr compsPtr = p / "components";
    for (size_t i = 0; i < cs->size(); ++i) {
        Ptr cp = compsPtr / i;
        const json& cj = (*cs)[i];
        Expect(cj.is_object() && cj.contains("type"), file, cp, np, "a component change {\"type\", \"fields\"}", cj);
        const TypeInfo* t = TypeByName(cj["type"], file, cp / "type", np);
        CompDesc* c = nullptr;
        // With two components of one type on the node, the first takes the change.
        for (auto& cd : out.nodes[static_cast<size_t>(target)].comps)
            if (cd.type == t) { c = &cd; break; }
        if (!c) Fail(file, cp / "type", np, "this node of the prefab has no " + t->name + " to change");
        ReadComponentBody(cj, file, cp, np, base, *c, false);
    }
}

// Walks down by child names, one segment a turn: "Arm/Hand" finds Arm among the children of
// `from`, then Hand among Arm's. Returns -1 when a segment has no match.
int Reader::FindBelow(const SceneDesc& d, int from, std::string_view rel) {
    int cur = from;
    while (!rel.empty()) {
        size_t s = rel.find('/');
        std::string_view seg = rel.substr(0, s);
        int next = -1;
        for (int c : d.nodes[static_cast<size_t>(cur)].children)
            if (d.nodes[static_cast<size_t>(c)].name == seg) { next = c; break; }
        if (next < 0) return -1;
        cur = next;
        rel = s == std::string_view::npos ? std::string_view{} : rel.substr(s + 1);
    }
    // An empty path also gives -1, so callers deal with the start node themselves ("." in
    // overrides, an empty tail in FindNode).
    return cur == from ? -1 : cur;
}

}  // namespace ws::scene_detail
