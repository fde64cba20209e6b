#include "platform/scene/SceneLoader.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/AnimationDriver.h"
#include "platform/core/Content.h"

namespace ws {

namespace {
// Documents read by the loader live only while a scene is read; their many small allocations come
// from a bump arena that is released in one go, instead of one free per value.
class Arena {
public:
    Arena() { previous_ = current_; current_ = this; }
    ~Arena() {
        current_ = previous_;
        for (char* b : blocks_) ::operator delete(b);
    }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    static Arena* current() { return current_; }
    void* Allocate(size_t bytes, size_t align) {
        size_t at = (used_ + align - 1) & ~(align - 1);
        if (blocks_.empty() || at + bytes > size_) {
            size_t want = std::max<size_t>(bytes + align, kBlock);
            blocks_.push_back(static_cast<char*>(::operator new(want)));
            size_ = want;
            at = 0;
        }
        used_ = at + bytes;
        return blocks_.back() + at;
    }

private:
    static constexpr size_t kBlock = 1 << 20;
    static thread_local Arena* current_;
    Arena* previous_ = nullptr;
    std::vector<char*> blocks_;
    size_t used_ = 0, size_ = 0;
};
thread_local Arena* Arena::current_ = nullptr;

// Allocates from the current arena when there is one (and then frees nothing one by one).
template <class T>
struct ArenaAllocator {
    using value_type = T;
    ArenaAllocator() = default;
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>&) {}
    T* allocate(size_t n) {
        if (Arena* a = Arena::current()) return static_cast<T*>(a->Allocate(n * sizeof(T), alignof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t) {
        if (!Arena::current()) ::operator delete(p);
    }
    template <class U>
    bool operator==(const ArenaAllocator<U>&) const { return true; }
};
}  // namespace

// Every document is created and destroyed inside one Arena scope (or entirely outside any).
using json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, double,
                                  ArenaAllocator>;

// ====================================================================== strict JSON reading
namespace {

// Builds a document like json::parse, but refuses duplicate keys (which json::parse silently merges).
class StrictSax : public nlohmann::json_sax<json> {
public:
    json root;
    std::string error;

