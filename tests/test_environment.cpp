// Every test sees the same registered component types as the game does.
#include "app/GameTypes.h"

namespace {
struct RegisterAll {
    RegisterAll() { ws::RegisterGameTypes(); }
} registerAll;
}  // namespace
