/*
 * Turns a checked scene description into live nodes and components in two passes. The first
 * creates the nodes and their components and records their addresses in two tables indexed like
 * the description. The second fills in field values and turns stored indices into pointers through
 * those tables, so a reference may point at something later in the file. Both passes run inside
 * one load batch. References to nodes kept from earlier go through handles that can lapse, so the
 * liveness check belongs before a build, which does not repeat it.
 */
#include "platform/scene/SceneBuild.h"

namespace ws::scene_detail {

namespace {

// Writes one decoded field into a component. The field hands out untyped storage, so each cast
// must fit its kind, and std::get throws if the value holds another type than ReadValue returns
// for that kind. Both tables must be complete before the first call.
void Apply(const FieldSet& fs, Component& c, const std::vector<SceneNode*>& nodes,
           const std::vector<std::vector<Component*>>& comps) {
    const FieldInfo& f = *fs.field;
    // The list gets its final size before any element address is asked for; with no values it is
    // resized to zero.
    if (f.list) f.resize(c, fs.values.size());
    for (size_t i = 0; i < fs.values.size(); ++i) {
        void* p = f.element(c, i);
        const Value& v = fs.values[i];
        switch (f.kind) {
            case FieldKind::Bool: *static_cast<bool*>(p) = std::get<bool>(v); break;
            case FieldKind::Int: *static_cast<int*>(p) = std::get<int>(v); break;
            case FieldKind::Float: *static_cast<float*>(p) = std::get<float>(v); break;
            case FieldKind::String: *static_cast<std::string*>(p) = std::get<std::string>(v); break;
            case FieldKind::Vec3: *static_cast<Vec3*>(p) = std::get<Vec3>(v); break;
            case FieldKind::Color: *static_cast<Color*>(p) = std::get<Color>(v); break;
            // The enum's own type is unknown here, so the number goes through the field's setter
            // instead of a cast.
            case FieldKind::Enum: f.setEnum(p, std::get<int>(v)); break;
            case FieldKind::KeyCode: *static_cast<KeyCode*>(p) = KeyCode(std::get<int>(v)); break;
            case FieldKind::LayerMask: *static_cast<LayerMask*>(p) = std::get<LayerMask>(v); break;
            case FieldKind::Sound: static_cast<SoundClip*>(p)->path = std::get<std::string>(v); break;
            case FieldKind::Image: static_cast<ImageRef*>(p)->path = std::get<std::string>(v); break;
            case FieldKind::NodeRef:
            case FieldKind::ComponentRef: {
                const RefValue& r = std::get<RefValue>(v);
                Object* o = nullptr;
                // A null reference leaves o at nullptr, which is still written. Otherwise an index
                // of 0 or more selects from the tables, and a negative one means the target is a
                // kept node or component.
                if (!r.null) {
                    if (r.node >= 0)
                        o = f.kind == FieldKind::NodeRef ? static_cast<Object*>(nodes[static_cast<size_t>(r.node)])
                                                         : comps[static_cast<size_t>(r.node)][static_cast<size_t>(r.comp)];
                    else
                        o = f.kind == FieldKind::NodeRef ? static_cast<Object*>(r.keptNode.get()) : r.keptComp.get();
                }
                f.setRef(p, o);
                if (f.nameRef) f.nameRef(p, f.name);
                break;
            }
            case FieldKind::Event: {
                auto* ev = static_cast<SceneEvent*>(p);
                for (const BindingValue& b : std::get<std::vector<BindingValue>>(v)) {
                    EventBinding eb;
                    // A binding's target is a component whichever way it was found, so there is no
                    // node case here.
                    eb.target.Reset(b.target.node >= 0 ? comps[static_cast<size_t>(b.target.node)][static_cast<size_t>(b.target.comp)]
                                                       : b.target.keptComp.get());
                    eb.method = b.method;
                    eb.arg = b.arg;
                    eb.description = b.description;
                    ev->AddBinding(std::move(eb));
                }
                break;
            }
        }
    }
}

}  // namespace

std::vector<SceneNode*> Build(World& w, const SceneDesc& d, SceneNode* under) {
    std::vector<SceneNode*> nodes(d.nodes.size());
    std::vector<std::vector<Component*>> comps(d.nodes.size());
    std::vector<SceneNode*> roots;
    w.BeginLoadBatch();
    for (size_t i = 0; i < d.nodes.size(); ++i) {
        const NodeDesc& n = d.nodes[i];
        // Parents stand before their children, so the parent's entry is already filled. A node
        // with parent 0 reads nodes[0], and one with parent -1 goes below `under`.
        SceneNode* parent = n.parent >= 0 ? nodes[static_cast<size_t>(n.parent)] : under;
        SceneNode& node = w.CreateNode(n.name, parent);
        if (n.parent < 0) roots.push_back(&node);
        nodes[i] = &node;
        if (!n.tag.empty()) node.SetTag(n.tag);
        node.SetLayer(n.layer);
        node.SetLocalPosition(n.pos);
        node.SetLocalEulerAngles(n.euler);
        node.SetLocalScale(n.scale);
        if (!n.active) node.SetActive(false);
        comps[i].reserve(n.comps.size());
        for (const CompDesc& cd : n.comps) {
            Component& c = cd.type->add(node);
            if (!cd.enabled) c.SetEnabled(false);
            // The order must follow n.comps, because the second pass and all resolved references
            // use the same position k.
            comps[i].push_back(&c);
        }
    }
    // Fields wait until everything exists: a reference in node 0 to component 1 of node 5 reads
    // comps[5][1], which was still empty when node 0 was created.
    for (size_t i = 0; i < d.nodes.size(); ++i)
        for (size_t k = 0; k < d.nodes[i].comps.size(); ++k) {
            const CompDesc& cd = d.nodes[i].comps[k];
            for (const FieldSet& fs : cd.fields) Apply(fs, *comps[i][k], nodes, comps);
            // The cast is unchecked, so anim may be set only on a description whose type creates
            // an AnimationDriver.
            if (cd.anim) static_cast<AnimationDriver*>(comps[i][k])->SetData(cd.anim);
        }
    w.EndLoadBatch();
    return roots;
}

// Only references and event bindings can hold handles, so other values are passed over. Targets
// with an index need no check, since Build creates them itself. A description without kept targets
// gives true.
bool KeptTargetsAlive(const SceneDesc& d) {
    for (auto& n : d.nodes)
        for (auto& c : n.comps)
            for (auto& fs : c.fields)
                for (auto& v : fs.values) {
                    if (auto* r = std::get_if<RefValue>(&v)) {
                        if (!r->null && r->node < 0 && !r->keptNode.get()) return false;
                    } else if (auto* bs = std::get_if<std::vector<BindingValue>>(&v)) {
                        for (auto& b : *bs)
                            if (b.target.node < 0 && !b.target.keptComp.get()) return false;
                    }
                }
    return true;
}

}  // namespace ws::scene_detail
