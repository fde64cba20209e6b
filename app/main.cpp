#include <cstdio>
#include <cstring>

#include "app/GameTypes.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--version")) { std::printf("worksite %s\n", WORKSITE_VERSION); return 0; }
        if (!std::strcmp(argv[i], "--help")) { std::printf("usage: worksite [--headless] [options]\n"); return 0; }
        std::fprintf(stderr, "worksite: unknown option '%s' (try --help)\n", argv[i]);
        return 2;
    }
    ws::RegisterGameTypes();
    return 0;
}
