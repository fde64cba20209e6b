// The scene document, its nodes and their components; how a refusal names its place.
#include "platform/scene/SceneReader.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <unordered_set>

namespace ws::scene_detail {

// Messages of up to 440 characters pass whole; longer ones keep their first 240 and last 160. The
// spare 40 ensure that the inserted note stands for at least 41 characters: a message of 500
// becomes 240, "[... 100 characters cut ...]" and 160.
std::string ClipMessage(std::string m) {
    constexpr size_t kHead = 240, kTail = 160;
    if (m.size() <= kHead + kTail + 40) return m;
    const size_t cut = m.size() - kHead - kTail;
    return m.substr(0, kHead) + " [... " + std::to_string(cut) + " characters cut ...] " + m.substr(m.size() - kTail);
}

// Builds "label: pointer (node path): message", writing the document's top as "/" and leaving out
// an empty node path. `file` must index `files`. It throws, so callers go on without a return of
// their own, and whatever was already read into a SceneDesc stays there half filled.
[[noreturn]] void Reader::Fail(int file, const Ptr& ptr, const std::string& nodePath, const std::string& msg) {
    std::string at = ptr.str();
    std::string where = files.at(static_cast<size_t>(file)) + ": " + (at.empty() ? "/" : at);
    if (!nodePath.empty()) where += " (node " + nodePath + ")";
    throw LoadError{ClipMessage(where + ": " + msg)};
}

void Reader::Expect(bool ok, int file, const Ptr& ptr, const std::string& nodePath, const std::string& what,
            const json& got) {
    if (!ok) Fail(file, ptr, nodePath, std::string("expected ") + what + ", found " + JsonKind(got));
}

// On failure `why` is a phrase that continues a sentence begun with the file's name. `out` counts
// only when the result is true: the last size check fails after it has been filled.
bool ReadSceneFile(const std::filesystem::path& p, std::string& out, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) {
        why = std::filesystem::exists(p, ec) ? "cannot be read (not a file)" : "cannot be read (no such file)";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(p, ec);
    // If the size can't be queried, reading goes on and the check on the text itself applies the
    // limit.
    if (!ec && size > kMaxFileBytes) {
        why = fmt::format("is {} bytes, larger than a scene file may be ({} MB)", size, kMaxFileBytes >> 20);
        return false;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    if (out.size() > kMaxFileBytes) {  // grew while it was read
        why = fmt::format("is larger than a scene file may be ({} MB)", kMaxFileBytes >> 20);
        return false;
    }
    return true;
}

// Counts the node just appended, so it must run after the append: 100000 nodes pass and the next
// one is refused.
void Reader::CheckNodeCount(const SceneDesc& out, int file, const Ptr& ptr, const std::string& np) {
    if (out.nodes.size() > kMaxNodes)
        Fail(file, ptr, np, fmt::format("more than {} nodes (with prefabs expanded), the limit of one scene", kMaxNodes));
}

// Roots are read with parent -1 and base -1. ReadNode leaves a root's index for its caller to
// list, hence the push here. A scene has to be file 0, since ReadNode treats a parentless node of
// a higher file as a prefab root.
void Reader::ReadScene(const json& doc, int file, SceneDesc& out) {
    std::string ptr;
    Expect(doc.is_object(), file, ptr, "", "a scene: an object with \"nodes\"", doc);
    for (auto& [k, v] : doc.items())
        if (k != "nodes") Fail(file, "/" + k, "", "unknown key \"" + k + "\" (a scene has \"nodes\")");
    auto it = doc.find("nodes");
    if (it == doc.end()) Fail(file, "/", "", "a scene needs \"nodes\": a list of root nodes");
    Expect(it->is_array(), file, "/nodes", "", "a list of nodes", *it);
    for (size_t i = 0; i < it->size(); ++i) {
        int n = ReadNode((*it)[i], file, "/nodes/" + std::to_string(i), -1, -1, "", out);
        out.roots.push_back(n);
    }
    // Needs the finished root list, so it comes after the loop.
    CheckUniqueNames(out, -1, file);
}

// A root's path is its bare name, with no leading slash: "Truck", then "Truck/Cab".
std::string Reader::Child(const std::string& np, const std::string& name) { return np.empty() ? name : np + "/" + name; }

// Stores one key's value in `n`. A key it doesn't know falls through without an error, so the
// caller must have checked the keys first, as ReadNode does with kKeys. Keys absent from the
// document leave the NodeDesc defaults.
void Reader::ReadTransformKeys(const json& j, int file, const Ptr& ptr, const std::string& np, NodeDesc& n,
                       const std::string& key, const json& v) {
    if (key == "name" || key == "components" || key == "children" || key == "prefab" || key == "overrides") return;
    Ptr p = ptr / key;
    if (key == "tag") { Expect(v.is_string(), file, p, np, "a tag string", v); n.tag = v.get<std::string>(); }
    else if (key == "layer") {
        n.layer = Integer(v, file, p, np);
        if (n.layer < 0 || n.layer > 31) Fail(file, p, np, "a layer is 0 to 31");
    } else if (key == "active") { Expect(v.is_boolean(), file, p, np, "true or false", v); n.active = v.get<bool>(); }
    else if (key == "position") n.pos = Vector(v, file, p, np);
    else if (key == "rotation") n.euler = Vector(v, file, p, np);
    else if (key == "scale") n.scale = Vector(v, file, p, np);
    (void)j;
}

// '/' separates the names in a node path, so a name holding one could not be told from two nested
// nodes. `np` only serves the message.
std::string Reader::ReadName(const json& v, int file, const Ptr& p, const std::string& np) {
    Expect(v.is_string(), file, p, np, "a node name", v);
    std::string s = v.get<std::string>();
    if (s.empty() || s.find('/') != std::string::npos) Fail(file, p, np, "a node name is not empty and has no '/'");
    return s;
}

// Appends the node before its children are read, so a parent's index is lower than its children's,
// and the child can take its depth from the parent. A node that is a prefab instance is handed
// whole to ReadInstance.
int Reader::ReadNode(const json& j, int file, const Ptr& ptr, int parent, int base, const std::string& parentPath,
             SceneDesc& out) {
    Expect(j.is_object(), file, ptr, parentPath, "a node object", j);
    // The destructor takes the level back on every way out, including a throw from a nested node,
    // so nodeDepth_ is right again for the next sibling or a later read.
    struct Deeper {
        int& depth;
        explicit Deeper(int& d) : depth(++d) {}
        ~Deeper() { --depth; }
    } deeper(nodeDepth_);
    // The count already includes this node: a root is 1, level 100 passes and level 101 is
    // refused.
    if (nodeDepth_ > kMaxNodeDepth)
        Fail(file, ptr, parentPath, fmt::format("nodes nested more than {} deep, the limit", kMaxNodeDepth));
    // Must come before the key check, because kKeys holds neither "prefab" nor "overrides".
    if (j.contains("prefab")) return ReadInstance(j, file, ptr, parent, base, parentPath, out);
    static const std::unordered_set<std::string> kKeys = {"name", "tag", "layer", "active", "position",
                                                          "rotation", "scale", "components", "children"};
    auto nameIt = j.find("name");
    if (nameIt == j.end()) Fail(file, ptr, parentPath, "a node needs a \"name\"");
    std::string name = ReadName(*nameIt, file, ptr / "name", parentPath);
    std::string np = Child(parentPath, name);
    // Children go into the same list while this node is being read, so from here on it is reached
    // by index instead of through a reference held across those calls.
    int index = static_cast<int>(out.nodes.size());
    out.nodes.emplace_back();
    CheckNodeCount(out, file, ptr, parentPath);
    out.nodes.back().name = std::move(name);
    out.nodes.back().parent = parent;
    if (parent >= 0) out.nodes.back().depth = out.nodes[static_cast<size_t>(parent)].depth + 1;
    if (parent >= 0) out.nodes[static_cast<size_t>(parent)].children.push_back(index);
    // Must be set before the components and children are read, as both receive `base` as the start
    // of the paths written in this file.
    if (base < 0 && parent < 0 && file > 0) base = index;  // the root of a prefab file
    for (auto& [k, v] : j.items()) {
        if (!kKeys.count(k))
            Fail(file, ptr / k, np, "unknown key \"" + k + "\" (a node has name, tag, layer, active, position, "
                                          "rotation, scale, components, children; or is a \"prefab\" instance)");
        ReadTransformKeys(j, file, ptr, np, out.nodes[static_cast<size_t>(index)], k, v);
    }
    // Components may refer to nodes that come later in the document: paths are only recorded here,
    // and Resolve looks them up once the scene is complete.
    if (auto it = j.find("components"); it != j.end()) ReadComponents(*it, file, ptr / "components", np, index, base, out);
    if (auto it = j.find("children"); it != j.end()) ReadChildren(*it, file, ptr / "children", np, index, base, out);
    return index;
}

// ReadNode's result can be dropped because it adds the new node to the parent's child list itself.
// Names are compared once that list is full.
void Reader::ReadChildren(const json& arr, int file, const Ptr& ptr, const std::string& np, int index, int base,
                  SceneDesc& out) {
    Expect(arr.is_array(), file, ptr, np, "a list of child nodes", arr);
    for (size_t i = 0; i < arr.size(); ++i) ReadNode(arr[i], file, ptr / i, index, base, np, out);
    CheckUniqueNames(out, index, file, ptr, np);
}

// A negative `parent` checks the roots, and `ptr` is then unused. The position in the list serves
// as the position in the document, so names A, B, A among the roots are reported at /nodes/2. The
// views in `seen` rely on no node being added during the loop.
void Reader::CheckUniqueNames(SceneDesc& out, int parent, int file, const Ptr& ptr, const std::string& np) {
    const auto& list = parent < 0 ? out.roots : out.nodes[static_cast<size_t>(parent)].children;
    std::unordered_set<std::string_view> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& n = out.nodes[static_cast<size_t>(list[i])].name;
        if (!seen.insert(n).second)
            Fail(file, parent < 0 ? Ptr("/nodes") / i : ptr / i, np,
                 "a second node named \"" + n + "\" " + (parent < 0 ? "among the roots" : "under the same parent") +
                     " (node paths must be unique)");
    }
}

void Reader::ReadComponents(const json& arr, int file, const Ptr& ptr, const std::string& np, int index, int base,
                    SceneDesc& out) {
    Expect(arr.is_array(), file, ptr, np, "a list of components", arr);
    for (size_t i = 0; i < arr.size(); ++i) {
        Ptr p = ptr / i;
        CompDesc c;
        c.file = file;
        // The component is built aside and joins the node only when it has been read without a
        // refusal.
        ReadComponentBody(arr[i], file, p, np, base, c, true);
        out.nodes[static_cast<size_t>(index)].comps.push_back(std::move(c));
    }
}

// With `fresh` false, `c` is an existing component being overridden and its type must already be
// set. "type" must still be written, but its value is not read then. "enabled", fields and
// animation change only where the document gives them.
void Reader::ReadComponentBody(const json& j, int file, const Ptr& p, const std::string& np, int base, CompDesc& c,
                       bool fresh) {
    Expect(j.is_object(), file, p, np, "a component {\"type\", \"enabled\", \"fields\"}", j);
    for (auto& [k, v] : j.items())
        if (k != "type" && k != "enabled" && k != "fields" && k != "animation")
            Fail(file, p / k, np, "unknown key \"" + k + "\" (a component has type, enabled, fields, animation)");
    auto t = j.find("type");
    if (t == j.end()) Fail(file, p, np, "a component needs a \"type\"");
    if (fresh) c.type = TypeByName(*t, file, p / "type", np);
    if (auto e = j.find("enabled"); e != j.end()) {
        Expect(e->is_boolean(), file, p / "enabled", np, "true or false", *e);
        c.enabled = e->get<bool>();
    }
    if (auto fs = j.find("fields"); fs != j.end()) {
        Expect(fs->is_object(), file, p / "fields", np, "an object of field values", *fs);
        Ptr fieldsPtr = p / "fields";
        for (auto& [k, v] : fs->items()) {
            Ptr fp = fieldsPtr / k;
            const FieldInfo* f = c.type->FindField(k);
            if (!f) {
                std::string names;
                for (auto& fi : c.type->fields) names += (names.empty() ? "" : ", ") + fi.name;
                Fail(file, fp, np, c.type->name + " has no field \"" + k + "\"" +
                                       (names.empty() ? " (it has no fields)" : " (its fields: " + names + ")"));
            }
            FieldSet set;
            set.field = f;
            if (f->list) {
                Expect(v.is_array(), file, fp, np, std::string("a list of ") + FieldKindName(f->kind), v);
                // A maxLength of 0 means the field sets no limit, and kMaxListLength applies.
                const size_t most = f->maxLength ? f->maxLength : kMaxListLength;
                if (v.size() > most)
                    Fail(file, fp, np, fmt::format("a list of {} elements; {}.{} takes at most {}", v.size(), c.type->name, k, most));
                for (size_t i = 0; i < v.size(); ++i) set.values.push_back(ReadValue(*f, v[i], file, fp / i, np, base));
            } else {
                set.values.push_back(ReadValue(*f, v, file, fp, np, base));
            }
            // A field given again replaces its whole earlier value; lists are not merged. [1, 2,
            // 3] overridden by [4] leaves [4], while fields the override doesn't name keep what
            // they had.
            bool replaced = false;
            for (auto& old : c.fields)
                if (old.field == f) { old = std::move(set); replaced = true; break; }
            if (!replaced) c.fields.push_back(std::move(set));
        }
    }
    if (auto a = j.find("animation"); a != j.end()) {
        if (c.type->type != std::type_index(typeid(AnimationDriver)))
            Fail(file, p / "animation", np, "only an AnimationDriver has \"animation\"");
        c.anim = ReadAnimation(*a, file, p / "animation", np);
        // In a merge `c` may still name the file it was first read from, so file and pointer move
        // together to where this animation is written.
        c.file = file;
        c.pointer = (p / "animation").str();
    }
}

}  // namespace ws::scene_detail