    bool null() override { return Put(json(nullptr)); }
    bool boolean(bool v) override { return Put(json(v)); }
    bool number_integer(number_integer_t v) override { return Put(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Put(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Put(json(v)); }
    bool string(string_t& v) override { return Put(json(std::move(v))); }
    bool binary(binary_t& v) override { return Put(json::binary(std::move(v))); }
    bool start_object(std::size_t) override {
        stack_.push_back(PutRef(json::object()));
        keys_.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        if (stack_.back()->contains(k)) {
            error = fmt::format("{}: the key \"{}\" appears twice", Pointer() + "", k);
            return false;
        }
        keys_.back() = std::move(k);
        return true;
    }
    bool end_object() override { stack_.pop_back(); keys_.pop_back(); return true; }
    bool start_array(std::size_t) override {
        stack_.push_back(PutRef(json::array()));
        keys_.emplace_back();
        return true;
    }
    bool end_array() override { stack_.pop_back(); keys_.pop_back(); return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> from "line" on.
        auto at = what.find("at line");
        error = at != std::string::npos ? "invalid JSON " + what.substr(at) : "invalid JSON: " + what;
        return false;
    }

private:
    bool Put(json&& v) { PutRef(std::move(v)); return true; }
    json* PutRef(json&& v) {
        if (stack_.empty()) { root = std::move(v); return &root; }
        json* top = stack_.back();
        if (top->is_array()) { top->push_back(std::move(v)); return &top->back(); }
        json& slot = (*top)[keys_.back()];
        slot = std::move(v);
        return &slot;
    }
    std::string Pointer() const {
        std::string p;
        for (size_t i = 0; i + 1 < stack_.size(); ++i) {
            if (stack_[i]->is_array()) p += "/" + std::to_string(stack_[i]->size() - 1);
            else p += "/" + keys_[i];
        }
        return p.empty() ? "/" : p;
    }
    std::vector<json*> stack_;
    std::vector<std::string> keys_;
};

bool ParseStrict(std::string_view text, json& out, std::string& error) {
    StrictSax sax;
    bool ok = json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
    if (!ok) {
        error = sax.error.empty() ? "invalid JSON" : sax.error;
        return false;
    }
    out = std::move(sax.root);
    return true;
}

const char* JsonKind(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number with a fraction";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

// ====================================================================== scene description

struct PathRef {
    std::string path;
    int base = -1;  // -1: the path starts at a scene root; else it starts at this node (a prefab's root)
    int file = 0;
    std::string pointer;
};

struct RefValue {
    bool null = true;
    PathRef at;
    const TypeInfo* type = nullptr;  // named component type, if any
    // resolved
    int node = -1;
    int comp = -1;
    Ref<SceneNode> keptNode;
    Ref<Component> keptComp;
};

struct BindingValue {
    RefValue target;  // always names a component
    const MethodInfo* method = nullptr;
    EventArg arg;
    std::string description;
};

using Value = std::variant<bool, int, float, std::string, Vec3, Color, LayerMask, RefValue, std::vector<BindingValue>>;

struct FieldSet {
    const FieldInfo* field = nullptr;
    std::vector<Value> values;
};

struct CompDesc {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldSet> fields;
    std::shared_ptr<AnimationData> anim;
    int file = 0;
    std::string pointer;  // for messages about its animation tracks
};

struct NodeDesc {
    std::string name, tag;
    int layer = 0;
    bool active = true;
    Vec3 pos{}, euler{}, scale{1, 1, 1};
    int parent = -1;
    std::vector<int> children;
    std::vector<CompDesc> comps;
};

struct SceneDesc {
    std::vector<NodeDesc> nodes;
    std::vector<int> roots;
};

struct LoadError {
    std::string message;
};


// A place in a JSON document, as a JSON pointer built only when a message or a reference needs it.
class Ptr {
public:
    Ptr(const std::string& text) : text_(&text) {}
    Ptr(const char* literal) : literal_(literal) {}
    Ptr(const Ptr& parent, std::string_view key) : parent_(&parent), key_(key) {}
    Ptr(const Ptr& parent, size_t index) : parent_(&parent), index_(index), isIndex_(true) {}
    std::string str() const {
        std::string s;
        Append(s);
        return s;
    }

private:
    void Append(std::string& s) const {
        if (parent_) {
            parent_->Append(s);
            s += '/';
            if (isIndex_) s += std::to_string(index_);
            else s += key_;
        } else if (text_) {
            s += *text_;
        } else if (literal_) {
            s += literal_;
        }
    }
    const Ptr* parent_ = nullptr;
    const std::string* text_ = nullptr;
    const char* literal_ = nullptr;
    std::string_view key_;
    size_t index_ = 0;
    bool isIndex_ = false;
};
inline Ptr operator/(const Ptr& p, std::string_view key) { return Ptr(p, key); }
inline Ptr operator/(const Ptr& p, size_t index) { return Ptr(p, index); }

// ====================================================================== reader

class Reader {
public:
    Reader(World& world, std::filesystem::path root) : world_(world), root_(std::move(root)) {}

    std::vector<std::string> files;  // labels of the files read (index = PathRef::file)

    void ReadScene(const json& doc, int file, SceneDesc& out) {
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
        CheckUniqueNames(out, -1, file);
    }

    void Resolve(SceneDesc& d) {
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

    // A prefab file read into its own description; its root is node 0.
    const SceneDesc& Prefab(std::string_view path, int file, const Ptr& ptr) {
        std::string why;
        auto resolved = Content::Resolve(root_, path, &why);
        if (!resolved) Fail(file, ptr, "", why);
        std::string key = resolved->string();
        if (auto it = prefabs_.find(key); it != prefabs_.end()) {
            if (!it->second) Fail(file, ptr, "", "prefab \"" + std::string(path) + "\" contains itself");
            return *it->second;
        }
        std::string text;
        if (!ReadFile(*resolved, text)) Fail(file, ptr, "", "prefab \"" + std::string(path) + "\" cannot be read");
        prefabs_[key] = nullptr;  // being read: an instance of it inside itself is a cycle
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
        auto& slot = prefabs_[key];
        slot = std::move(desc);
        return *slot;
    }

private:
    [[noreturn]] void Fail(int file, const Ptr& ptr, const std::string& nodePath, const std::string& msg) {
        std::string at = ptr.str();
        std::string where = files.at(static_cast<size_t>(file)) + ": " + (at.empty() ? "/" : at);
        if (!nodePath.empty()) where += " (node " + nodePath + ")";
        throw LoadError{where + ": " + msg};
    }
    void Expect(bool ok, int file, const Ptr& ptr, const std::string& nodePath, const std::string& what,
                const json& got) {
        if (!ok) Fail(file, ptr, nodePath, std::string("expected ") + what + ", found " + JsonKind(got));
    }

    static bool ReadFile(const std::filesystem::path& p, std::string& out) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) return false;
        std::ifstream in(p, std::ios::binary);
        if (!in) return false;
        std::ostringstream ss;
        ss << in.rdbuf();
        out = ss.str();
        return true;
    }

    // ---------------------------------------------------------------- values

    float Number(const json& j, int file, const Ptr& ptr, const std::string& np) {
        Expect(j.is_number(), file, ptr, np, "a number", j);
        return j.get<float>();
    }
    int Integer(const json& j, int file, const Ptr& ptr, const std::string& np) {
        Expect(j.is_number_integer(), file, ptr, np, "an integer", j);
        if (j.is_number_unsigned() ? j.get<std::uint64_t>() > 2147483647ull
                                   : (j.get<std::int64_t>() > 2147483647ll || j.get<std::int64_t>() < -2147483648ll))
            Fail(file, ptr, np, "integer out of range");
        return j.get<int>();
    }
    Vec3 Vector(const json& j, int file, const Ptr& ptr, const std::string& np) {
        Expect(j.is_array() && (j.size() == 3 || j.size() == 2), file, ptr, np, "a vector [x, y, z] (or [x, y])", j);
        Vec3 v{};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) Number(j[i], file, ptr / i, np);  // reports
            v[static_cast<int>(i)] = j[i].get<float>();
        }
        return v;
    }
    Color Colour(const json& j, int file, const Ptr& ptr, const std::string& np) {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            auto hex = [](char c) {
                return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            };
            bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
            for (size_t i = 1; ok && i < s.size(); ++i) ok = hex(s[i]) >= 0;
            if (!ok) Fail(file, ptr, np, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
            auto byte = [&](size_t i) { return static_cast<float>(hex(s[i]) * 16 + hex(s[i + 1])) / 255.0f; };
            return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
        Expect(j.is_array() && (j.size() == 3 || j.size() == 4), file, ptr, np,
               "a colour [r, g, b], [r, g, b, a] (0 to 1) or \"#rrggbb\"", j);
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) Number(j[i], file, ptr / i, np);  // reports
            c[i] = j[i].get<float>();
        }
        return {c[0], c[1], c[2], c[3]};
    }

