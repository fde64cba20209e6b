// Field values, decoded by the kind of the field they fill.
#include "platform/scene/SceneReader.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/Content.h"
#include "platform/core/Log.h"

namespace ws::scene_detail {

// Every number a scene gives is finite once it is a float: JSON reads 1e39 (or 1e300) as a double, and
// as a float that is infinity, which no animation, emitter or body can work with.
float Reader::Number(const json& j, int file, const Ptr& ptr, const std::string& np) {
    // The kind is checked first because reading a number out of any other JSON kind throws the
    // library's own exception, without the file and node path.
    Expect(j.is_number(), file, ptr, np, "a number", j);
    const double d = j.get<double>();
    const float f = static_cast<float>(d);
    // Both forms are tested: 1e39 is finite as a double and infinite as a float. A tiny value such
    // as 1e-50 passes and becomes 0.
    if (!std::isfinite(d) || !std::isfinite(f))
        Fail(file, ptr, np, "number out of range (a float field holds at most about 3.4e38 either way)");
    return f;
}

// Narrows in stages: the kind, then the range of a 32-bit int, then the field's own limit. With a
// null limit only the first two apply, as for key codes, layers and binding arguments.
int Reader::Integer(const json& j, int file, const Ptr& ptr, const std::string& np, const IntLimit* limit) {
    // JSON text has no integer limit; an integer too long for 64 bits arrives as a double without a
    // fraction, and is out of range, not a fraction.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Picks the message only. 1e20 has no fraction and is reported as out of range, while 2.5
        // and 3.0 go on to the kind check below, which accepts neither because both are stored as
        // floating point.
        if (!std::isfinite(d) || (d == std::floor(d) && std::fabs(d) > 2147483647.0))
            Fail(file, ptr, np, "integer out of range (an int field holds -2147483648 to 2147483647)");
    }
    Expect(j.is_number_integer(), file, ptr, np, "an integer", j);
    // Unsigned values are compared as unsigned: read as a signed 64-bit number,
    // 18446744073709551615 would become -1 and pass.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > 2147483647ull
                               : (j.get<std::int64_t>() > 2147483647ll || j.get<std::int64_t>() < -2147483648ll))
        Fail(file, ptr, np, "integer out of range (an int field holds -2147483648 to 2147483647)");
    const int v = j.get<int>();
    // Both ends of the limit are allowed values.
    if (limit && (v < limit->first || v > limit->second))
        Fail(file, ptr, np, fmt::format("{} is past the limit of this field ({} to {})", v, limit->first, limit->second));
    return v;
}

// Two numbers are enough for a flat position or size: [4, 5] sets x and y and leaves z at its
// default. A bad element is reported at its own index, so the message points at the number and not
// the whole list.
Vec3 Reader::Vector(const json& j, int file, const Ptr& ptr, const std::string& np) {
    Expect(j.is_array() && (j.size() == 3 || j.size() == 2), file, ptr, np, "a vector [x, y, z] (or [x, y])", j);
    Vec3 v{};
    for (size_t i = 0; i < j.size(); ++i) {
        v[static_cast<int>(i)] = Number(j[i], file, ptr / i, np);
    }
    return v;
}

// Accepts hex text or a list of components, and both end as floats with alpha 1 when none is
// given.
Color Reader::Colour(const json& j, int file, const Ptr& ptr, const std::string& np) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto hex = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        // The length is tested before the first character, so an empty string is refused without
        // being indexed. The lengths 7 and 9 are the # plus three or four pairs of digits.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (size_t i = 1; ok && i < s.size(); ++i) ok = hex(s[i]) >= 0;
        if (!ok) Fail(file, ptr, np, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
        // Relies on the loop above having refused every non-digit, since hex gives -1 for those.
        // For "#ff8000" the pairs are 255, 128 and 0, giving about 1, 0.502 and 0.
        auto byte = [&](size_t i) { return static_cast<float>(hex(s[i]) * 16 + hex(s[i + 1])) / 255.0f; };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
    Expect(j.is_array() && (j.size() == 3 || j.size() == 4), file, ptr, np,
           "a colour [r, g, b], [r, g, b, a] (0 to 1) or \"#rrggbb\"", j);
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        c[i] = Number(j[i], file, ptr / i, np);
    }
    return {c[0], c[1], c[2], c[3]};
}

