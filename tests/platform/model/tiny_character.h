// Writing glTF files in tests and benchmarks: GlbWriter assembles a binary glTF from JSON and
// its buffer, and TinyCharacter makes a skinned figure with it: a column of `rings` rings of
// `sides` vertices along y, skinned to a chain of `bones` joints ("Hips", then "Bone1"..., the
// last named "Bip001 Head") by height with two weights per vertex, coloured from red at the foot
// to blue at the top; a second, rigid and textured part on the head (a box with its own
// material, a 2 x 2 PNG); and `clips` animations: "Bend" turns the second joint 90 degrees
// about z over one second (keys every 1/30 s), the others ("Clip1"...) sway the hips.
// Coordinates are glTF's own (right-handed); the reader mirrors z.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

// Builds a binary glTF in memory and, on top of it, a small skinned figure for tests. Each Add
// call appends bytes to one shared buffer, records them in the JSON and returns an index, which
// later JSON uses to refer to that data. TinyCharacterGltf makes those calls in dependency order:
// geometry first, then materials, nodes, skin and clips. Finish comes last, because it writes the
// buffer's total length and packs JSON and bytes into one block; TinyCharacter does both steps at
// once.
class GlbWriter {
public:
    nlohmann::json gltf = {{"asset", {{"version", "2.0"}}},
                           {"buffers", nlohmann::json::array()},
                           {"bufferViews", nlohmann::json::array()},
                           {"accessors", nlohmann::json::array()}};

