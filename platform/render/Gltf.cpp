// A small glTF 2.0 reader: enough for static props (positions, normals, texture coordinates, indices,
// base colours, node transforms). Skins, morph targets and animations are ignored.
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Content.h"
#include "platform/core/JsonNesting.h"
#include "platform/render/MeshData.h"

namespace ws {

namespace {

using json = nlohmann::json;
using Mat = std::array<float, 16>;  // column-major

// Element (row, column) sits at [column * 4 + row], so the translation is at 12, 13 and 14. Walk
// starts each root node from this matrix.
Mat Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// The product a * b applies b first and a second, so a parent's matrix goes on the left and the
// child's own on the right.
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

// A reader's problem: thrown inside the reader and caught at its top with the exceptions the JSON
// library throws, so every check is one line.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Being noreturn, it may end a branch that would otherwise have to yield a value or a break, as in
// the default case of the component type switch.
[[noreturn]] void Refuse(const std::string& why) { throw Bad(why); }

// Files larger than this are no props; nor are meshes with more vertices or indices than this.
constexpr size_t kMaxFileBytes = size_t{64} << 20;
// 4194304, well below 2^24, the point up to which a float holds each whole number exactly. Vertex
// indices pass through floats in Read, so a limit above 2^24 would let neighbouring indices merge.
constexpr size_t kMaxElements = size_t{4} << 20;
constexpr size_t kMaxPrimitives = 10000;  // placed primitives, all nodes together

// A whole number in [0, limit): an index into a list, a count, an offset. Floats (-1.0, 4.29e9) and
// negative numbers are refused by name, never converted.
size_t Whole(const json& j, size_t limit, const std::string& what) {
    if (!j.is_number_unsigned()) Refuse(what + " must be a whole number of 0 or more");
    const auto v = j.get<std::uint64_t>();
    // The limit is exclusive: with a limit of 3, the values 0, 1 and 2 pass. Callers that want the
    // end itself allowed pass the size plus one.
    if (v >= limit) Refuse(what + " is " + std::to_string(v) + ", past the largest allowed, " + std::to_string(limit - 1));
    return static_cast<size_t>(v);
}
// The fallback stands in only for an absent key. A key that is there with null or a wrong type
// goes to Whole and is refused. The fallback itself is not compared with the limit.
size_t WholeOr(const json& obj, const char* key, size_t fallback, size_t limit, const std::string& what) {
    return obj.contains(key) ? Whole(obj[key], limit, what + " \"" + key + "\"") : fallback;
}
// The index of an element of the document's list `list` (which must exist).
size_t IndexInto(const json& doc, const char* list, const json& j, const std::string& what) {
    if (!doc.contains(list) || !doc[list].is_array()) Refuse(what + " refers to \"" + list + "\", which the file lacks");
    return Whole(j, doc[list].size(), what);
}

// Exactly `n` finite numbers that fit a float.
void Floats(const json& j, size_t n, float* out, const std::string& what) {
    if (!j.is_array() || j.size() != n) Refuse(what + " must be a list of " + std::to_string(n) + " numbers");
    for (size_t i = 0; i < n; ++i) {
        // A non-number becomes NAN, so the one finiteness test below refuses it together with real
        // overflows. The bound of 3.0e38 lies just under the largest float (about 3.4e38), which
        // keeps the narrowing cast in range.
        const double v = j[i].is_number() ? j[i].get<double>() : NAN;
        if (!std::isfinite(v) || std::fabs(v) > 3.0e38) Refuse(what + " must be a list of " + std::to_string(n) + " finite numbers");
        out[i] = static_cast<float>(v);
    }
}

// The node's own transform relative to its parent. A "matrix" wins outright and the three separate
// parts are then not looked at; without it, each absent part keeps its neutral value (no move,
// scale 1, no turn).
Mat NodeMatrix(const json& n, const std::string& at) {
    if (n.contains("matrix")) {
        Mat m{};
        Floats(n["matrix"], 16, m.data(), at + " \"matrix\"");
        return m;
    }
    float t[3] = {0, 0, 0}, s[3] = {1, 1, 1}, q[4] = {0, 0, 0, 1};
    if (n.contains("translation")) Floats(n["translation"], 3, t, at + " \"translation\"");
    if (n.contains("scale")) Floats(n["scale"], 3, s, at + " \"scale\"");
    if (n.contains("rotation")) Floats(n["rotation"], 4, q, at + " \"rotation\"");
    float x = q[0], y = q[1], z = q[2], w = q[3];
    // The quaternion is stored x, y, z, w, and each row of this initialiser is one column of the
    // matrix. The formula gives a pure rotation for a unit quaternion: a quarter turn about y, (0,
    // 0.707, 0, 0.707), has the first column (0, 0, -1), so x turns to -z.
    Mat r = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
             2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
             2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
             t[0], t[1], t[2], 1};
    // Scaling the columns multiplies the scale in on the right, so a point is scaled, then
    // rotated, then moved. The fourth column is left out because the translation must not be
    // scaled.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r[c * 4 + row] *= s[c];
    return r;
}

// Appends the decoded bytes to `out` and stops at the first '='. A character outside the alphabet,
// white space included, gives false, and `out` may by then hold a part of the data.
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
        // Each character adds 6 bits and a byte leaves as soon as 8 are waiting. For "TWE=", the
        // values 19 and 22 give 12 bits and the byte 77, with 4 bits kept; the value 4 makes 10
        // bits and gives 97. The last 2 bits are padding and are dropped. Old bits that stay high
        // in `buf` are cut off by the mask.
        if (bits >= 8) { bits -= 8; out.push_back(static_cast<unsigned char>((buf >> bits) & 0xff)); }
    }
    return true;
}

