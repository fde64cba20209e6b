/*
 * Turns JSON text into a document, refusing repeated keys, nesting beyond a limit and malformed
 * input with a message that says where. ParseStrict feeds the text through a SAX handler, which
 * grows the tree under root while two parallel stacks hold the open containers and the key last
 * read in each. A callback that returns false ends the parse, and its message becomes the caller's
 * error. JsonKind stands apart and words a value's type for messages.
 */
#include "platform/scene/StrictJson.h"

#include <fmt/format.h>

namespace ws::scene_detail {

namespace {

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
        if (!Deeper()) return false;
        // PutRef must run before the new keys_ entry is added, because it files the object under
        // the parent's key, still at keys_.back().
        stack_.push_back(PutRef(json::object()));
        keys_.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        // Earlier values of this object are already stored when the next key arrives, so a lookup
        // in the object finds a repeat. The message names the object that holds it:
        // {"a":[{"b":1,"b":2}]} gives /a/0.
        if (stack_.back()->contains(k)) {
            error = fmt::format("{}: the key \"{}\" appears twice", Pointer(), k);
            return false;
        }
        keys_.back() = std::move(k);
        return true;
    }
    bool end_object() override { stack_.pop_back(); keys_.pop_back(); return true; }
    bool start_array(std::size_t) override {
        if (!Deeper()) return false;
        stack_.push_back(PutRef(json::array()));
        keys_.emplace_back();
        return true;
    }
    bool end_array() override { stack_.pop_back(); keys_.pop_back(); return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        if (ex.id == 406) {  // a number too long for a double: the reason, not the digits
            error = fmt::format("{}: a number too large to read (at byte {})", Pointer(), position);
            return false;
        }
        std::string what = ex.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> from "line" on.
        auto at = what.find("at line");
        error = at != std::string::npos ? "invalid JSON " + what.substr(at) : "invalid JSON: " + what;
        if (error.size() > 300) error = error.substr(0, 240) + " [...]";  // it quotes what it read last
        return false;
    }

private:
    // Documents nest at most kMaxDepth objects and lists deep: a real scene needs a few dozen, and
    // everything that walks a document may then recurse without fear for the stack.
    static constexpr size_t kMaxDepth = 256;
    bool Deeper() {
        if (stack_.size() < kMaxDepth) return true;
        error = fmt::format("{}: objects and lists nested more than {} deep, the limit", Pointer(), kMaxDepth);
        return false;
    }
    bool Put(json&& v) { PutRef(std::move(v)); return true; }
    // Stores a value in the innermost open container and returns its address there. The addresses
    // on stack_ hold because a list gains no element while a child of it is still open.
    json* PutRef(json&& v) {
        if (stack_.empty()) { root = std::move(v); return &root; }
        json* top = stack_.back();
        if (top->is_array()) { top->push_back(std::move(v)); return &top->back(); }
        json& slot = (*top)[keys_.back()];
        slot = std::move(v);
        return &slot;
    }
    // Path to the innermost open container. A list's index is its size less one, as the child
    // being read was already added: with two elements, the open one is at 1.
    std::string Pointer() const {
        std::string p;
        // Appended piece by piece: `"/" + text` trips a false -Wrestrict warning of this compiler's
        // string code in optimised builds.
        for (size_t i = 0; i + 1 < stack_.size(); ++i) {
            p += '/';
            if (stack_[i]->is_array()) p += std::to_string(stack_[i]->size() - 1);
            else p += keys_[i];
        }
        return p.empty() ? "/" : p;
    }
    std::vector<json*> stack_;
    std::vector<std::string> keys_;
};

}  // namespace

bool ParseStrict(std::string_view text, json& out, std::string& error) {
    StrictSax sax;
    // The last argument makes text left over after the document an error too.
    bool ok = json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
    if (!ok) {
        error = sax.error.empty() ? "invalid JSON" : sax.error;
        return false;
    }
    // The caller's document changes on success only; a failed parse leaves it as it was.
    out = std::move(sax.root);
    return true;
}

const char* JsonKind(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        // Goes by how the number was written: 2.0 lands here although it is whole.
        case json::value_t::number_float: return "a number with a fraction";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

}  // namespace ws::scene_detail