    // Appends raw bytes as a buffer view; its index.
    int AddView(const void* data, size_t size) {
        while (bin.size() % 4) bin.push_back(0);
        // Read after the padding, so each view starts on a multiple of 4, as float and 32-bit
        // accessors need. If the buffer holds 70 bytes, the next view starts at 72, and the
        // earlier view keeps its own byteLength without the padding.
        const size_t offset = bin.size();
        bin.insert(bin.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        return static_cast<int>(gltf["bufferViews"].size() - 1);
    }
    // `components` has to agree with `type`, since the element count comes from the division: 60
    // floats as VEC3 with 3 components give a count of 20.
    int AddFloats(const std::vector<float>& v, const char* type, size_t components) {
        const int view = AddView(v.data(), v.size() * sizeof(float));
        gltf["accessors"].push_back(
            {{"bufferView", view}, {"componentType", 5126}, {"count", v.size() / components}, {"type", type}});
        return static_cast<int>(gltf["accessors"].size() - 1);
    }
    int AddUints(const std::vector<uint32_t>& v) {
        const int view = AddView(v.data(), v.size() * sizeof(uint32_t));
        gltf["accessors"].push_back(
            {{"bufferView", view}, {"componentType", 5125}, {"count", v.size()}, {"type", "SCALAR"}});
        return static_cast<int>(gltf["accessors"].size() - 1);
    }
    // Four joint slots per vertex, so the length should be a multiple of 4 and the count should
    // equal that of the positions.
    int AddJoints(const std::vector<uint16_t>& v) {
        const int view = AddView(v.data(), v.size() * sizeof(uint16_t));
        gltf["accessors"].push_back(
            {{"bufferView", view}, {"componentType", 5123}, {"count", v.size() / 4}, {"type", "VEC4"}});
        return static_cast<int>(gltf["accessors"].size() - 1);
    }
    // Pads `bin` in place and rewrites the buffers entry, so data added afterwards needs another
    // call. Calling it twice without changes gives the same bytes.
    std::vector<uint8_t> Finish() {
        while (bin.size() % 4) bin.push_back(0);
        // Replaces the whole array: the views all point at buffer 0, whose size is known only now.
        gltf["buffers"] = nlohmann::json::array({{{"byteLength", bin.size()}}});
        // Dumped after byteLength is set. The padding below uses spaces because trailing blanks
        // are still valid JSON, while zero bytes are not.
        std::string text = gltf.dump();
        while (text.size() % 4) text.push_back(' ');
        std::vector<uint8_t> out;
        // Writes the low byte first whatever the host's byte order, as the format demands.
        auto u32 = [&out](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        u32(0x46546C67);
        u32(2);
        // The total counts the 12-byte file header, two 8-byte chunk headers and both padded
        // chunks: 1000 bytes of JSON and 400 of data make 1428.
        u32(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        u32(static_cast<uint32_t>(text.size()));
        u32(0x4E4F534A);
        out.insert(out.end(), text.begin(), text.end());
        u32(static_cast<uint32_t>(bin.size()));
        u32(0x004E4942);
        out.insert(out.end(), bin.begin(), bin.end());
        return out;
    }

    // Views address these bytes by offset, so a test may overwrite values in place, but inserting
    // or removing bytes shifts every later view.
    std::vector<uint8_t> bin;
};

// `rings` must be at least 2, because ring heights divide by rings - 1. The defaults give 20
// column vertices and 32 triangles, with no end caps.
struct TinyCharacterSpec {
    int rings = 5;
    int sides = 4;
    int bones = 3;
    int clips = 1;
    float height = 2.0f;
};

// The figure as a writer, for tests that change its JSON or buffer before Finish.
inline GlbWriter TinyCharacterGltf(const TinyCharacterSpec& spec = {}) {
    using nlohmann::json;
    GlbWriter w;
    // Two joints are the minimum: the first clip targets node 3, the second joint, which must
    // exist.
    const int bones = std::max(2, spec.bones);
    const float boneLength = spec.height / static_cast<float>(bones);
    // The column.
    std::vector<float> positions, normals, colors, weights;
    std::vector<uint16_t> joints;
    std::vector<uint32_t> indices;
    for (int r = 0; r < spec.rings; ++r) {
        const float y = spec.height * static_cast<float>(r) / static_cast<float>(spec.rings - 1);
        // Height measured in bones. With the defaults a bone is 0.667 long, so ring 2 at y = 1
        // gives 1.5: joints 1 and 2 share it half and half.
        const float along = y / boneLength;
        // The top ring gives 3.0 for three bones, one past the last joint, so the index is capped.
        const int lower = std::min(bones - 1, static_cast<int>(along));
        const int upper = std::min(bones - 1, lower + 1);
        const float share = std::clamp(along - static_cast<float>(lower), 0.0f, 1.0f);
        for (int s = 0; s < spec.sides; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(spec.sides);
            positions.insert(positions.end(), {0.2f * std::cos(a), y, 0.2f * std::sin(a)});
            normals.insert(normals.end(), {std::cos(a), 0, std::sin(a)});
            const float t = y / spec.height;
            colors.insert(colors.end(), {1 - t, 0, t, 1});
            joints.insert(joints.end(), {static_cast<uint16_t>(lower), static_cast<uint16_t>(upper), 0, 0});
            // Above the last joint both slots name the same joint; the first then takes the full
            // weight, so the weights of a vertex still add up to 1.
            weights.insert(weights.end(), {upper == lower ? 1.0f : 1 - share, upper == lower ? 0.0f : share, 0, 0});
        }
    }
    for (int r = 0; r + 1 < spec.rings; ++r)
        for (int s = 0; s < spec.sides; ++s) {
            const uint32_t a = static_cast<uint32_t>(r * spec.sides + s);
            // The modulo closes the column: with 4 sides, side 3 joins back to side 0 of the same
            // ring.
            const uint32_t b = static_cast<uint32_t>(r * spec.sides + (s + 1) % spec.sides);
            const uint32_t c = a + static_cast<uint32_t>(spec.sides), d = b + static_cast<uint32_t>(spec.sides);
            // Counter-clockwise seen from outside, glTF's front face. With the defaults the first
            // quad is 0, 4, 1 and 1, 4, 5.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    json body = {{"attributes",
                  {{"POSITION", w.AddFloats(positions, "VEC3", 3)},
                   {"NORMAL", w.AddFloats(normals, "VEC3", 3)},
                   {"COLOR_0", w.AddFloats(colors, "VEC4", 4)},
                   {"JOINTS_0", w.AddJoints(joints)},
                   {"WEIGHTS_0", w.AddFloats(weights, "VEC4", 4)}}},
                 {"indices", w.AddUints(indices)},
                 {"material", 0}};
    w.gltf["accessors"][static_cast<size_t>(body["attributes"]["POSITION"].get<int>())]["min"] = {-0.2, 0, -0.2};
    // The head box, rigid, on the last joint.
    std::vector<float> box, boxUv;
    std::vector<uint32_t> boxIndices;
    for (int f = 0; f < 6; ++f) {
        const int axis = f / 2;
        const float sign = f % 2 ? -1.0f : 1.0f;
        // Corners are not shared between faces, because each face has its own texture coordinates;
        // the box has 24 vertices.
        const uint32_t base = static_cast<uint32_t>(box.size() / 3);
        for (int k = 0; k < 4; ++k) {
            float p[3];
            p[axis] = 0.15f * sign;
            // Corners 0 to 3 run round the face, and taking the other two axes in cyclic order
            // makes that run counter-clockwise for a positive face.
            p[(axis + 1) % 3] = (k == 1 || k == 2) ? 0.15f : -0.15f;
            p[(axis + 2) % 3] = (k >= 2) ? 0.15f : -0.15f;
            // Raised by half its size so that the box stands on the joint, from y 0 to 0.3,
            // instead of being centred on it.
            box.insert(box.end(), {p[0], p[1] + 0.15f, p[2]});
            boxUv.insert(boxUv.end(), {(k == 1 || k == 2) ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f});
        }
        // A negative face sees the same corners in mirrored order, so its triangles swap two
        // indices to keep facing outwards.
        if (sign > 0) boxIndices.insert(boxIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else boxIndices.insert(boxIndices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    json head = {
        {"attributes", {{"POSITION", w.AddFloats(box, "VEC3", 3)}, {"TEXCOORD_0", w.AddFloats(boxUv, "VEC2", 2)}}},
        {"indices", w.AddUints(boxIndices)},
        {"material", 1}};
    // A 2 x 2 PNG: green, with one white texel.
    const uint8_t texels[16] = {0, 200, 0, 255, 255, 255, 255, 255, 0, 200, 0, 255, 0, 200, 0, 255};
    std::vector<uint8_t> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // The lambda captures nothing, as a C callback requires, so the vector arrives through
            // `context`. Appending works however many pieces the encoder delivers.
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &png, 2, 2, 4, texels, 8);
    const int pngView = w.AddView(png.data(), png.size());
    w.gltf["images"] = json::array({{{"bufferView", pngView}, {"mimeType", "image/png"}, {"name", "skin"}}});
    w.gltf["textures"] = json::array({{{"source", 0}}});
    // The order matters: the primitives above refer to these by position, 0 for the column and 1
    // for the box.
    w.gltf["materials"] = json::array(
        {{{"name", "Body"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 1}}}}},
         {{"name", "Head"}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}, {"doubleSided", true}}});
    w.gltf["meshes"] = json::array({{{"name", "Body"}, {"primitives", json::array({body})}},
                                    {{"name", "Head"}, {"primitives", json::array({head})}}});
    // Nodes: 0 the figure, 1 the skinned body, 2.. the joints (a chain), last + 1 the head box.
    json nodes = json::array();
    nodes.push_back({{"name", "Figure"}, {"children", {1, 2}}});
    nodes.push_back({{"name", "Body"}, {"mesh", 0}, {"skin", 0}});
    std::vector<float> ibm;
    for (int b = 0; b < bones; ++b) {
        const std::string name = b == 0 ? "Hips" : b == bones - 1 ? "Bip001 Head" : "Bone" + std::to_string(b);
        // Translations are relative to the parent, so joint b ends up at b * boneLength, the
        // height its inverse bind matrix undoes below.
        json node = {{"name", name}, {"translation", {0, b == 0 ? 0.0f : boneLength, 0}}};
        // Joint b is node 2 + b. With three bones the joints are nodes 2, 3 and 4, and the last
        // one carries the head box as node 5.
        if (b + 1 < bones) node["children"] = {2 + b + 1};
        else node["children"] = {2 + bones};
        nodes.push_back(node);
        const float y = boneLength * static_cast<float>(b);
        // Column-major, so the translation sits in the last four values.
        ibm.insert(ibm.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -y, 0, 1});
    }
    // Must directly follow the joints to get the index promised as the last joint's child. It has
    // no skin and moves only with that joint.
    nodes.push_back({{"name", "HeadBox"}, {"mesh", 1}});
    w.gltf["nodes"] = nodes;
    json jointList = json::array();
    // Vertex joint numbers index this list, not the nodes, and the matrices follow the same order.
    for (int b = 0; b < bones; ++b) jointList.push_back(2 + b);
    w.gltf["skins"] =
        json::array({{{"joints", jointList}, {"inverseBindMatrices", w.AddFloats(ibm, "MAT4", 16)}, {"skeleton", 2}}});
    w.gltf["scenes"] = json::array({{{"nodes", {0}}}});
    // Clips.
    json animations = json::array();
    for (int c = 0; c < spec.clips; ++c) {
        std::vector<float> times, rotations;
        for (int k = 0; k <= 30; ++k) {
            const float t = static_cast<float>(k) / 30;
            times.push_back(t);
            // The sway is a full sine period, so its first and last keys match and it loops
            // without a jump; its peak is 10 degrees at t = 0.25.
            const float angle = (c == 0 ? 90.0f * t : 10.0f * std::sin(6.2831853f * t)) * 0.0174532925f;
            // A quaternion about z uses half the angle: at 90 degrees z and w are both about
            // 0.707.
            rotations.insert(rotations.end(), {0, 0, std::sin(angle / 2), std::cos(angle / 2)});
        }
        const int input = w.AddFloats(times, "SCALAR", 1);
        const int output = w.AddFloats(rotations, "VEC4", 4);
        animations.push_back(
            {{"name", c == 0 ? std::string("Bend") : "Clip" + std::to_string(c)},
             {"samplers", json::array({{{"input", input}, {"output", output}}})},
             {"channels",
              json::array({{{"sampler", 0}, {"target", {{"node", c == 0 ? 3 : 2}, {"path", "rotation"}}}}})},
             {"extras", {{"loop", c != 0}}}});
    }
    w.gltf["animations"] = animations;
    return w;
}

inline std::vector<uint8_t> TinyCharacter(const TinyCharacterSpec& spec = {}) {
    return TinyCharacterGltf(spec).Finish();
}