// Places a point by the matrix, translation included, and then negates z, because the meshes made
// here use the opposite handedness to glTF. Under the identity, (1, 2, 3) becomes (1, 2, -3).
// AddPrimitive reverses the triangles to match.
Vec3 Point(const Mat& m, const std::array<float, 4>& p) {
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
            -(m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14])};
}
// The same z mirroring as Point, but without the translation, which must not bend a direction.
Vec3 Direction(const Mat& m, const std::array<float, 4>& p) {
    // Normals go through the inverse transpose; for the rotations and mild scales of props the
    // normalised linear part is close enough.
    return Vec3{m[0] * p[0] + m[4] * p[1] + m[8] * p[2], m[1] * p[0] + m[5] * p[1] + m[9] * p[2],
                -(m[2] * p[0] + m[6] * p[1] + m[10] * p[2])}.Normalized();
}

// The bytes of a regular file of at most kMaxFileBytes (a device or a FIFO is refused unread).
std::vector<unsigned char> ReadFileBytes(const std::string& path, const std::string& what) {
    std::error_code ec;
    // The overloads that take an error code are used so that a missing file ends in a message of
    // the reader's own and not in a filesystem exception.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status)) Refuse("cannot open " + what + " (not a readable file)");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) Refuse(what + " is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
    std::ifstream f(path, std::ios::binary);
    if (!f) Refuse("cannot open " + what);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The size was asked for before the reading, so a file that yields fewer bytes leaves a
    // shorter vector, not a tail of zeros.
    bytes.resize(static_cast<size_t>(f.gcount()));
    return bytes;
}

json ParseJson(const unsigned char* begin, const unsigned char* end) {
    // The depth is measured on the raw text, before the parser builds anything from it. Syntax
    // errors come out of the parse as the library's exceptions, which LoadGltf catches.
    if (JsonNestingDepth(std::string_view(reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin))) > kMaxJsonNesting)
        Refuse("the JSON is nested more than " + std::to_string(kMaxJsonNesting) + " deep");
    return json::parse(begin, end);
}

// The state of one load. `dir` is set first, then ReadContainer fills `doc`, ReadBuffers fills
// `buffers` from it, and Walk goes through the nodes. Read checks buffer indices against
// `buffers`, so walking before the buffers are in would refuse each accessor that has a view.
struct Reader {
    json doc;
    std::vector<std::vector<unsigned char>> buffers;
    std::string dir;  // the model's folder, with its '/'

