// What every test process shares: the game's registered component types, and a data directory of its
// own. XDG_DATA_HOME points at a temporary folder for the whole process (and the game binaries it
// starts), so a world whose settings are written without a chosen folder, or a run without
// --data-dir, never touches the user's own progress.
#include <cstdlib>

#include "app/GameTypes.h"
#include "tests/TestUtil.h"

namespace {
struct RegisterAll {
    RegisterAll() { ws::RegisterGameTypes(); }
} registerAll;

struct OwnDataHome {
    wstest::TempDir dir;
    OwnDataHome() { setenv("XDG_DATA_HOME", dir.path().c_str(), 1); }
} ownDataHome;
}  // namespace