    PathRef Path(const json& j, int file, const Ptr& ptr, const std::string& np, int base) {
        Expect(j.is_string(), file, ptr, np, "a node path (\"Root/Child\")", j);
        PathRef p;
        p.path = j.get<std::string>();
        if (p.path.empty()) Fail(file, ptr, np, "an empty node path (use null for no reference)");
        p.base = base;
        p.file = file;
        p.pointer = ptr.str();
        return p;
    }

    Value ReadValue(const FieldInfo& f, const json& j, int file, const Ptr& ptr, const std::string& np, int base) {
        switch (f.kind) {
            case FieldKind::Bool: Expect(j.is_boolean(), file, ptr, np, "true or false", j); return j.get<bool>();
            case FieldKind::Int: return Integer(j, file, ptr, np);
            case FieldKind::Float: return Number(j, file, ptr, np);
            case FieldKind::String: Expect(j.is_string(), file, ptr, np, "a string", j); return j.get<std::string>();
            case FieldKind::Vec3: return Vector(j, file, ptr, np);
            case FieldKind::Color: return Colour(j, file, ptr, np);
            case FieldKind::Enum: {
                std::string names;
                for (auto& [n, v] : f.enumValues) names += (names.empty() ? "" : ", ") + n;
                Expect(j.is_string(), file, ptr, np, "one of " + names, j);
                std::string s = j.get<std::string>();
                for (auto& [n, v] : f.enumValues)
                    if (n == s) return v;
                Fail(file, ptr, np, "\"" + s + "\" is not one of " + names);
            }
            case FieldKind::KeyCode: {
                if (j.is_string()) {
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
                        if (l < 0 || l > 31) Fail(file, ptr / i, np, "a layer is 0 to 31");
                        m.bits |= 1u << l;
                    }
                    return m;
                }
                Expect(j.is_number_unsigned() || (j.is_number_integer() && j.get<std::int64_t>() >= 0), file, ptr, np,
                       "a layer mask: a list of layers [0, 5] or the bits as a number", j);
                if (j.get<std::uint64_t>() > 0xffffffffull) Fail(file, ptr, np, "layer mask out of range");
                return LayerMask{static_cast<std::uint32_t>(j.get<std::uint64_t>())};
            }
            case FieldKind::NodeRef: {
                RefValue r;
                if (j.is_null()) return r;
                r.null = false;
                r.at = Path(j, file, ptr, np, base);
                return r;
            }
            case FieldKind::ComponentRef: {
                RefValue r;
                if (j.is_null()) return r;
                r.null = false;
                if (j.is_string()) {
                    r.at = Path(j, file, ptr, np, base);
                    return r;
                }
                Expect(j.is_object(), file, ptr, np, "a component reference: \"Node/Path\" or {\"node\": ..., \"type\": ...}", j);
                for (auto& [k, v] : j.items())
                    if (k != "node" && k != "type") Fail(file, ptr / k, np, "unknown key \"" + k + "\" (a reference has \"node\" and \"type\")");
                if (!j.contains("node")) Fail(file, ptr, np, "a component reference needs \"node\"");
                r.at = Path(j["node"], file, ptr / "node", np, base);
                if (j.contains("type")) {
                    r.type = TypeByName(j["type"], file, ptr / "type", np);
                    if (f.acceptsType && !f.acceptsType(*r.type))
                        Fail(file, ptr / "type", np, "this field wants a " + WantedType(f) + ", and " + r.type->name + " is not one");
                }
                return r;
            }
            case FieldKind::Event: {
                Expect(j.is_array(), file, ptr, np, "a list of bindings {\"node\", \"type\", \"method\", \"arg\"}", j);
                std::vector<BindingValue> list;
                for (size_t i = 0; i < j.size(); ++i) list.push_back(ReadBinding(j[i], file, ptr / i, np, base));
                return list;
            }
            case FieldKind::Sound:
            case FieldKind::Image: {
                Expect(j.is_string(), file, ptr, np, f.kind == FieldKind::Sound ? "a sound path" : "an image path", j);
                std::string s = j.get<std::string>();
                if (s.empty()) return s;
                std::string why;
                auto p = Content::Resolve(root_, s, &why);
                if (!p) Fail(file, ptr, np, why);
                std::error_code ec;
                if (!std::filesystem::exists(*p, ec))
                    Log::Diagf("{}: {}: warning: \"{}\" does not exist under the content root", files[static_cast<size_t>(file)], ptr.str(), s);
                return s;
            }
        }
        Fail(file, ptr, np, "unsupported field kind");
    }

