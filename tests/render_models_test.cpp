// The generated models: every model the content names loads, and every triangle of every shipped
// model faces the way its normal says (a face wound the wrong way is culled and leaves a hole).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/render/MeshData.h"
#include "tests/GameRun.h"

using namespace ws;

namespace {

// The models MeshRenderers name, anywhere in a scene or prefab file.
void NamedModels(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (j.value("type", "") == "MeshRenderer" && j.contains("fields") && j["fields"].contains("model"))
            out.insert(j["fields"]["model"].get<std::string>());
        for (const auto& [k, v] : j.items()) NamedModels(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) NamedModels(v, out);
    }
}

}  // namespace

TEST(GeneratedModels, EveryNamedModelLoadsAndEveryTriangleFacesItsNormal) {
    std::set<std::string> named;
    for (const auto& e : std::filesystem::recursive_directory_iterator(wstest::ContentPath("")))
        if (e.path().extension() == ".json") NamedModels(nlohmann::json::parse(wstest::Slurp(e.path())), named);
    ASSERT_FALSE(named.empty());
    for (const std::string& rel : named) {
        MeshData m;
        std::string error;
        EXPECT_TRUE(LoadGltf(wstest::ContentPath(rel).string(), m, &error)) << rel << ": " << error;
    }
    int models = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(wstest::ContentPath("models"))) {
        if (e.path().extension() != ".glb") continue;
        ++models;
        MeshData m;
        std::string error;
        ASSERT_TRUE(LoadGltf(e.path().string(), m, &error)) << error;
        int wrong = 0;
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
            const Vec3 face = Cross(b.position - a.position, c.position - a.position);
            const Vec3 normal = a.normal + b.normal + c.normal;
            if (Dot(face, normal) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << e.path().filename() << ": triangles wound against their normals";
        EXPECT_TRUE(named.count(std::filesystem::relative(e.path(), wstest::ContentPath("")).string()))
            << e.path() << " is shipped but nothing names it";
    }
    EXPECT_GT(models, 0);
}
