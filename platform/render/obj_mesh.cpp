// Wavefront OBJ reader.
#include "platform/render/obj_mesh.h"

#include <charconv>
#include <map>
#include <tuple>

#include "platform/content/resources.h"
#include "platform/core/log.h"

namespace {

// Turns OBJ text into a finished mesh in one pass, consuming it line by line and each line token
// by token. Position, normal and texture lists fill up as their lines arrive, and a face line
// resolves its corners against what has been read so far. Each distinct corner with a normal
// becomes one mesh vertex, found again through a map; polygons become triangle fans. A malformed
// number or face abandons the whole mesh with a logged line number.
std::string_view NextToken(std::string_view& line) {
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    size_t end = line.find_first_of(" \t\r", start);
    std::string_view token = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
    return token;
}

bool ParseFloat(std::string_view s, float& out) {
    // The whole token must be a number: "1.5x" fails, and so does the empty token that NextToken
    // gives for a missing coordinate.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// A 1-based (or negative, from the end) OBJ index into a list of `count`; -1 when absent or bad.
int ResolveIndex(std::string_view s, size_t count) {
    // Absent and bad are kept apart: -1 means the field was left out, which the caller accepts for
    // texture and normal, while -2 means malformed or out of range and fails the mesh.
    if (s.empty()) return -1;
    long v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || v == 0) return -2;
    // With 8 entries, "3" gives 2 and "-1" gives 7, while "9" and "-9" fall outside and give -2.
    long i = v > 0 ? v - 1 : static_cast<long>(count) + v;
    return i >= 0 && i < static_cast<long>(count) ? static_cast<int>(i) : -2;
}

}  // namespace

std::shared_ptr<MeshData> ParseObjMesh(const std::string& name, std::string_view text) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    auto mesh = std::make_shared<MeshData>();
    mesh->name = name;
    std::map<std::tuple<int, int, int>, uint32_t> corners;
    int lineNumber = 0;
    // Captures by reference, so the message carries the line number current at the time of the
    // failure.
    auto fail = [&](const std::string& why) {
        Log::Warning("Mesh '" + name + "' line " + std::to_string(lineNumber) + ": " + why);
        return nullptr;
    };
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        ++lineNumber;
        std::string_view kind = NextToken(line);
        if (kind == "v" || kind == "vn" || kind == "vt") {
            float f[3] = {0, 0, 0};
            const int want = kind == "vt" ? 2 : 3;
            for (int i = 0; i < want; ++i)
                if (!ParseFloat(NextToken(line), f[i])) return fail("bad number");
            // Normals are mirrored in z just as positions are, otherwise they would point to the
            // wrong side of the mirrored surface.
            if (kind == "v") positions.push_back({f[0], f[1], -f[2]});
            else if (kind == "vn") normals.push_back(Vector3{f[0], f[1], -f[2]}.Normalized());
            else uvs.push_back({f[0], f[1]});
        } else if (kind == "f") {
            std::vector<std::tuple<int, int, int>> face;
            for (std::string_view token = NextToken(line); !token.empty(); token = NextToken(line)) {
                // For "7//3" the slashes are at 1 and 2, so the texture part is empty and gives
                // -1, and the normal part is "3". For "7/2" there is no second slash, and the
                // normal gives -1.
                size_t s1 = token.find('/');
                size_t s2 = s1 == std::string_view::npos ? std::string_view::npos : token.find('/', s1 + 1);
                int p = ResolveIndex(token.substr(0, s1), positions.size());
                int t = s1 == std::string_view::npos
                            ? -1
                            : ResolveIndex(token.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos
                                                                                             : s2 - s1 - 1),
                                           uvs.size());
                int n = s2 == std::string_view::npos ? -1 : ResolveIndex(token.substr(s2 + 1), normals.size());
                if (p < 0 || t == -2 || n == -2) return fail("face index out of range");
                face.emplace_back(p, t, n);
            }
            if (face.size() < 3) return fail("face with fewer than 3 corners");
            // Flat normal of the mirrored face (reversed order, see the header).
            const Vector3 a = positions[std::get<0>(face[0])], b = positions[std::get<0>(face[1])],
                          c = positions[std::get<0>(face[2])];
            // The corners (0,0,0), (1,0,0), (0,1,0) face +z in the file and must face -z once
            // mirrored; the cross product of (0,1,0) and (1,0,0) gives (0,0,-1). The first three
            // corners decide for the whole polygon.
            const Vector3 flat = Vector3::Cross(c - a, b - a).Normalized();
            std::vector<uint32_t> ids;
            for (auto& corner : face) {
                auto [p, t, n] = corner;
                // Corners without a normal are not shared: each takes its face's flat normal.
                auto key = std::make_tuple(p, t, n);
                // Looking up a corner without a normal would merge it with a neighbouring face's
                // and smooth the flat shading away.
                auto it = n >= 0 ? corners.find(key) : corners.end();
                if (it != corners.end()) {
                    ids.push_back(it->second);
                    continue;
                }
                uint32_t id = mesh->AddVertex(positions[p], n >= 0 ? normals[n] : flat, t >= 0 ? uvs[t] : Vector2{});
                if (n >= 0) corners[key] = id;
                ids.push_back(id);
            }
            // Four corners give the triangles 0, 2, 1 and 0, 3, 2.
            for (size_t i = 1; i + 1 < ids.size(); ++i) mesh->AddTriangle(ids[0], ids[i + 1], ids[i]);
        }
    }
    // Tested here because Finish accepts an empty mesh. This also catches files whose triangles
    // were all dropped for having no area.
    if (mesh->indices.empty()) {
        Log::Warning("Mesh '" + name + "': no triangles");
        return nullptr;
    }
    mesh->Finish();
    return mesh;
}

void RegisterObjMeshLoader() {
    // The view reads the bytes in place without copying them; the mesh keeps no reference to the
    // text. The path becomes the mesh's name, which the warnings show.
    Resources::RegisterLoader<MeshData>({".obj"}, [](const std::string& path, const std::vector<uint8_t>& bytes) {
        return ParseObjMesh(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    });
}
