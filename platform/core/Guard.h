#pragma once
// The engine's one boundary for missing references: a handler, callback, routine step or tween action
// that needs an empty reference ends there; earlier steps stay done, one diagnostic line names the
// component and field (once per pair), and the game goes on.
#include <string_view>

#include "platform/core/Object.h"

namespace ws {

class Component;

void ReportMissingReference(const Component* where, std::string_view context, const MissingReference& e);

template <class F>
bool RunGuarded(const Component* where, std::string_view context, F&& f) {
    try {
        f();
        return true;
    } catch (const MissingReference& e) {
        ReportMissingReference(where, context, e);
        return false;
    }
}

}  // namespace ws