    static std::string WantedType(const FieldInfo& f) {
        if (const TypeInfo* t = TypeRegistry::Instance().Find(f.refType)) return t->name;
        return "component of the type this field wants";
    }

    const TypeInfo* TypeByName(const json& j, int file, const Ptr& ptr, const std::string& np) {
        Expect(j.is_string(), file, ptr, np, "a component type name", j);
        const TypeInfo* t = TypeRegistry::Instance().Find(j.get<std::string>());
        if (!t || !t->add) Fail(file, ptr, np, "unknown component type \"" + j.get<std::string>() + "\"");
        return t;
    }

    BindingValue ReadBinding(const json& j, int file, const Ptr& ptr, const std::string& np, int base) {
        Expect(j.is_object(), file, ptr, np, "a binding {\"node\", \"type\", \"method\", \"arg\"}", j);
        for (auto& [k, v] : j.items())
            if (k != "node" && k != "type" && k != "method" && k != "arg")
                Fail(file, ptr / k, np, "unknown key \"" + k + "\" (a binding has node, type, method and arg)");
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
            for (auto& mi : b.target.type->methods) names += (names.empty() ? "" : ", ") + mi.name;
            Fail(file, ptr / "method", np, b.target.type->name + " has no bindable method \"" + m + "\"" +
                                                (names.empty() ? "" : " (it has: " + names + ")"));
        }
        auto arg = j.find("arg");
        Ptr ap = ptr / "arg";
        switch (b.method->arg) {
            case ArgKind::None:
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
        b.description = b.target.at.path + ":" + b.target.type->name + "." + m;
        return b;
    }

    // ---------------------------------------------------------------- nodes

    static std::string Child(const std::string& np, const std::string& name) { return np.empty() ? name : np + "/" + name; }

    void ReadTransformKeys(const json& j, int file, const Ptr& ptr, const std::string& np, NodeDesc& n,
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

    std::string ReadName(const json& v, int file, const Ptr& p, const std::string& np) {
        Expect(v.is_string(), file, p, np, "a node name", v);
        std::string s = v.get<std::string>();
        if (s.empty() || s.find('/') != std::string::npos) Fail(file, p, np, "a node name is not empty and has no '/'");
        return s;
    }

    // Reads a node (or a prefab instance) into `out` under `parent`; returns its index. `base` is where
    // paths written in this file start (-1: scene roots); `np` is the parent's node path.
    int ReadNode(const json& j, int file, const Ptr& ptr, int parent, int base, const std::string& parentPath,
                 SceneDesc& out) {
        Expect(j.is_object(), file, ptr, parentPath, "a node object", j);
        if (j.contains("prefab")) return ReadInstance(j, file, ptr, parent, base, parentPath, out);
        static const std::unordered_set<std::string> kKeys = {"name", "tag", "layer", "active", "position",
                                                              "rotation", "scale", "components", "children"};
        auto nameIt = j.find("name");
        if (nameIt == j.end()) Fail(file, ptr, parentPath, "a node needs a \"name\"");
        std::string name = ReadName(*nameIt, file, ptr / "name", parentPath);
        std::string np = Child(parentPath, name);
        int index = static_cast<int>(out.nodes.size());
        out.nodes.emplace_back();
        out.nodes.back().name = std::move(name);
        out.nodes.back().parent = parent;
        if (parent >= 0) out.nodes[static_cast<size_t>(parent)].children.push_back(index);
        if (base < 0 && parent < 0 && file > 0) base = index;  // the root of a prefab file
        for (auto& [k, v] : j.items()) {
            if (!kKeys.count(k))
                Fail(file, ptr / k, np, "unknown key \"" + k + "\" (a node has name, tag, layer, active, position, "
                                              "rotation, scale, components, children; or is a \"prefab\" instance)");
            ReadTransformKeys(j, file, ptr, np, out.nodes[static_cast<size_t>(index)], k, v);
        }
        if (auto it = j.find("components"); it != j.end()) ReadComponents(*it, file, ptr / "components", np, index, base, out);
        if (auto it = j.find("children"); it != j.end()) ReadChildren(*it, file, ptr / "children", np, index, base, out);
        return index;
    }

    void ReadChildren(const json& arr, int file, const Ptr& ptr, const std::string& np, int index, int base,
                      SceneDesc& out) {
        Expect(arr.is_array(), file, ptr, np, "a list of child nodes", arr);
        for (size_t i = 0; i < arr.size(); ++i) ReadNode(arr[i], file, ptr / i, index, base, np, out);
        CheckUniqueNames(out, index, file, ptr, np);
    }

    void CheckUniqueNames(SceneDesc& out, int parent, int file, const Ptr& ptr = "", const std::string& np = "") {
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

    void ReadComponents(const json& arr, int file, const Ptr& ptr, const std::string& np, int index, int base,
                        SceneDesc& out) {
        Expect(arr.is_array(), file, ptr, np, "a list of components", arr);
        for (size_t i = 0; i < arr.size(); ++i) {
            Ptr p = ptr / i;
            CompDesc c;
            c.file = file;
            ReadComponentBody(arr[i], file, p, np, base, c, true);
            out.nodes[static_cast<size_t>(index)].comps.push_back(std::move(c));
        }
    }

    // Reads {type, enabled, fields, animation} into c (type already set when merging an override).
    void ReadComponentBody(const json& j, int file, const Ptr& p, const std::string& np, int base, CompDesc& c,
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
                    for (size_t i = 0; i < v.size(); ++i) set.values.push_back(ReadValue(*f, v[i], file, fp / i, np, base));
                } else {
                    set.values.push_back(ReadValue(*f, v, file, fp, np, base));
                }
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
            c.file = file;
            c.pointer = (p / "animation").str();
        }
    }