// Only records the path and where it was written; whether such a node exists is not decided here,
// as the target may come later in the file.
PathRef Reader::Path(const json& j, int file, const Ptr& ptr, const std::string& np, int base) {
    Expect(j.is_string(), file, ptr, np, "a node path (\"Root/Child\")", j);
    PathRef p;
    p.path = j.get<std::string>();
    if (p.path.empty()) Fail(file, ptr, np, "an empty node path (use null for no reference)");
    p.base = base;
    p.file = file;
    // The pointer is turned into text now because a Ptr merely refers to its parents, often
    // temporaries of the calling functions, while the PathRef is kept until references are
    // resolved.
    p.pointer = ptr.str();
    return p;
}

// Decodes one value into the variant alternative that suits the field's kind. Several kinds share
// an alternative: key codes are held as int, and sound and image paths as strings, so the field's
// kind is still needed to interpret the result. base is passed down untouched to whatever paths
// the value contains.
Value Reader::ReadValue(const FieldInfo& f, const json& j, int file, const Ptr& ptr, const std::string& np, int base) {
    switch (f.kind) {
        case FieldKind::Bool: Expect(j.is_boolean(), file, ptr, np, "true or false", j); return j.get<bool>();
        case FieldKind::Int: return Integer(j, file, ptr, np, f.limit ? &*f.limit : nullptr);
        case FieldKind::Float: {
            const float v = Number(j, file, ptr, np);
            // Written as a negated "inside" test, so both ends of the range are accepted and
            // anything that does not compare as inside is refused.
            if (f.range && !(v >= f.range->first && v <= f.range->second))
                Fail(file, ptr, np, fmt::format("{:g} is past the limit of this field ({:g} to {:g})", v, f.range->first, f.range->second));
            return v;
        }
        case FieldKind::String: {
            Expect(j.is_string(), file, ptr, np, f.contentPath ? "a content path" : "a string", j);
            std::string s = j.get<std::string>();
            // An empty path skips the check and is kept as an empty string.
            if (f.contentPath && !s.empty()) CheckContentPath(s, file, ptr, np);
            return s;
        }
        case FieldKind::Vec3: return Vector(j, file, ptr, np);
        case FieldKind::Color: return Colour(j, file, ptr, np);
        case FieldKind::Enum: {
            std::string names;
            // The list of names is built before the value is looked at because both refusals below
            // quote it.
            for (auto& [n, v] : f.enumValues) names += (names.empty() ? "" : ", ") + n;
            Expect(j.is_string(), file, ptr, np, "one of " + names, j);
            std::string s = j.get<std::string>();
            for (auto& [n, v] : f.enumValues)
                if (n == s) return v;
            Fail(file, ptr, np, "\"" + s + "\" is not one of " + names);
        }
        case FieldKind::KeyCode: {
            if (j.is_string()) {
                // A name is turned into its code here, so a key given by name and one given by
                // number are stored alike. A negative result means the name is not known.
                int code = KeyCodeFromName(j.get<std::string>());
                if (code < 0) Fail(file, ptr, np, "\"" + j.get<std::string>() + "\" is not a key name");
                return code;
            }
            Expect(j.is_number_integer(), file, ptr, np, "a key code (a number or a key name)", j);
            int code = Integer(j, file, ptr, np);
            if (code < 0) Fail(file, ptr, np, "a key code cannot be negative");
            return code;
        }
        case FieldKind::LayerMask: {
            if (j.is_array()) {
                LayerMask m = LayerMask::None();
                for (size_t i = 0; i < j.size(); ++i) {
                    int l = Integer(j[i], file, ptr / i, np);
                    // The test has to come before the shift, which is undefined for a negative
                    // count or one of 32 and more.
                    if (l < 0 || l > 31) Fail(file, ptr / i, np, "a layer is 0 to 31");
                    // Layers are combined by bit, so [0, 5] gives 1 | 32 = 33, a repeated layer
                    // changes nothing and an empty list gives the empty mask.
                    m.bits |= 1u << l;
                }
                return m;
            }
            Expect(j.is_number_unsigned() || (j.is_number_integer() && j.get<std::int64_t>() >= 0), file, ptr, np,
                   "a layer mask: a list of layers [0, 5] or the bits as a number", j);
            // Compared at 64 bits before the cast below, which would otherwise drop the high bits:
            // 4294967296 would turn into an empty mask.
            if (j.get<std::uint64_t>() > 0xffffffffull) Fail(file, ptr, np, "layer mask out of range");
            return LayerMask{static_cast<std::uint32_t>(j.get<std::uint64_t>())};
        }
        case FieldKind::NodeRef: {
            RefValue r;
            // JSON null is a valid value: the default RefValue is already marked null and carries
            // no path.
            if (j.is_null()) return r;
            r.null = false;
            r.at = Path(j, file, ptr, np, base);
            return r;
        }
        case FieldKind::ComponentRef: {
            RefValue r;
            if (j.is_null()) return r;
            r.null = false;
            // The short form names only a node, so type stays null; the object form can also say
            // which component type is meant.
            if (j.is_string()) {
                r.at = Path(j, file, ptr, np, base);
                return r;
            }
            Expect(j.is_object(), file, ptr, np, "a component reference: \"Node/Path\" or {\"node\": ..., \"type\": ...}", j);
            // Unknown keys are refused so that a misspelt "type" is reported instead of being
            // silently ignored.
            for (auto& [k, v] : j.items())
                if (k != "node" && k != "type") Fail(file, ptr / k, np, "unknown key \"" + k + "\" (a reference has \"node\" and \"type\")");
            if (!j.contains("node")) Fail(file, ptr, np, "a component reference needs \"node\"");
            r.at = Path(j["node"], file, ptr / "node", np, base);
            if (j.contains("type")) {
                r.type = TypeByName(j["type"], file, ptr / "type", np);
                // A named type is tested against the field at once, while the exact place of the
                // "type" key is at hand for the message.
                if (f.acceptsType && !f.acceptsType(*r.type))
                    Fail(file, ptr / "type", np, "this field wants a " + WantedType(f) + ", and " + r.type->name + " is not one");
            }
            return r;
        }
        case FieldKind::Event: {
            Expect(j.is_array(), file, ptr, np, "a list of bindings {\"node\", \"type\", \"method\", \"arg\"}", j);
            std::vector<BindingValue> list;
            // Bindings keep their file order, and an empty list is a valid event without bindings.
            for (size_t i = 0; i < j.size(); ++i) list.push_back(ReadBinding(j[i], file, ptr / i, np, base));
            return list;
        }
        case FieldKind::Sound:
        case FieldKind::Image: {
            Expect(j.is_string(), file, ptr, np, f.kind == FieldKind::Sound ? "a sound path" : "an image path", j);
            std::string s = j.get<std::string>();
            if (!s.empty()) CheckContentPath(s, file, ptr, np);
            return s;
        }
    }
    // Reached only by a kind that has no case above. There is no value to return here, so Fail
    // must not return.
    Fail(file, ptr, np, "unsupported field kind");
}

