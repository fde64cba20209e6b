// One fuzz input is a model file (.gltf text or .glb container), read by the glTF reader from a
// private folder that also holds a small buffer file, so external buffer names are followed too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_util.h"
#include "platform/render/MeshData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        const std::uint8_t bytes[64] = {0, 0, 0x80, 0x3f, 0, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0x80, 0x3f, 1, 0, 2, 0};
        fuzz::WriteInput("buffer.bin", bytes, sizeof bytes);
        return true;
    }();
    (void)ready;
    const auto path = fuzz::WriteInput("model.gltf", data, size);
    ws::MeshData mesh;
    std::string error;
    if (ws::LoadGltf(path.string(), mesh, &error))
        for (std::uint32_t i : mesh.indices)
            if (i >= mesh.vertices.size()) __builtin_trap();  // an accepted mesh indexes only its vertices
    return 0;
}
