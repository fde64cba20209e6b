// A small glTF 2.0 reader: enough for static props (positions, normals, texture coordinates, indices,
// base colours, node transforms). Skins, morph targets and animations are ignored.
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/render/MeshData.h"

namespace ws {

namespace {

using json = nlohmann::json;
using Mat = std::array<float, 16>;  // column-major

Mat Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Mat Mul(const Mat& a, const Mat& b) {
    Mat r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    return r;
}

Mat NodeMatrix(const json& n) {
    if (n.contains("matrix")) {
        Mat m{};
        for (int i = 0; i < 16; ++i) m[i] = n["matrix"][i].get<float>();
        return m;
    }
    float t[3] = {0, 0, 0}, s[3] = {1, 1, 1}, q[4] = {0, 0, 0, 1};
    if (n.contains("translation")) for (int i = 0; i < 3; ++i) t[i] = n["translation"][i].get<float>();
    if (n.contains("scale")) for (int i = 0; i < 3; ++i) s[i] = n["scale"][i].get<float>();
    if (n.contains("rotation")) for (int i = 0; i < 4; ++i) q[i] = n["rotation"][i].get<float>();
    float x = q[0], y = q[1], z = q[2], w = q[3];
    Mat r = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
             2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
             2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
             t[0], t[1], t[2], 1};
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r[c * 4 + row] *= s[c];
    return r;
}

bool DecodeBase64(std::string_view in, std::vector<unsigned char>& out) {
    auto val = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    unsigned buf = 0;
    int bits = 0;
    for (char c : in) {
        if (c == '=') break;
        int v = val(c);
        if (v < 0) return false;
        buf = (buf << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) { bits -= 8; out.push_back(static_cast<unsigned char>((buf >> bits) & 0xff)); }
    }
    return true;
}

struct Reader {
    json doc;
    std::vector<std::vector<unsigned char>> buffers;
    std::string error;

    // Element `i` of accessor `a` as up to 4 floats (normalised integers scaled to [0, 1]).
    bool Read(int accessor, std::vector<std::array<float, 4>>& out, int& components) {
        const json& acc = doc.at("accessors").at(accessor);
        static const std::map<std::string, int> kComp = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}};
        components = kComp.at(acc.at("type").get<std::string>());
        int ctype = acc.at("componentType").get<int>();
        size_t count = acc.at("count").get<size_t>();
        bool normalized = acc.value("normalized", false);
        size_t csize = ctype == 5126 || ctype == 5125 ? 4 : (ctype == 5123 || ctype == 5122 ? 2 : 1);
        if (!acc.contains("bufferView")) { out.assign(count, {0, 0, 0, 0}); return true; }
        const json& view = doc.at("bufferViews").at(acc.at("bufferView").get<int>());
        auto& buf = buffers.at(view.at("buffer").get<size_t>());
        size_t offset = view.value("byteOffset", size_t{0}) + acc.value("byteOffset", size_t{0});
        size_t stride = view.value("byteStride", csize * static_cast<size_t>(components));
        if (count > 0 && offset + stride * (count - 1) + csize * static_cast<size_t>(components) > buf.size()) {
            error = "accessor " + std::to_string(accessor) + " reads past the end of its buffer";
            return false;
        }
        out.resize(count);
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < components; ++c) {
                const unsigned char* p = buf.data() + offset + stride * i + csize * static_cast<size_t>(c);
                float v = 0;
                switch (ctype) {
                case 5126: std::memcpy(&v, p, 4); break;
                case 5125: { std::uint32_t u; std::memcpy(&u, p, 4); v = static_cast<float>(u); break; }
                case 5123: { std::uint16_t u; std::memcpy(&u, p, 2); v = normalized ? u / 65535.0f : u; break; }
                case 5122: { std::int16_t u; std::memcpy(&u, p, 2); v = normalized ? std::max(u / 32767.0f, -1.0f) : u; break; }
                case 5121: v = normalized ? p[0] / 255.0f : p[0]; break;
                case 5120: { auto s = static_cast<std::int8_t>(p[0]); v = normalized ? std::max(s / 127.0f, -1.0f) : s; break; }
                default: error = "accessor " + std::to_string(accessor) + " has an unknown component type"; return false;
                }
                out[i][static_cast<size_t>(c)] = v;
            }
        return true;
    }
};

Vec3 Point(const Mat& m, const std::array<float, 4>& p) {
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
            -(m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14])};
}
Vec3 Direction(const Mat& m, const std::array<float, 4>& p) {
    // Normals go through the inverse transpose; for the rotations and mild scales of props the
    // normalised linear part is close enough.
    return Vec3{m[0] * p[0] + m[4] * p[1] + m[8] * p[2], m[1] * p[0] + m[5] * p[1] + m[9] * p[2],
                -(m[2] * p[0] + m[6] * p[1] + m[10] * p[2])}.Normalized();
}

}  // namespace

