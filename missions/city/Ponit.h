#pragma once
// A marker with one flag, cleared before its first frame. The game marks a spawn or parking spot as
// taken with it; nothing in the missions reads it.
#include "platform/core/Engine.h"

namespace ws {

class Ponit : public Component {
public:
    bool Assigned = false;
    void OnStart() override { Assigned = false; }
    static void Describe(TypeBuilder<Ponit>& t) { t.Field("Assigned", &Ponit::Assigned); }
};

}  // namespace ws