    // The document and the binary chunk of a .glb, or the document of a .gltf.
    void ReadContainer(const std::vector<unsigned char>& bytes, std::vector<unsigned char>& glbBin) {
        // The content decides, not the file's extension: without the four magic bytes, or with
        // fewer than 12 bytes, the whole file is taken as JSON text.
        if (bytes.size() < 12 || std::memcmp(bytes.data(), "glTF", 4) != 0) {
            doc = ParseJson(bytes.data(), bytes.data() + bytes.size());
            return;
        }
        // Chunks start after the 12-byte header. Each has 8 bytes of length and type, then its
        // data; types other than the two below are stepped over.
        size_t pos = 12;
        while (pos + 8 <= bytes.size()) {
            std::uint32_t len, type;
            std::memcpy(&len, &bytes[pos], 4);
            std::memcpy(&type, &bytes[pos + 4], 4);
            // The loop condition guarantees pos + 8 <= size, so the subtraction cannot wrap. In a
            // file of 40 bytes the first chunk, at 12, may hold at most 20.
            if (len > bytes.size() - pos - 8) Refuse("a chunk runs past the end of the file");
            const unsigned char* chunk = bytes.data() + pos + 8;
            if (type == 0x4E4F534A) doc = ParseJson(chunk, chunk + len);
            else if (type == 0x004E4942) glbBin.assign(chunk, chunk + len);
            pos += 8 + size_t{len};
        }
        // `doc` is still null when no chunk held the JSON. A JSON text that is only "null" ends
        // here too.
        if (doc.is_null()) Refuse("no JSON chunk");
    }

    // Pushes exactly one entry for each element of "buffers", in order, so that a buffer view's
    // index can be used on `buffers` directly.
    void ReadBuffers(const std::vector<unsigned char>& glbBin) {
        if (!doc.is_object()) Refuse("the document is not a JSON object");
        if (!doc.contains("buffers")) return;
        for (const json& b : doc["buffers"]) {
            std::vector<unsigned char> data;
            if (!b.contains("uri")) {
                // A buffer without a URI means the binary chunk of the .glb. For a .gltf that
                // chunk is empty, and an accessor with elements to read from it is refused by the
                // bounds check in Read.
                data = glbBin;
            } else {
                std::string uri = b["uri"].get<std::string>();
                if (uri.rfind("data:", 0) == 0) {
                    auto comma = uri.find(',');
                    if (comma == std::string::npos || !DecodeBase64(std::string_view(uri).substr(comma + 1), data))
                        Refuse("a buffer's data URI is not base64");
                } else {
                    // External files are named relative to the model's folder. Absolute names and
                    // names with ".." in them are refused before `dir` is put in front.
                    if (uri.empty() || uri.find("..") != std::string::npos || uri.front() == '/')
                        Refuse("buffer '" + uri + "' points outside the model's directory");
                    data = ReadFileBytes(dir + uri, "buffer '" + uri + "'");
                }
            }
            buffers.push_back(std::move(data));
        }
    }