bool LoadGltf(const std::string& path, MeshData& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::ifstream f(path, std::ios::binary);
    if (!f) return fail("cannot open the file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Reader r;
    std::vector<unsigned char> glbBin;
    try {
        if (bytes.size() >= 12 && std::memcmp(bytes.data(), "glTF", 4) == 0) {
            size_t pos = 12;
            while (pos + 8 <= bytes.size()) {
                std::uint32_t len, type;
                std::memcpy(&len, &bytes[pos], 4);
                std::memcpy(&type, &bytes[pos + 4], 4);
                if (pos + 8 + len > bytes.size()) return fail("a chunk runs past the end of the file");
                if (type == 0x4E4F534A) r.doc = json::parse(bytes.begin() + static_cast<long>(pos + 8), bytes.begin() + static_cast<long>(pos + 8 + len));
                else if (type == 0x004E4942) glbBin.assign(bytes.begin() + static_cast<long>(pos + 8), bytes.begin() + static_cast<long>(pos + 8 + len));
                pos += 8 + len;
            }
            if (r.doc.is_null()) return fail("no JSON chunk");
        } else {
            r.doc = json::parse(bytes.begin(), bytes.end());
        }
        std::string dir = path.substr(0, path.find_last_of('/') + 1);
        for (const json& b : r.doc.value("buffers", json::array())) {
            std::vector<unsigned char> data;
            if (!b.contains("uri")) data = glbBin;
            else {
                std::string uri = b["uri"].get<std::string>();
                if (uri.rfind("data:", 0) == 0) {
                    auto comma = uri.find(',');
                    if (comma == std::string::npos || !DecodeBase64(std::string_view(uri).substr(comma + 1), data))
                        return fail("a buffer's data URI is not base64");
                } else {
                    if (uri.empty() || uri.find("..") != std::string::npos || uri.front() == '/')
                        return fail("buffer '" + uri + "' points outside the model's directory");
                    std::ifstream bf(dir + uri, std::ios::binary);
                    if (!bf) return fail("cannot open buffer '" + uri + "'");
                    data.assign(std::istreambuf_iterator<char>(bf), std::istreambuf_iterator<char>());
                }
            }
            r.buffers.push_back(std::move(data));
        }
        out = MeshData{};
        const json& nodes = r.doc.value("nodes", json::array());
        std::vector<std::pair<int, Mat>> stack;
        int sceneIndex = r.doc.value("scene", 0);
        if (r.doc.contains("scenes") && !r.doc["scenes"].empty()) {
            for (const json& n : r.doc["scenes"].at(sceneIndex).value("nodes", json::array())) stack.push_back({n.get<int>(), Identity()});
        } else {
            for (int i = 0; i < static_cast<int>(nodes.size()); ++i) stack.push_back({i, Identity()});
        }
        int visited = 0;
        while (!stack.empty()) {
            auto [ni, parent] = stack.back();
            stack.pop_back();
            if (++visited > 100000) return fail("the node hierarchy has a cycle");
            const json& n = nodes.at(ni);
            Mat m = Mul(parent, NodeMatrix(n));
            for (const json& c : n.value("children", json::array())) stack.push_back({c.get<int>(), m});
            if (!n.contains("mesh")) continue;
            for (const json& prim : r.doc.at("meshes").at(n["mesh"].get<int>()).at("primitives")) {
                if (prim.value("mode", 4) != 4) continue;  // triangles only
                const json& attr = prim.at("attributes");
                if (!attr.contains("POSITION")) continue;
                std::vector<std::array<float, 4>> pos, nrm, uv, rgba, idx;
                int comps = 0;
                if (!r.Read(attr["POSITION"].get<int>(), pos, comps)) return fail(r.error);
                if (attr.contains("NORMAL") && !r.Read(attr["NORMAL"].get<int>(), nrm, comps)) return fail(r.error);
                if (attr.contains("TEXCOORD_0") && !r.Read(attr["TEXCOORD_0"].get<int>(), uv, comps)) return fail(r.error);
                int colorComps = 0;
                if (attr.contains("COLOR_0") && !r.Read(attr["COLOR_0"].get<int>(), rgba, colorComps)) return fail(r.error);
                Color col{1, 1, 1, 1};
                if (prim.contains("material")) {
                    const json& mat = r.doc.at("materials").at(prim["material"].get<int>());
                    if (mat.value("doubleSided", false)) out.twoSided = true;
                    if (mat.contains("pbrMetallicRoughness") && mat["pbrMetallicRoughness"].contains("baseColorFactor")) {
                        auto& c = mat["pbrMetallicRoughness"]["baseColorFactor"];
                        col = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
                    }
                }
                auto base = static_cast<std::uint32_t>(out.vertices.size());
                for (size_t i = 0; i < pos.size(); ++i) {
                    MeshVertex v;
                    v.position = Point(m, pos[i]);
                    v.normal = i < nrm.size() ? Direction(m, nrm[i]) : Vec3{0, 1, 0};
                    if (i < uv.size()) { v.u = uv[i][0]; v.v = 1 - uv[i][1]; }
                    v.color = col;
                    if (i < rgba.size()) {  // per-vertex colour (baked shading) times the material's
                        v.color.r *= rgba[i][0];
                        v.color.g *= rgba[i][1];
                        v.color.b *= rgba[i][2];
                        if (colorComps == 4) v.color.a *= rgba[i][3];
                    }
                    out.vertices.push_back(v);
                }
                std::vector<std::uint32_t> tri;
                if (prim.contains("indices")) {
                    if (!r.Read(prim["indices"].get<int>(), idx, comps)) return fail(r.error);
                    for (auto& i : idx) tri.push_back(static_cast<std::uint32_t>(i[0]));
                } else {
                    for (std::uint32_t i = 0; i < pos.size(); ++i) tri.push_back(i);
                }
                for (size_t t = 0; t + 2 < tri.size(); t += 3) {
                    for (int k : {0, 2, 1}) {  // mirroring z flips the winding
                        std::uint32_t i = tri[t + static_cast<size_t>(k)];
                        if (i >= pos.size()) return fail("an index points past the vertices");
                        out.indices.push_back(base + i);
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        return fail(std::string("malformed glTF: ") + e.what());
    }
    if (out.indices.empty()) return fail("no triangles");
    out.ComputeBounds();
    return true;
}

}  // namespace ws
