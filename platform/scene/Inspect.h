#pragma once
// Text forms of node state and registered field values, for inspection lines (the `dump` verbs of
// scripted input) and tools. Numbers are written with up to four decimals, trailing zeros dropped.
#include <string>

namespace ws {

class SceneNode;
class Component;
struct FieldInfo;
struct Vec3;

namespace Inspect {
std::string Number(float v);
// "(x,y,z)"
std::string Vector(const Vec3& v);
// "active=0|1 pos=(x,y,z) euler=(x,y,z) scale=(x,y,z)", all local (active is the node's own flag).
std::string NodeState(const SceneNode& node);
// A field's value as a scene file would write it: true/false, numbers, text, (x,y,z), enum and key
// names, node paths or null, "Path:Type" for components, [a, b] for lists, bindings as their targets.
std::string FieldValue(Component& c, const FieldInfo& f);
}  // namespace Inspect

}  // namespace ws