    // The elements of accessor `index` as up to 4 floats each (normalised integers scaled to [0, 1]).
    // Every byte read lies inside the buffer view and its buffer: counts, offsets and strides are
    // whole numbers checked against the sizes before anything is allocated.
    void Read(const json& index, std::vector<std::array<float, 4>>& out, bool integersOnly = false) {
        const size_t accessor = IndexInto(doc, "accessors", index, "an accessor index");
        const std::string at = "accessor " + std::to_string(accessor);
        const json& acc = doc["accessors"][accessor];
        static const std::map<std::string, size_t> kComp = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}};
        auto comp = kComp.find(acc.at("type").get<std::string>());
        if (comp == kComp.end()) Refuse(at + " has an unknown type");
        const size_t components = comp->second;
        // Only a coarse bound; the switch below decides which types are known. A missing key makes
        // at() throw, which LoadGltf reports as malformed glTF.
        const size_t ctype = Whole(acc.at("componentType"), 6000, at + " \"componentType\"");
        size_t csize = 0;
        switch (ctype) {
            case 5126: case 5125: csize = 4; break;
            case 5123: case 5122: csize = 2; break;
            case 5121: case 5120: csize = 1; break;
            default: Refuse(at + " has an unknown component type");
        }
        if (integersOnly && ctype != 5125 && ctype != 5123 && ctype != 5121) Refuse(at + " holds indices that are not unsigned integers");
        // The + 1 lets a count of exactly kMaxElements through.
        const size_t count = Whole(acc.at("count"), kMaxElements + 1, at + " \"count\"");
        const bool normalized = acc.value("normalized", false);
        if (!acc.contains("bufferView")) {
            // An accessor without a buffer view has elements that are all zeros, and its count is
            // already bounded here.
            out.assign(count, {0, 0, 0, 0});
            return;
        }
        const size_t v = IndexInto(doc, "bufferViews", acc["bufferView"], at + " \"bufferView\"");
        const json& view = doc["bufferViews"][v];
        const size_t b = Whole(view.at("buffer"), buffers.size(), "buffer view " + std::to_string(v) + " \"buffer\"");
        const auto& buf = buffers[b];
        const size_t element = csize * components;
        // An offset equal to the buffer's size is allowed and leaves a view of no bytes. Once it
        // is checked, size minus offset below cannot wrap.
        const size_t viewOffset = WholeOr(view, "byteOffset", 0, buf.size() + 1, "buffer view " + std::to_string(v));
        const size_t viewLength = WholeOr(view, "byteLength", buf.size() - viewOffset, buf.size() - viewOffset + 1,
                                          "buffer view " + std::to_string(v));
        const size_t offset = WholeOr(acc, "byteOffset", 0, viewLength + 1, at);
        // Without a stride the elements are packed tightly. The largest stride accepted is 252.
        const size_t stride = WholeOr(view, "byteStride", element, 253, "buffer view " + std::to_string(v));
        // This also refuses a stride of 0, which the division below relies on, since an element
        // has at least one byte.
        if (stride < element) Refuse("buffer view " + std::to_string(v) + " has a stride shorter than " + at + "'s elements");
        // The last element ends at offset + stride * (count - 1) + element, inside the view.
        if (count > 0 && (element > viewLength - offset || count - 1 > (viewLength - offset - element) / stride))
            Refuse(at + " reads past the end of its buffer");
        // New elements start as zeros, so components that the type lacks, such as the third and
        // fourth of a VEC2, read as 0.
        out.resize(count);
        const unsigned char* base = buf.data() + viewOffset + offset;
        for (size_t i = 0; i < count; ++i)
            for (size_t c = 0; c < components; ++c) out[i][c] = Value(base + stride * i + csize * c, ctype, normalized);
    }

    // One component as a float. Bytes are copied out with memcpy because an offset or stride need
    // not align them for the type. A float that is not finite becomes 0, and 32-bit integers are
    // never normalised.
    static float Value(const unsigned char* p, size_t ctype, bool normalized) {
        switch (ctype) {
            case 5126: { float v; std::memcpy(&v, p, 4); return std::isfinite(v) ? v : 0.0f; }
            case 5125: { std::uint32_t u; std::memcpy(&u, p, 4); return static_cast<float>(u); }
            case 5123: { std::uint16_t u; std::memcpy(&u, p, 2); return normalized ? u / 65535.0f : u; }
            // The signed range reaches one further below zero than above it: -32768 / 32767 is
            // slightly under -1, so the result is clamped. The signed byte below has the same case
            // with -128.
            case 5122: { std::int16_t u; std::memcpy(&u, p, 2); return normalized ? std::max(u / 32767.0f, -1.0f) : u; }
            case 5121: return normalized ? p[0] / 255.0f : p[0];
            default: { auto s = static_cast<std::int8_t>(p[0]); return normalized ? std::max(s / 127.0f, -1.0f) : s; }
        }
    }

    // One triangle primitive, placed by `m`, appended to `out`.
    void AddPrimitive(const json& prim, const Mat& m, MeshData& out) {
        if (!prim.contains("attributes") || !prim["attributes"].is_object()) Refuse("a primitive has no attributes");
        const json& attr = prim["attributes"];
        // Without positions there is nothing to place, so the primitive is passed over and not
        // refused.
        if (!attr.contains("POSITION")) return;
        std::vector<std::array<float, 4>> pos, nrm, uv, rgb, idx;
        Read(attr["POSITION"], pos);
        if (attr.contains("NORMAL")) Read(attr["NORMAL"], nrm);
        if (attr.contains("TEXCOORD_0")) Read(attr["TEXCOORD_0"], uv);
        if (attr.contains("COLOR_0")) Read(attr["COLOR_0"], rgb);  // per-vertex colour (baked shading)
        Color col{1, 1, 1, 1};
        if (prim.contains("material")) {
            const json& mat = doc["materials"][IndexInto(doc, "materials", prim["material"], "a material index")];
            // The flag belongs to the whole mesh: one double-sided material makes all of the
            // model's primitives two-sided.
            if (mat.value("doubleSided", false)) out.twoSided = true;
            if (mat.contains("pbrMetallicRoughness") && mat["pbrMetallicRoughness"].contains("baseColorFactor")) {
                float c[4];
                Floats(mat["pbrMetallicRoughness"]["baseColorFactor"], 4, c, "a material's \"baseColorFactor\"");
                col = {c[0], c[1], c[2], c[3]};
            }
        }
        if (out.vertices.size() + pos.size() > kMaxElements) Refuse("the model has more than " + std::to_string(kMaxElements) + " vertices");
        // Taken before the vertices are appended: the primitive's indices count from 0 and must be
        // shifted by what earlier primitives put in. The limit above keeps the number within 32
        // bits.
        const auto first = static_cast<std::uint32_t>(out.vertices.size());
        for (size_t i = 0; i < pos.size(); ++i) {
            MeshVertex v;
            v.position = Point(m, pos[i]);
            // Each matrix entry was finite in the file, but products down a chain of nodes can
            // still overflow, so the placed point is tested again.
            if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
                Refuse("a vertex lands at no finite place (its node transforms are too large)");
            // The attribute lists may be shorter than the positions or absent. A vertex without a
            // normal gets one pointing up; without texture coordinates it keeps MeshVertex's
            // defaults.
            v.normal = i < nrm.size() ? Direction(m, nrm[i]) : Vec3{0, 1, 0};
            // The v axis is turned over: 0.25 in the file becomes 0.75.
            if (i < uv.size()) { v.u = uv[i][0]; v.v = 1 - uv[i][1]; }
            v.color = col;
            if (i < rgb.size()) {  // times the material's colour; its alpha is the material's alone
                v.color.r *= rgb[i][0];
                v.color.g *= rgb[i][1];
                v.color.b *= rgb[i][2];
            }
            out.vertices.push_back(v);
        }
        std::vector<std::uint32_t> tri;
        if (prim.contains("indices")) {
            Read(prim["indices"], idx, true);
            for (auto& i : idx) {
                // The position count is at most 4194304, which a float holds exactly, so the
                // comparison is exact at the edge. A huge index may be rounded in the float but
                // still lies past the count.
                if (!(i[0] >= 0 && i[0] < static_cast<float>(pos.size()))) Refuse("an index points past the vertices");
                tri.push_back(static_cast<std::uint32_t>(i[0]));
            }
        } else {
            // Without indices, the vertices are taken in order, three to a triangle.
            for (std::uint32_t i = 0; i < pos.size(); ++i) tri.push_back(i);
        }
        if (out.indices.size() + tri.size() > kMaxElements) Refuse("the model has more than " + std::to_string(kMaxElements) + " indices");
        // One or two indices left over at the end are dropped: 7 indices give 2 triangles. With
        // `first` at 100, the triangle 0, 1, 2 is stored as 100, 102, 101.
        for (size_t t = 0; t + 2 < tri.size(); t += 3)
            for (int k : {0, 2, 1}) out.indices.push_back(first + tri[t + static_cast<size_t>(k)]);  // mirroring z flips the winding
    }

    // Every node of the default scene (or every node when there are no scenes), depth first.
    void Walk(MeshData& out) {
        // A named value, because `nodes` is a reference and may refer to it until the end of the
        // walk.
        const json empty = json::array();
        const json& nodes = doc.contains("nodes") ? doc["nodes"] : empty;
        if (!nodes.is_array()) Refuse("\"nodes\" must be a list");
        std::vector<std::pair<size_t, Mat>> stack;
        if (doc.contains("scenes") && doc["scenes"].is_array() && !doc["scenes"].empty()) {
            // "scene" chooses the default scene; without it the first one is taken.
            const json& scene = doc["scenes"][doc.contains("scene") ? Whole(doc["scene"], doc["scenes"].size(), "\"scene\"") : 0];
            if (scene.contains("nodes"))
                for (const json& n : scene["nodes"]) stack.push_back({Whole(n, nodes.size(), "a scene's node"), Identity()});
        } else {
            for (size_t i = 0; i < nodes.size(); ++i) stack.push_back({i, Identity()});
        }
        // The nodes form trees: each is reached once, so a node that is its own ancestor (or that two
        // parents share) is refused as soon as it comes round again, before any of it is read twice.
        std::vector<bool> reached(nodes.size(), false);
        size_t primitives = 0;
        while (!stack.empty()) {
            // Copied out, not referenced, since the pop on the next line destroys the element.
            auto [ni, parent] = stack.back();
            stack.pop_back();
            const std::string at = "node " + std::to_string(ni);
            if (reached[ni]) Refuse(at + " is reached twice: the node hierarchy must be a tree");
            reached[ni] = true;
            const json& n = nodes[ni];
            // The parent's matrix already contains all of its ancestors, so one product places the
            // node: a move of 5 along x above a move of 2 gives 7.
            Mat m = Mul(parent, NodeMatrix(n, at));
            // Children go on the stack before the test for a mesh, because a node without one
            // still places what hangs below it.
            if (n.contains("children"))
                for (const json& c : n["children"]) stack.push_back({Whole(c, nodes.size(), at + "'s child"), m});
            if (!n.contains("mesh")) continue;
            const json& mesh = doc["meshes"][IndexInto(doc, "meshes", n["mesh"], at + " \"mesh\"")];
            for (const json& prim : mesh.at("primitives")) {
                // Counted for each placement and before the mode is looked at: a mesh of 50
                // primitives used by 100 nodes counts 5000, lines and points included.
                if (++primitives > kMaxPrimitives) Refuse("the model has more than " + std::to_string(kMaxPrimitives) + " primitives");
                if (WholeOr(prim, "mode", 4, 7, "a primitive") != 4) continue;  // triangles only
                AddPrimitive(prim, m, out);
            }
        }
    }
};

}  // namespace

