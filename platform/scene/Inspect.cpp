/*
 * Builds text from live nodes and components without changing them. FieldValue decides between a
 * single value and a bracketed list, and passes each entry to Element, which picks the format by
 * the field's kind. Number and Vector sit underneath, so floats look the same in node lines,
 * vectors and colours.
 */
#include "platform/scene/Inspect.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/SceneNode.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

std::string Inspect::Number(float v) {
    // Infinity and NaN have no decimals to trim, so they are returned as formatted.
    if (!std::isfinite(v)) return fmt::format("{}", v);
    // Four fixed decimals guarantee a point, which stops the trimming before it reaches whole
    // digits: 100 becomes "100.0000", then "100.", then "100".
    std::string s = fmt::format("{:.4f}", v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 rounds to "-0.0000" and trims to "-0"; it is written like
    // plain zero.
    if (s == "-0") s = "0";
    return s;
}

// Formatted in one call rather than chained `+`: chains of short temporaries make this compiler warn
// (a false -Wrestrict from the inlined string code) in every optimised build.
std::string Inspect::Vector(const Vec3& v) { return fmt::format("({},{},{})", Number(v.x), Number(v.y), Number(v.z)); }

std::string Inspect::NodeState(const SceneNode& n) {
    return fmt::format("active={} pos={} euler={} scale={}", n.activeSelf() ? 1 : 0, Vector(n.localPosition()),
                       Vector(n.localEulerAngles()), Vector(n.localScale()));
}

namespace {
// The element arrives as an untyped pointer, so each cast relies on f.kind matching the type
// actually stored there.
std::string Element(Component& c, const FieldInfo& f, size_t i) {
    void* p = f.element(c, i);
    switch (f.kind) {
        case FieldKind::Bool: return *static_cast<bool*>(p) ? "true" : "false";
        case FieldKind::Int: return std::to_string(*static_cast<int*>(p));
        case FieldKind::Float: return Inspect::Number(*static_cast<float*>(p));
        case FieldKind::String: return *static_cast<std::string*>(p);
        case FieldKind::Vec3: return Inspect::Vector(*static_cast<Vec3*>(p));
        case FieldKind::Color: {
            auto& col = *static_cast<Color*>(p);
            return fmt::format("({},{},{},{})", Inspect::Number(col.r), Inspect::Number(col.g), Inspect::Number(col.b),
                               Inspect::Number(col.a));
        }
        case FieldKind::Enum: {
            int v = f.getEnum(p);
            for (auto& [name, value] : f.enumValues)
                if (value == v) return name;
            // A value with no registered name is shown as its number.
            return std::to_string(v);
        }
        case FieldKind::KeyCode: return KeyCodeName(static_cast<KeyCode*>(p)->code);
        // Padded to eight hex digits, so bits of 5 give 0x00000005.
        case FieldKind::LayerMask: return fmt::format("0x{:08x}", static_cast<LayerMask*>(p)->bits);
        case FieldKind::NodeRef: {
            // An unset reference and one to something other than a node both give "null".
            auto* n = dynamic_cast<SceneNode*>(f.getRef(p));
            return n ? n->Path() : "null";
        }
        case FieldKind::ComponentRef: {
            auto* o = dynamic_cast<Component*>(f.getRef(p));
            return o ? fmt::format("{}:{}", o->node().Path(), o->TypeName()) : "null";
        }
        case FieldKind::Event: {
            auto* ev = static_cast<SceneEvent*>(p);
            std::string s = "[";
            for (size_t k = 0; k < ev->bindings().size(); ++k) {
                if (k) s += ", ";
                s += ev->bindings()[k].description;
            }
            s += ']';
            return s;
        }
        case FieldKind::Sound: return static_cast<SoundClip*>(p)->path;
        case FieldKind::Image: return static_cast<ImageRef*>(p)->path;
    }
    return "?";
}
}  // namespace

std::string Inspect::FieldValue(Component& c, const FieldInfo& f) {
    // A field that is not a list is read as its element 0.
    if (!f.list) return Element(c, f, 0);
    std::string s = "[";
    size_t n = f.size(c);
    for (size_t i = 0; i < n; ++i) {
        if (i) s += ", ";
        s += Element(c, f, i);
    }
    s += ']';
    return s;
}

}  // namespace ws