    int ReadInstance(const json& j, int file, const Ptr& ptr, int parent, int base, const std::string& parentPath,
                     SceneDesc& out) {
        static const std::unordered_set<std::string> kKeys = {"prefab", "name", "tag", "layer", "active", "position",
                                                              "rotation", "scale", "overrides", "components", "children"};
        Expect(j["prefab"].is_string(), file, ptr / "prefab", parentPath, "a prefab path (\"prefabs/Name.json\")", j["prefab"]);
        std::string path = j["prefab"].get<std::string>();
        if (depth_ > 32) Fail(file, ptr / "prefab", parentPath, "prefabs nested too deeply");
        ++depth_;
        const SceneDesc& pre = Prefab(path, file, ptr / "prefab");
        --depth_;
        // Copy the prefab's nodes, shifting every index by the offset.
        int offset = static_cast<int>(out.nodes.size());
        for (const NodeDesc& src : pre.nodes) {
            NodeDesc n = src;
            n.parent = src.parent < 0 ? parent : src.parent + offset;
            for (int& c : n.children) c += offset;
            for (auto& c : n.comps)
                for (auto& fs : c.fields)
                    for (auto& v : fs.values) {
                        if (auto* r = std::get_if<RefValue>(&v)) { if (r->at.base >= 0) r->at.base += offset; }
                        else if (auto* bs = std::get_if<std::vector<BindingValue>>(&v))
                            for (auto& b : *bs)
                                if (b.target.at.base >= 0) b.target.at.base += offset;
                    }
            out.nodes.push_back(std::move(n));
        }
        int index = offset;
        if (parent >= 0) out.nodes[static_cast<size_t>(parent)].children.push_back(index);
        std::string np;
        {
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

    void ReadOverride(const json& j, int file, const Ptr& p, const std::string& np, int target, int base,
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
            for (auto& cd : out.nodes[static_cast<size_t>(target)].comps)
                if (cd.type == t) { c = &cd; break; }
            if (!c) Fail(file, cp / "type", np, "this node of the prefab has no " + t->name + " to change");
            ReadComponentBody(cj, file, cp, np, base, *c, false);
        }
    }

    static int FindBelow(const SceneDesc& d, int from, std::string_view rel) {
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
        return cur == from ? -1 : cur;
    }

    // ---------------------------------------------------------------- references

    int FindNode(const SceneDesc& d, const PathRef& p, std::string* rest) {
        std::string_view path = p.path;
        size_t s = path.find('/');
        std::string_view first = path.substr(0, s);
        std::string_view tail = s == std::string_view::npos ? std::string_view{} : path.substr(s + 1);
        int start = -1;
        if (p.base >= 0) {
            // In a prefab, paths start with its root node's name (as the prefab file writes it).
            start = p.base;
            const std::string& written = prefabRootName(p);
            if (first != written) return -2;
        } else {
            for (int r : d.roots)
                if (d.nodes[static_cast<size_t>(r)].name == first) { start = r; break; }
            if (start < 0) { *rest = std::string(tail); return -3; }  // maybe a kept node
        }
        if (tail.empty()) return start;
        return FindBelow(d, start, tail);
    }

    // The name the prefab file gave its root (paths in that file start with it).
    const std::string& prefabRootName(const PathRef& p) { return prefabRootNames_.at(static_cast<size_t>(p.file)); }

public:
    std::vector<std::string> prefabRootNames_;  // per file index: the prefab root's written name ("" for scenes)

private:
    std::string DescribeMiss(const SceneDesc&, const PathRef& p) {
        if (p.base >= 0)
            return "no node at path \"" + p.path + "\" (in a prefab, paths start at its root \"" +
                   prefabRootNames_.at(static_cast<size_t>(p.file)) + "\")";
        return "no node at path \"" + p.path + "\"";
    }

    void ResolveRef(const SceneDesc& d, RefValue& r, const FieldInfo& f) {
        if (r.null) return;
        std::string rest;
        int n = FindNode(d, r.at, &rest);
        if (n == -3) {
            // Not in this scene: a node kept across scenes may answer.
            SceneNode* kept = nullptr;
            std::string_view path = r.at.path;
            std::string_view first = path.substr(0, path.find('/'));
            for (SceneNode* root : world_.roots())
                if (root->keptAcrossScenes() && !root->destroyed() && root->name() == first) {
                    kept = rest.empty() ? root : root->FindChild(rest);
                    break;
                }
            if (!kept) Fail(r.at.file, r.at.pointer, "", DescribeMiss(d, r.at));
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
        for (size_t i = 0; i < comps.size(); ++i) {
            const TypeInfo* t = comps[i].type;
            if (r.type ? t == r.type : (f.acceptsType && f.acceptsType(*t))) { r.comp = static_cast<int>(i); return; }
        }
        Fail(r.at.file, r.at.pointer, "", "node \"" + r.at.path + "\" has no " + (r.type ? r.type->name : WantedType(f)));
    }

    void ResolveBinding(const SceneDesc& d, BindingValue& b) {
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

    // ---------------------------------------------------------------- animation

    std::shared_ptr<AnimationData> ReadAnimation(const json& j, int file, const Ptr& p, const std::string& np) {
        Expect(j.is_object(), file, p, np, "an animation {\"parameters\", \"states\", \"transitions\"}", j);
        auto data = std::make_shared<AnimationData>();
        for (auto& [k, v] : j.items()) {
            Ptr kp = p / k;
            if (k == "parameters") {
                if (v.is_array()) {
                    for (size_t i = 0; i < v.size(); ++i) {
                        Expect(v[i].is_string(), file, kp / i, np, "a parameter name", v[i]);
                        data->parameters.emplace_back(v[i].get<std::string>(), false);
                    }
                } else {
                    Expect(v.is_object(), file, kp, np, "parameter names (a list) or name -> initial bool (an object)", v);
                    for (auto& [pn, pv] : v.items()) {
                        Expect(pv.is_boolean(), file, kp / pn, np, "true or false", pv);
                        data->parameters.emplace_back(pn, pv.get<bool>());
                    }
                }
            } else if (k == "default") {
                Expect(v.is_string(), file, kp, np, "a state name", v);
                data->defaultState = v.get<std::string>();
            } else if (k == "states") {
                Expect(v.is_array(), file, kp, np, "a list of states", v);
                for (size_t i = 0; i < v.size(); ++i) data->states.push_back(ReadState(v[i], file, kp / i, np));
            } else if (k == "transitions") {
                Expect(v.is_array(), file, kp, np, "a list of transitions", v);
                for (size_t i = 0; i < v.size(); ++i)
                    data->transitions.push_back(ReadTransition(v[i], file, kp / i, np));
            } else {
                Fail(file, kp, np, "unknown key \"" + k + "\" (an animation has parameters, default, states, transitions)");
            }
        }
        std::unordered_set<std::string> names;
        for (size_t i = 0; i < data->states.size(); ++i)
            if (!names.insert(data->states[i].name).second)
                Fail(file, p / "states" / i, np, "a second state named \"" + data->states[i].name + "\"");
        std::unordered_set<std::string> params;
        for (auto& [pn, pv] : data->parameters)
            if (!params.insert(pn).second) Fail(file, p / "parameters", np, "parameter \"" + pn + "\" appears twice");
        std::string why = data->Check();
        if (!why.empty()) Fail(file, p, np, why);
        return data;
    }

    AnimState ReadState(const json& j, int file, const Ptr& p, const std::string& np) {
        Expect(j.is_object(), file, p, np, "a state {\"name\", \"length\", \"loop\", \"tracks\"}", j);
        AnimState s;
        if (!j.contains("name")) Fail(file, p, np, "a state needs a \"name\"");
        for (auto& [k, v] : j.items()) {
            Ptr kp = p / k;
            if (k == "name") { Expect(v.is_string(), file, kp, np, "a state name", v); s.name = v.get<std::string>(); }
            else if (k == "length") {
                s.length = Number(v, file, kp, np);
                if (!(s.length >= 0)) Fail(file, kp, np, "a length is 0 or more seconds");
            } else if (k == "loop") { Expect(v.is_boolean(), file, kp, np, "true or false", v); s.loop = v.get<bool>(); }
            else if (k == "tracks") {
                Expect(v.is_array(), file, kp, np, "a list of tracks", v);
                for (size_t i = 0; i < v.size(); ++i) s.tracks.push_back(ReadTrack(v[i], file, kp / i, np));
            } else Fail(file, kp, np, "unknown key \"" + k + "\" (a state has name, length, loop, tracks)");
        }
        for (size_t i = 0; i < s.tracks.size(); ++i)
            for (auto& key : s.tracks[i].keys)
                if (key.time > s.length + 1e-6f)
                    Fail(file, p / "tracks" / i, np,
                         fmt::format("a key at {} s lies beyond the state's length ({} s)", key.time, s.length));
        return s;
    }

    AnimTrack ReadTrack(const json& j, int file, const Ptr& p, const std::string& np) {
        Expect(j.is_object(), file, p, np, "a track {\"node\", \"property\", \"keys\"}", j);
        AnimTrack t;
        for (auto& [k, v] : j.items())
            if (k != "node" && k != "property" && k != "keys") Fail(file, p / k, np, "unknown key \"" + k + "\" (a track has node, property, keys)");
        if (auto n = j.find("node"); n != j.end()) {
            Expect(n->is_string(), file, p / "node", np, "a path below the driver's node (\".\" for itself)", *n);
            t.path = n->get<std::string>() == "." ? "" : n->get<std::string>();
        }
        auto pr = j.find("property");
        if (pr == j.end()) Fail(file, p, np, "a track needs a \"property\"");
        Expect(pr->is_string(), file, p / "property", np, "position, rotation, scale, active or alpha", *pr);
        static const std::map<std::string, AnimProperty> kProps = {{"position", AnimProperty::Position},
                                                                   {"rotation", AnimProperty::Rotation},
                                                                   {"scale", AnimProperty::Scale},
                                                                   {"active", AnimProperty::Active},
                                                                   {"alpha", AnimProperty::Alpha}};
        auto it = kProps.find(pr->get<std::string>());
        if (it == kProps.end()) Fail(file, p / "property", np, "\"" + pr->get<std::string>() + "\" is not one of position, rotation, scale, active, alpha");
        t.property = it->second;
        auto keys = j.find("keys");
        if (keys == j.end()) Fail(file, p, np, "a track needs \"keys\"");
        Expect(keys->is_array() && !keys->empty(), file, p / "keys", np, "a list of keys [time, value]", *keys);
        Ptr keysPtr = p / "keys";
        bool vector = t.property == AnimProperty::Position || t.property == AnimProperty::Rotation || t.property == AnimProperty::Scale;
        for (size_t i = 0; i < keys->size(); ++i) {
            Ptr kp = keysPtr / i;
            const json& kj = (*keys)[i];
            Expect(kj.is_array() && kj.size() == 2, file, kp, np, "a key [time, value]", kj);
            AnimKey key;
            key.time = Number(kj[0], file, kp / "0", np);
            if (key.time < 0) Fail(file, kp / "0", np, "a key time is 0 or more");
            if (!t.keys.empty() && key.time < t.keys.back().time) Fail(file, kp / "0", np, "key times must not go backwards");
            if (vector) key.value = Vector(kj[1], file, kp / "1", np);
            else if (t.property == AnimProperty::Active && kj[1].is_boolean()) key.value.x = kj[1].get<bool>() ? 1.0f : 0.0f;
            else key.value.x = Number(kj[1], file, kp / "1", np);
            t.keys.push_back(key);
        }
        return t;
    }

    AnimTransition ReadTransition(const json& j, int file, const Ptr& p, const std::string& np) {
        Expect(j.is_object(), file, p, np, "a transition {\"from\", \"to\", \"when\", \"atEnd\"}", j);
        AnimTransition t;
        if (!j.contains("to")) Fail(file, p, np, "a transition needs \"to\"");
        for (auto& [k, v] : j.items()) {
            Ptr kp = p / k;
            if (k == "from") {
                Expect(v.is_string(), file, kp, np, "a state name (\"*\" or leave out for any state)", v);
                t.from = v.get<std::string>() == "*" ? "" : v.get<std::string>();
            } else if (k == "to") { Expect(v.is_string(), file, kp, np, "a state name", v); t.to = v.get<std::string>(); }
            else if (k == "atEnd") { Expect(v.is_boolean(), file, kp, np, "true or false", v); t.atEnd = v.get<bool>(); }
            else if (k == "when") {
                Expect(v.is_object(), file, kp, np, "parameter -> required bool", v);
                for (auto& [pn, pv] : v.items()) {
                    Expect(pv.is_boolean(), file, kp / pn, np, "true or false", pv);
                    t.conditions.push_back({pn, pv.get<bool>()});
                }
            } else Fail(file, kp, np, "unknown key \"" + k + "\" (a transition has from, to, when, atEnd)");
        }
        return t;
    }

    void CheckAnimationTargets(const SceneDesc& d, int node, const CompDesc& c) {
        for (size_t si = 0; si < c.anim->states.size(); ++si) {
            const AnimState& s = c.anim->states[si];
            for (size_t ti = 0; ti < s.tracks.size(); ++ti) {
                const AnimTrack& t = s.tracks[ti];
                std::string p = c.pointer + "/states/" + std::to_string(si) + "/tracks/" + std::to_string(ti);
                int target = t.path.empty() ? node : FindBelow(d, node, t.path);
                if (target < 0) Fail(c.file, p + "/node", "", "no node \"" + t.path + "\" below the animated node");
                if (t.property != AnimProperty::Alpha) continue;
                bool ok = false;
                for (auto& tc : d.nodes[static_cast<size_t>(target)].comps)
                    if (tc.type->name == "UiGroup" || tc.type->name == "UiImage" || tc.type->name == "UiText") ok = true;
                if (!ok) Fail(c.file, p + "/property", "", "an alpha track needs a UiGroup, UiImage or UiText on its node");
            }
        }
    }

    World& world_;
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<SceneDesc>> prefabs_;
    int depth_ = 0;
};

// ====================================================================== building

void Apply(const FieldSet& fs, Component& c, const std::vector<SceneNode*>& nodes,
           const std::vector<std::vector<Component*>>& comps) {
    const FieldInfo& f = *fs.field;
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
            case FieldKind::Enum: f.setEnum(p, std::get<int>(v)); break;
            case FieldKind::KeyCode: *static_cast<KeyCode*>(p) = KeyCode(std::get<int>(v)); break;
            case FieldKind::LayerMask: *static_cast<LayerMask*>(p) = std::get<LayerMask>(v); break;
            case FieldKind::Sound: static_cast<SoundClip*>(p)->path = std::get<std::string>(v); break;
            case FieldKind::Image: static_cast<ImageRef*>(p)->path = std::get<std::string>(v); break;
            case FieldKind::NodeRef:
            case FieldKind::ComponentRef: {
                const RefValue& r = std::get<RefValue>(v);
                Object* o = nullptr;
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

// Builds a checked description; returns the created roots.
std::vector<SceneNode*> Build(World& w, const SceneDesc& d, SceneNode* under) {
    std::vector<SceneNode*> nodes(d.nodes.size());
    std::vector<std::vector<Component*>> comps(d.nodes.size());
    std::vector<SceneNode*> roots;
    w.BeginLoadBatch();
    for (size_t i = 0; i < d.nodes.size(); ++i) {
        const NodeDesc& n = d.nodes[i];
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
            comps[i].push_back(&c);
        }
    }
    for (size_t i = 0; i < d.nodes.size(); ++i)
        for (size_t k = 0; k < d.nodes[i].comps.size(); ++k) {
            const CompDesc& cd = d.nodes[i].comps[k];
            for (const FieldSet& fs : cd.fields) Apply(fs, *comps[i][k], nodes, comps);
            if (cd.anim) static_cast<AnimationDriver*>(comps[i][k])->SetData(cd.anim);
        }
    w.EndLoadBatch();
    return roots;
}

// Kept nodes named by references may (in principle) go between checking and building.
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

std::shared_ptr<SceneDesc> Read(World& world, std::string_view text, const std::string& label, std::string* error) {
    Reader reader(world, world.services().contentRoot());
    reader.files.push_back(label);
    reader.prefabRootNames_.push_back("");
    auto desc = std::make_shared<SceneDesc>();
    Arena arena;  // outlives every document read below
    try {
        json doc;
        std::string err;
        if (!ParseStrict(text, doc, err)) throw LoadError{label + ": " + err};
        reader.ReadScene(doc, 0, *desc);
        reader.Resolve(*desc);
    } catch (const LoadError& e) {
        if (error) *error = e.message;
        return nullptr;
    }
    return desc;
}

World::SceneBuild MakeBuild(std::shared_ptr<SceneDesc> desc, std::string name, bool newScene) {
    return [desc = std::move(desc), name = std::move(name), newScene](World& w) {
        if (!KeptTargetsAlive(*desc)) {
            Log::Diagf("scene \"{}\": a node kept across scenes that it refers to is gone; not built", name);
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
        if (error) *error = std::move(why);
        return {};
    };
    if (!Content::IsPlainName(name))
        return fail("scene name \"" + name + "\" is not a plain name (letters, digits and '_' only)");
    std::filesystem::path file = world.services().contentRoot() / "scenes" / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail("unknown scene \"" + name + "\": no file " + file.string());
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("scene \"" + name + "\": cannot read " + file.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    auto desc = Read(world, text, file.string(), error);
    if (!desc) return {};
    return MakeBuild(std::move(desc), name, true);
}

const std::string& SceneFiles::LastError(World& world) { return LastErrorOf(world); }

void SceneFiles::Install(World& world) {
    world.SetSceneLoader([&world](const std::string& name) -> World::SceneBuild {
        std::string error;
        auto build = Prepare(world, name, &error);
        LastErrorOf(world) = error;
        if (!build) Log::Diagf("cannot load scene \"{}\": {}", name, error);
        return build;
    });
}

bool SceneFiles::LoadText(World& world, std::string_view text, const std::string& label, std::string* error) {
    auto desc = Read(world, text, label, error);
    if (!desc) return false;
    Build(world, *desc, nullptr);
    return true;
}

SceneNode* SceneFiles::Instantiate(World& world, std::string_view prefabPath, SceneNode* parent, std::string* error) {
    // A one-node scene holding an instance of the prefab.
    json doc = {{"nodes", json::array({json{{"prefab", std::string(prefabPath)}}})}};
    auto desc = Read(world, doc.dump(), "instance of " + std::string(prefabPath), error);
    if (!desc) return nullptr;
    auto roots = Build(world, *desc, parent);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace ws
