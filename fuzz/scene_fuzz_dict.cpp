// Prints the scene format's dictionary for libFuzzer: its keys and every registered type, field and
// method name, one quoted entry a line.
#include <cstdio>
#include <set>
#include <string>

#include "app/GameTypes.h"
#include "platform/core/TypeRegistry.h"

int main() {
    ws::RegisterGameTypes();
    std::set<std::string> words = {
        "nodes", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children",
        "prefab", "overrides", "type", "enabled", "fields", "animation", "parameters", "default", "states",
        "transitions", "length", "loop", "tracks", "node", "property", "keys", "from", "to", "when", "atEnd",
        "method", "arg", "alpha", "prefabs/", "true", "false", "null", "1e39", "-1e39", "2147483648"};
    for (const ws::TypeInfo* t : ws::TypeRegistry::Instance().All()) {
        words.insert(t->name);
        for (auto& f : t->fields) words.insert(f.name);
        for (auto& m : t->methods) words.insert(m.name);
    }
    for (const std::string& w : words) {
        std::string q;
        for (char c : w) q += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
        std::printf("\"%s\"\n", q.c_str());
    }
}