// A path that cannot be resolved under the content root is an error, while a file that is merely
// absent gets a warning and the load goes on.
void Reader::CheckContentPath(const std::string& s, int file, const Ptr& ptr, const std::string& np) {
    std::string why;
    auto p = Content::Resolve(root_, s, &why);
    if (!p) Fail(file, ptr, np, why);
    std::error_code ec;
    // The error_code form reports trouble through ec instead of throwing; exists then gives false,
    // which leads to the same warning.
    if (!std::filesystem::exists(*p, ec))
        world_.services().log().Diagf("{}: {}: warning: \"{}\" does not exist under the content root", files[static_cast<size_t>(file)], ptr.str(), s);
}

// Used only to word an error. The general phrase covers a field whose wanted type is not found in
// the registry.
std::string Reader::WantedType(const FieldInfo& f) {
    if (const TypeInfo* t = TypeRegistry::Instance().Find(f.refType)) return t->name;
    return "component of the type this field wants";
}

const TypeInfo* Reader::TypeByName(const json& j, int file, const Ptr& ptr, const std::string& np) {
    Expect(j.is_string(), file, ptr, np, "a component type name", j);
    const TypeInfo* t = TypeRegistry::Instance().Find(j.get<std::string>());
    // A registered type whose add is unset is refused like an unknown name.
    if (!t || !t->add) Fail(file, ptr, np, "unknown component type \"" + j.get<std::string>() + "\"");
    return t;
}

