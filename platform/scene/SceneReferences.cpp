// References: node paths resolved to nodes and components of the scene, or of nodes kept from an earlier one.
#include "platform/scene/SceneReader.h"

namespace ws::scene_detail {

// Second pass over a finished description: turns the stored paths into node and component indices,
// or into handles to nodes the world already keeps. It must wait until the scene is read in full,
// because a path may name a node that comes later. Resolve visits each field value, ResolveRef and
// ResolveBinding ask FindNode, and only when no scene root has the path's first name do they
// search the world's kept roots. Results are written into the description, and a path that leads
// nowhere throws.
void Reader::Resolve(SceneDesc& d) {
    for (size_t i = 0; i < d.nodes.size(); ++i)
        for (auto& c : d.nodes[i].comps) {
            for (auto& fs : c.fields)
                for (auto& v : fs.values) {
                    if (auto* r = std::get_if<RefValue>(&v)) ResolveRef(d, *r, *fs.field);
                    else if (auto* bs = std::get_if<std::vector<BindingValue>>(&v))
                        for (auto& b : *bs) ResolveBinding(d, b);
                }
            if (c.anim) CheckAnimationTargets(d, static_cast<int>(i), c);
        }
}

// Returns the node's index, or -1 when the start was found but not the rest, -2 when a prefab path
// does not begin with its root's name, and -3 when no scene root matches. `rest` is set only for
// -3, the one case in which callers look at kept nodes.
int Reader::FindNode(const SceneDesc& d, const PathRef& p, std::string* rest) {
    std::string_view path = p.path;
    size_t s = path.find('/');
    std::string_view first = path.substr(0, s);
    std::string_view tail = s == std::string_view::npos ? std::string_view{} : path.substr(s + 1);
    int start = -1;
    if (p.base >= 0) {
        // In a prefab, paths start with its root node's name (as the prefab file writes it).
        start = p.base;
        // An instance may be renamed, but the prefab's own paths keep working: with Crate placed
        // as "Box2", "Crate/Lid" still starts at that copy.
        const std::string& written = prefabRootName(p);
        if (first != written) return -2;
    } else {
        for (int r : d.roots)
            if (d.nodes[static_cast<size_t>(r)].name == first) { start = r; break; }
        // A scene root hides a kept one of the same name: if the scene has "Player" without "Gun",
        // "Player/Gun" fails and the kept Player is not asked.
        if (start < 0) { *rest = std::string(tail); return -3; }  // maybe a kept node
    }
    // FindBelow gives -1 for an empty path, so a path naming just the start ends here.
    if (tail.empty()) return start;
    return FindBelow(d, start, tail);
}

const std::string& Reader::prefabRootName(const PathRef& p) { return prefabRootNames_.at(static_cast<size_t>(p.file)); }

std::string Reader::DescribeMiss(const SceneDesc&, const PathRef& p) {
    if (p.base >= 0)
        return "no node at path \"" + p.path + "\" (in a prefab, paths start at its root \"" +
               prefabRootNames_.at(static_cast<size_t>(p.file)) + "\")";
    return "no node at path \"" + p.path + "\"";
}

// A NodeRef field needs only the node. Other kinds also need a component: the exact type when the
// reference names one, otherwise the first the field accepts.
void Reader::ResolveRef(const SceneDesc& d, RefValue& r, const FieldInfo& f) {
    if (r.null) return;
    std::string rest;
    int n = FindNode(d, r.at, &rest);
    if (n == -3) {
        // Not in this scene: a node kept across scenes may answer.
        SceneNode* kept = nullptr;
        std::string_view path = r.at.path;
        std::string_view first = path.substr(0, path.find('/'));
        // The first living kept root with this name decides; if it lacks the rest of the path,
        // later roots are not tried.
        for (SceneNode* root : world_.roots())
            if (root->keptAcrossScenes() && !root->destroyed() && root->name() == first) {
                kept = rest.empty() ? root : root->FindChild(rest);
                break;
            }
        if (!kept) Fail(r.at.file, r.at.pointer, "", DescribeMiss(d, r.at));
        // Set for component references as well, before the component is looked for.
        r.keptNode.Reset(kept);
        if (f.kind == FieldKind::NodeRef) return;
        for (auto& c : kept->components()) {
            const TypeInfo* t = c->typeInfo();
            if (!t) continue;
            if (r.type ? t == r.type : (f.acceptsType && f.acceptsType(*t))) { r.keptComp.Reset(c.get()); return; }
        }
        Fail(r.at.file, r.at.pointer, "", "node \"" + r.at.path + "\" has no " + (r.type ? r.type->name : WantedType(f)));
    }
    if (n < 0) Fail(r.at.file, r.at.pointer, "", DescribeMiss(d, r.at));
    r.node = n;
    if (f.kind == FieldKind::NodeRef) return;
    const auto& comps = d.nodes[static_cast<size_t>(n)].comps;
    // r.comp is the position in the node's component list, so that list must keep its order from
    // here on.
    for (size_t i = 0; i < comps.size(); ++i) {
        const TypeInfo* t = comps[i].type;
        if (r.type ? t == r.type : (f.acceptsType && f.acceptsType(*t))) { r.comp = static_cast<int>(i); return; }
    }
    Fail(r.at.file, r.at.pointer, "", "node \"" + r.at.path + "\" has no " + (r.type ? r.type->name : WantedType(f)));
}

// Follows the same route as ResolveRef, but a binding always names its component type, so the
// match is exact and no field rule is asked.
void Reader::ResolveBinding(const SceneDesc& d, BindingValue& b) {
    std::string rest;
    int n = FindNode(d, b.target.at, &rest);
    if (n == -3) {
        std::string_view path = b.target.at.path;
        std::string_view first = path.substr(0, path.find('/'));
        SceneNode* kept = nullptr;
        for (SceneNode* root : world_.roots())
            if (root->keptAcrossScenes() && !root->destroyed() && root->name() == first) {
                kept = rest.empty() ? root : root->FindChild(rest);
                break;
            }
        if (!kept) Fail(b.target.at.file, b.target.at.pointer, "", DescribeMiss(d, b.target.at));
        // For a kept target only the component handle is stored; node and comp are left as they
        // were.
        for (auto& c : kept->components())
            if (c->typeInfo() == b.target.type) { b.target.keptComp.Reset(c.get()); return; }
        Fail(b.target.at.file, b.target.at.pointer, "", "node \"" + b.target.at.path + "\" has no " + b.target.type->name);
    }
    if (n < 0) Fail(b.target.at.file, b.target.at.pointer, "", DescribeMiss(d, b.target.at));
    b.target.node = n;
    const auto& comps = d.nodes[static_cast<size_t>(n)].comps;
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].type == b.target.type) { b.target.comp = static_cast<int>(i); return; }
    Fail(b.target.at.file, b.target.at.pointer, "", "node \"" + b.target.at.path + "\" has no " + b.target.type->name);
}

}  // namespace ws::scene_detail