// Fills a local mesh and moves it to `out` only at the end, so a failed load leaves `out` as it
// was. The reader's exceptions stop here and become false with a message in `error`, which may be
// null.
bool LoadGltf(const std::string& path, MeshData& out, std::string* error) {
    MeshData mesh;
    try {
        Reader r;
        // Keeps the slash: "a/b/c.glb" gives "a/b/". A path without a slash gives an empty folder,
        // because npos + 1 wraps to 0.
        r.dir = path.substr(0, path.find_last_of('/') + 1);
        std::vector<unsigned char> glbBin;
        r.ReadContainer(ReadFileBytes(path, "the file"), glbBin);
        r.ReadBuffers(glbBin);
        r.Walk(mesh);
    } catch (const std::exception& e) {
        // A Bad carries a message written for the reader and goes out as it is; other exceptions
        // get the "malformed glTF" prefix.
        if (error) *error = path + ": " + (dynamic_cast<const Bad*>(&e) ? e.what() : std::string("malformed glTF: ") + e.what());
        return false;
    }
    // A file can be read without error and still draw nothing, for example when it holds only
    // lines. That counts as a failure.
    if (mesh.indices.empty()) {
        if (error) *error = path + ": no triangles";
        return false;
    }
    mesh.ComputeBounds();
    out = std::move(mesh);
    return true;
}

// Turns a model name into a file through Content::Resolve and loads it. A name that does not
// resolve fails with the resolver's own reason, without the path prefix that LoadGltf adds.
bool LoadModel(const std::filesystem::path& contentRoot, const std::string& model, MeshData& out, std::string* error) {
    std::string why;
    auto file = Content::Resolve(contentRoot, model, &why);
    if (!file) {
        if (error) *error = why;
        return false;
    }
    return LoadGltf(file->string(), out, error);
}

}  // namespace ws