// Reads a binding in dependency order: the keys, then the type, then the method looked up on that
// type, and last the argument, whose expected kind comes from the method.
BindingValue Reader::ReadBinding(const json& j, int file, const Ptr& ptr, const std::string& np, int base) {
    Expect(j.is_object(), file, ptr, np, "a binding {\"node\", \"type\", \"method\", \"arg\"}", j);
    for (auto& [k, v] : j.items())
        if (k != "node" && k != "type" && k != "method" && k != "arg")
            Fail(file, ptr / k, np, "unknown key \"" + k + "\" (a binding has node, type, method and arg)");
    // These keys must be known to exist before the lookups below, because indexing a const JSON
    // object with a missing key is undefined.
    for (const char* k : {"node", "type", "method"})
        if (!j.contains(k)) Fail(file, ptr, np, std::string("a binding needs \"") + k + "\"");
    BindingValue b;
    b.target.null = false;
    b.target.at = Path(j["node"], file, ptr / "node", np, base);
    b.target.type = TypeByName(j["type"], file, ptr / "type", np);
    Expect(j["method"].is_string(), file, ptr / "method", np, "a method name", j["method"]);
    std::string m = j["method"].get<std::string>();
    b.method = b.target.type->FindMethod(m);
    if (!b.method) {
        std::string names;
        // Collects the type's bindable methods, so the message can show the author what could have
        // been written.
        for (auto& mi : b.target.type->methods) names += (names.empty() ? "" : ", ") + mi.name;
        Fail(file, ptr / "method", np, b.target.type->name + " has no bindable method \"" + m + "\"" +
                                            (names.empty() ? "" : " (it has: " + names + ")"));
    }
    auto arg = j.find("arg");
    // A missing argument is reported at the binding itself, since there is no "arg" to point at; a
    // wrong one is reported at this place.
    Ptr ap = ptr / "arg";
    switch (b.method->arg) {
        case ArgKind::None:
            // Tests for the key and not its value, so even "arg": null is refused here.
            if (arg != j.end()) Fail(file, ap, np, m + " takes no argument");
            break;
        case ArgKind::Int:
            if (arg == j.end()) Fail(file, ptr, np, m + " takes an int \"arg\"");
            b.arg = Integer(*arg, file, ap, np);
            break;
        case ArgKind::Float:
            if (arg == j.end()) Fail(file, ptr, np, m + " takes a float \"arg\"");
            b.arg = Number(*arg, file, ap, np);
            break;
        case ArgKind::Bool:
            if (arg == j.end()) Fail(file, ptr, np, m + " takes a bool \"arg\"");
            Expect(arg->is_boolean(), file, ap, np, "true or false", *arg);
            b.arg = arg->get<bool>();
            break;
        case ArgKind::String:
            if (arg == j.end()) Fail(file, ptr, np, m + " takes a string \"arg\"");
            Expect(arg->is_string(), file, ap, np, "a string", *arg);
            b.arg = arg->get<std::string>();
            break;
    }
    // A readable label for the binding, such as "Panel/Title:LogMessage.WriteText".
    b.description = b.target.at.path + ":" + b.target.type->name + "." + m;
    return b;
}

}  // namespace ws::scene_detail
