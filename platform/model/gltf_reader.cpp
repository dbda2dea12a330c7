// ReadGltf: checked reading of glTF 2.0 JSON, buffers and accessors.
#include "platform/model/gltf_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace {

using nlohmann::json;

// Turns the bytes of a glTF file into a Model in left-handed space, or null when the container, a
// buffer or a top-level list is unusable. Reader::Read drives one load: it parses the JSON, fills
// the buffers, then builds the parts of the model in a fixed order, with model_ and the member
// lists as shared state. Accessor data goes from buffers_ through ViewOf to ReadFloats or
// ReadIndices, which check ranges before they read. A bad primitive or animation channel is
// dropped while the rest of the model still loads.
constexpr uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr uint32_t kJsonChunk = 0x4E4F534A, kBinChunk = 0x004E4942;

// memcpy lets p be unaligned, which a plain cast would not. The bytes are taken in the host's
// order, so glTF's little-endian fields come out right on a little-endian machine.
uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Each character adds six bits, and a byte leaves as soon as eight are waiting: 'T' (19) and 'W'
// (22) make 12 bits, of which the top eight, 77, go out and four stay. Bits left over at the end
// or at '=' are dropped. After a bad character the bytes decoded so far are still in out, so
// callers must look at the result.
bool DecodeBase64(std::string_view text, std::vector<uint8_t>& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const int v = value(c);
        if (v < 0) return false;
        // Old bits may run off the top of acc: those still waiting sit at the bottom, and the cast
        // to uint8_t cuts away bits already sent.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
        }
    }
    return true;
}

// glTF colours (factors and COLOR_0) are linear; ours are sRGB-encoded like our textures.
float ToSrgb(float linear) {
    // The clamp keeps negative input away from pow. 0.001 takes the straight branch to about
    // 0.0129, and 0.5 takes the power branch to about 0.735.
    const float c = std::clamp(linear, 0.0f, 1.0f);
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}
// Alpha is coverage, not light, so it is clamped but not encoded.
Color ToSrgb(const Color& c) { return {ToSrgb(c.r), ToSrgb(c.g), ToSrgb(c.b), std::clamp(c.a, 0.0f, 1.0f)}; }

// Mirrors z: right-handed glTF into our left-handed space.
Vector3 Mirror(Vector3 v) { return {v.x, v.y, -v.z}; }
// Flipping z reverses turns about x and y and leaves turns about z alone, hence the signs.
// Normalized takes out rounding error in the stored quaternion.
Quaternion Mirror(Quaternion q) { return Quaternion{-q.x, -q.y, q.z, q.w}.Normalized(); }
// Gives the same matrix as scaling z by -1 on both sides of m. An entry changes sign when just one
// of its row and column is 2: (2, 3), the z translation, flips, while (2, 2) would be negated
// twice and stays.
Matrix4x4 Mirror(const Matrix4x4& m) {
    Matrix4x4 r = m;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row == 2) != (col == 2)) r(row, col) = -m(row, col);
    return r;
}

// Holds the state of one load. bytes_ is a reference and bin_ points into it, so the caller's
// vector must outlive the Reader.
class Reader {
public:
    Reader(const std::string& file, const std::vector<uint8_t>& bytes) : file_(file), bytes_(bytes) {}

    std::shared_ptr<Model> Read() {
        if (!ParseContainer()) return nullptr;
        if (!root_.is_object()) return Fail("the JSON root is not an object");
        const json& asset = Get(root_, "asset");
        // contains comes before operator[] because the const operator[] of nlohmann::json must not
        // be given a missing key. rfind at position 0 is a prefix test: "2.0" and "2.1" pass,
        // "1.0" and "20" do not.
        if (!asset.is_object() || !asset.contains("version") || !asset["version"].is_string() ||
            asset["version"].get<std::string>().rfind("2.", 0) != 0)
            return Fail("not a glTF 2.0 file (asset.version)");
        // The lists are checked once here, so later code can take size() and index them without
        // asking for the type again. A missing list reads as null, whose size is 0, so its loop
        // does not run.
        for (const char* list : {"buffers", "bufferViews", "accessors", "nodes", "meshes", "materials", "textures",
                                 "images", "skins", "animations"}) {
            const json& a = Get(root_, list);
            if (!a.is_null() && !a.is_array()) return Fail(std::string("'") + list + "' is not a list");
            if (a.size() > GltfLimits::kMaxObjects)
                return Fail(std::to_string(a.size()) + " " + list + " (more than " +
                            std::to_string(GltfLimits::kMaxObjects) + ")");
        }
        if (!ReadBuffers()) return nullptr;
        // Needed before ReadImages, which puts the model's name in front of the image names.
        model_ = std::make_shared<Model>();
        model_->name = std::filesystem::path(file_).stem().string();
        // The order matters: materials copy image pointers, primitives copy materials, nodes are
        // checked against the number of meshes and skins, and animations ask the finished node
        // tree for paths.
        ReadImages();
        ReadMaterials();
        ReadMeshes();
        ReadSkins();
        if (!ReadNodes()) return nullptr;
        ReadAnimations();
        return model_;
    }

private:
    // A stretch of bytes owned by bytes_ or by an entry of buffers_. A stride of 0 means packed
    // elements, and the accessor readers then use the element size instead.
    struct View {
        const uint8_t* data = nullptr;
        size_t length = 0;
        size_t stride = 0;
    };

    // Returns null so that Read can log and leave in one statement. The bool methods compare the
    // result with nullptr, which gives them false in the same way.
    std::shared_ptr<Model> Fail(const std::string& why) {
        Log::Warning("Model '" + file_ + "': " + why + "; not loaded");
        return nullptr;
    }
    void Warn(const std::string& what) { Log::Warning("Model '" + file_ + "': " + what); }

    // Gives one shared null for a missing key or a parent that is not an object, so lookups can be
    // nested without checks in between. The result is a reference into the parsed JSON, not a
    // copy.
    static const json& Get(const json& j, const char* key) {
        static const json null;
        if (!j.is_object()) return null;
        auto it = j.find(key);
        return it == j.end() ? null : *it;
    }
    // A non-negative integer field; -1 when absent or not one.
    static int64_t Index(const json& j, const char* key) {
        const json& v = Get(j, key);
        // A number written as 3.0 is a float to the parser and gives -1. Absent and malformed look
        // the same to the caller, so where absence is allowed the callers ask contains first.
        if (!v.is_number_integer() && !v.is_number_unsigned()) return -1;
        const int64_t i = v.get<int64_t>();
        return i >= 0 ? i : -1;
    }
    // Wants exactly n finite numbers. On false, out may be partly written, so use it only after
    // true.
    static bool Floats(const json& j, size_t n, float* out) {
        if (!j.is_array() || j.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
            if (!std::isfinite(out[i])) return false;
        }
        return true;
    }
    // An empty name counts as none, so the fallback with the object's index is used and log lines
    // can still point to it.
    static std::string NameOf(const json& j, const std::string& fallback) {
        const json& n = Get(j, "name");
        return n.is_string() && !n.get<std::string>().empty() ? n.get<std::string>() : fallback;
    }

    bool ParseContainer() {
        // Anything shorter than the 12-byte header or without the magic is parsed as plain JSON
        // text.
        if (bytes_.size() >= 12 && ReadU32(bytes_.data()) == kGlbMagic) {
            if (ReadU32(bytes_.data() + 4) != 2)
                return Fail("a binary glTF of version " + std::to_string(ReadU32(bytes_.data() + 4))) != nullptr;
            const size_t total = ReadU32(bytes_.data() + 8);
            // Bytes after total are ignored. From here on total, not the size of the vector, is
            // the limit for chunks.
            if (total > bytes_.size())
                return Fail("truncated (" + std::to_string(bytes_.size()) + " of " + std::to_string(total) +
                            " bytes)") != nullptr;
            size_t at = 12;
            bool haveJson = false;
            // A chunk header takes 8 bytes, so after the step over it at is still no more than
            // total and total - at cannot wrap. The first JSON chunk and the first binary chunk
            // are used; others are passed over.
            while (at + 8 <= total) {
                const size_t length = ReadU32(bytes_.data() + at);
                const uint32_t type = ReadU32(bytes_.data() + at + 4);
                at += 8;
                if (length > total - at) return Fail("a chunk runs past the end of the file") != nullptr;
                if (type == kJsonChunk && !haveJson) {
                    // The last two arguments mean no callback and no exceptions: bad JSON gives a
                    // discarded value, which is tested below for both kinds of file.
                    root_ = json::parse(bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                                        bytes_.begin() + static_cast<std::ptrdiff_t>(at + length), nullptr, false);
                    haveJson = true;
                } else if (type == kBinChunk && !bin_.data) {
                    bin_ = {bytes_.data() + at, length, 0};
                }
                // Chunks start on multiples of 4, so a length of 10 moves at by 12. This may step
                // past total, which simply ends the loop.
                at += (length + 3) & ~size_t{3};
            }
            if (!haveJson) return Fail("no JSON chunk") != nullptr;
        } else {
            root_ = json::parse(bytes_.begin(), bytes_.end(), nullptr, false);
        }
        if (root_.is_discarded()) return Fail("not glTF (the JSON does not parse)") != nullptr;
        return true;
    }

    bool ReadBuffers() {
        const json& list = Get(root_, "buffers");
        // Sized once up front, so buffer indices match the file and the reference out stays valid.
        buffers_.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const json& b = list[i];
            const int64_t length = Index(b, "byteLength");
            const json& uri = Get(b, "uri");
            std::vector<uint8_t>& out = buffers_[i];
            if (uri.is_string()) {
                const std::string u = uri.get<std::string>();
                if (u.rfind("data:", 0) == 0) {
                    const size_t comma = u.find(',');
                    // npos is the largest size_t, so a missing ";base64" also compares greater
                    // than comma and is refused, as is one that appears only in the data.
                    if (comma == std::string::npos || u.find(";base64") > comma ||
                        !DecodeBase64(std::string_view(u).substr(comma + 1), out))
                        return Fail("buffer " + std::to_string(i) + " has a bad data URI") != nullptr;
                } else if (auto bytes = ReadBeside(u)) {
                    out = std::move(*bytes);
                } else {
                    return Fail("buffer " + std::to_string(i) + " ('" + u + "') cannot be read") != nullptr;
                }
            } else if (i == 0 && bin_.data) {
                // Only the first buffer may go without a uri, and it then takes the binary chunk.
                out.assign(bin_.data, bin_.data + bin_.length);
            } else {
                return Fail("buffer " + std::to_string(i) + " has no data") != nullptr;
            }
            // Extra bytes are allowed and cut off, because a binary chunk may be padded: 12 bytes
            // with a byteLength of 10 become 10. A missing byteLength is -1 and fails. ViewOf
            // measures against this trimmed size, and its pointers rely on the buffers staying
            // unchanged afterwards.
            if (length < 0 || static_cast<size_t>(length) > out.size())
                return Fail("buffer " + std::to_string(i) + " is shorter than its byteLength") != nullptr;
            out.resize(static_cast<size_t>(length));
        }
        return true;
    }

    // A file named by a relative URI, only inside the model's folder.
    std::optional<std::vector<uint8_t>> ReadBeside(const std::string& uri) {
        const std::filesystem::path rel(uri);
        // The ':' test turns away drive letters and URI schemes. The ".." test looks at the plain
        // text, so a name such as "a..b.bin" is refused too.
        if (rel.is_absolute() || uri.find("..") != std::string::npos || uri.find(':') != std::string::npos)
            return std::nullopt;
        return Resources::ReadFile((std::filesystem::path(file_).parent_path() / rel).string());
    }

    std::optional<View> ViewOf(int64_t index) {
        const json& views = Get(root_, "bufferViews");
        if (index < 0 || static_cast<size_t>(index) >= views.size()) return std::nullopt;
        const json& v = views[static_cast<size_t>(index)];
        const int64_t buffer = Index(v, "buffer"), length = Index(v, "byteLength");
        // contains tells an absent field, which means 0, from a malformed one, for which Index
        // gives -1 and the view is refused below.
        const int64_t offset = v.contains("byteOffset") ? Index(v, "byteOffset") : 0;
        const int64_t stride = v.contains("byteStride") ? Index(v, "byteStride") : 0;
        if (buffer < 0 || static_cast<size_t>(buffer) >= buffers_.size() || length < 0 || offset < 0 || stride < 0 ||
            stride > 252)
            return std::nullopt;
        const auto& data = buffers_[static_cast<size_t>(buffer)];
        // The offset is tested first so that the subtraction cannot wrap. With 100 bytes of data
        // and an offset of 60, a length of 40 passes and 41 does not.
        if (static_cast<size_t>(offset) > data.size() || static_cast<size_t>(length) > data.size() - offset)
            return std::nullopt;
        return View{data.data() + offset, static_cast<size_t>(length), static_cast<size_t>(stride)};
    }

    // An accessor's elements as floats (normalised integers scaled to 0..1), `components` per
    // element; false (the reason in problem_, for the caller's log line) when it is out of its view, of another shape, or not finite.
    bool ReadFloats(int64_t index, const char* type, std::vector<float>& out) {
        const json& accessors = Get(root_, "accessors");
        if (index < 0 || static_cast<size_t>(index) >= accessors.size()) {
            problem_ = "no accessor " + std::to_string(index);
            return false;
        }
        const json& a = accessors[static_cast<size_t>(index)];
        const json& t = Get(a, "type");
        const int64_t count = Index(a, "count"), componentType = Index(a, "componentType");
        if (!t.is_string() || t.get<std::string>() != type) {
            problem_ = "accessor " + std::to_string(index) + " is not a " + type;
            return false;
        }
        // count comes from the file and has not been compared with the view yet, so this cap is
        // what bounds the memory that assign takes below.
        if (count < 0 || static_cast<size_t>(count) > GltfLimits::kMaxElements) {
            problem_ = "accessor " + std::to_string(index) + " has " + std::to_string(count) + " elements";
            return false;
        }
        if (a.contains("sparse")) {
            problem_ = "sparse accessors are not read";
            return false;
        }
        const std::string ts = t.get<std::string>();
        // The type was matched against the caller's above, and callers ask for SCALAR, VEC2, VEC3,
        // VEC4 or MAT4, so the last case is a MAT4 with its 16 numbers.
        const size_t components = ts == "SCALAR" ? 1 : ts == "VEC2" ? 2 : ts == "VEC3" ? 3 : ts == "VEC4" ? 4 : 16;
        size_t size = 0;
        switch (componentType) {
            case 5120:
            case 5121:
                size = 1;
                break;
            case 5122:
            case 5123:
                size = 2;
                break;
            case 5125:
            case 5126:
                size = 4;
                break;
            default:
                problem_ = "accessor " + std::to_string(index) + " has component type " + std::to_string(componentType);
                return false;
        }
        const bool normalized = Get(a, "normalized").is_boolean() && Get(a, "normalized").get<bool>();
        out.assign(static_cast<size_t>(count) * components, 0.0f);
        // No elements need no bytes, so an empty accessor succeeds even without a buffer view.
        if (count == 0) return true;
        const auto view = ViewOf(Index(a, "bufferView"));
        const int64_t offset = a.contains("byteOffset") ? Index(a, "byteOffset") : 0;
        const size_t element = components * size;
        // Interleaved data has a stride larger than the element: float positions and normals side
        // by side give a stride of 24 for an element of 12.
        const size_t stride = view && view->stride ? view->stride : element;
        // The last element starts (count - 1) * stride after the offset and needs element bytes.
        // Dividing instead of multiplying avoids overflow, and the tests before it keep the
        // subtractions from wrapping. Packed float VEC3 in 36 bytes give (36 - 12) / 12 = 2, so a
        // count of 3 passes and 4 fails.
        if (!view || offset < 0 || static_cast<size_t>(offset) > view->length ||
            element > view->length - static_cast<size_t>(offset) ||
            (static_cast<size_t>(count) - 1) > (view->length - static_cast<size_t>(offset) - element) / stride) {
            problem_ = "accessor " + std::to_string(index) + " runs outside its buffer";
            return false;
        }
        const uint8_t* base = view->data + offset;
        for (size_t e = 0; e < static_cast<size_t>(count); ++e)
            for (size_t c = 0; c < components; ++c) {
                // Elements are stride apart, but the components within one are always packed. The
                // address may be unaligned, hence the memcpy in the wider cases.
                const uint8_t* p = base + e * stride + c * size;
                float v = 0;
                switch (componentType) {
                    case 5120: {
                        int8_t x;
                        std::memcpy(&x, p, 1);
                        // A signed byte goes down to -128, and -128 / 127 is about -1.008, so max
                        // brings it back to -1.
                        v = normalized ? std::max(x / 127.0f, -1.0f) : x;
                        break;
                    }
                    case 5121:
                        v = normalized ? *p / 255.0f : *p;
                        break;
                    case 5122: {
                        int16_t x;
                        std::memcpy(&x, p, 2);
                        v = normalized ? std::max(x / 32767.0f, -1.0f) : x;
                        break;
                    }
                    case 5123: {
                        uint16_t x;
                        std::memcpy(&x, p, 2);
                        v = normalized ? x / 65535.0f : x;
                        break;
                    }
                    case 5125: {
                        uint32_t x;
                        std::memcpy(&x, p, 4);
                        v = static_cast<float>(x);
                        break;
                    }
                    default:
                        std::memcpy(&v, p, 4);
                        break;
                }
                // Only float data can fail here. Callers rely on it when they compare, sum and
                // convert the values; after a failure out is only partly filled.
                if (!std::isfinite(v)) {
                    problem_ = "accessor " + std::to_string(index) + " holds a number that is not finite";
                    return false;
                }
                out[e * components + c] = v;
            }
        return true;
    }

    // Indices keep full 32-bit precision (floats lose it above 2^24).
    bool ReadIndices(int64_t index, std::vector<uint32_t>& out) {
        const json& accessors = Get(root_, "accessors");
        if (index < 0 || static_cast<size_t>(index) >= accessors.size()) return false;
        const json& a = accessors[static_cast<size_t>(index)];
        // Other component types go through ReadFloats and share its checks; 8-bit and 16-bit
        // indices are exact in a float.
        if (Index(a, "componentType") != 5125) {
            std::vector<float> f;
            if (!ReadFloats(index, "SCALAR", f)) return false;
            out.assign(f.begin(), f.end());
            return true;
        }
        const int64_t count = Index(a, "count");
        const auto view = ViewOf(Index(a, "bufferView"));
        const int64_t offset = a.contains("byteOffset") ? Index(a, "byteOffset") : 0;
        const size_t stride = view && view->stride ? view->stride : 4;
        // The range rule of ReadFloats with an element of 4 bytes: 12 packed bytes give (12 - 4) /
        // 4 = 2, enough for three indices. The count > 0 test matters because count - 1 would
        // become a huge size_t for an empty accessor.
        if (count < 0 || static_cast<size_t>(count) > GltfLimits::kMaxElements || !view || offset < 0 ||
            static_cast<size_t>(offset) > view->length || view->length - static_cast<size_t>(offset) < 4 ||
            (count > 0 && static_cast<size_t>(count - 1) > (view->length - static_cast<size_t>(offset) - 4) / stride)) {
            problem_ = "index accessor " + std::to_string(index) + " runs outside its buffer";
            return false;
        }
        out.resize(static_cast<size_t>(count));
        for (size_t i = 0; i < out.size(); ++i) out[i] = ReadU32(view->data + offset + i * stride);
        return true;
    }

    void ReadImages() {
        const json& list = Get(root_, "images");
        // Slots match the file's image indices. One that cannot be read stays null, and materials
        // that name it get a null texture.
        images_.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const json& img = list[i];
            std::vector<uint8_t> bytes;
            const json& uri = Get(img, "uri");
            if (uri.is_string()) {
                const std::string u = uri.get<std::string>();
                const size_t comma = u.find(',');
                if (u.rfind("data:", 0) == 0) {
                    // A failed decode may leave some bytes behind. They are cleared, because empty
                    // bytes are what keeps Decode from being called.
                    if (comma == std::string::npos || !DecodeBase64(std::string_view(u).substr(comma + 1), bytes))
                        bytes.clear();
                } else if (auto file = ReadBeside(u)) {
                    bytes = std::move(*file);
                }
            } else if (auto view = ViewOf(Index(img, "bufferView"))) {
                bytes.assign(view->data, view->data + view->length);
            }
            const std::string name = model_->name + "/" + NameOf(img, "image" + std::to_string(i));
            if (!bytes.empty()) images_[i] = Image::Decode(name, bytes);
            if (!images_[i]) Warn("image " + std::to_string(i) + " cannot be read; its materials are untextured");
        }
    }

    void ReadMaterials() {
        const json& list = Get(root_, "materials");
        const json& textures = Get(root_, "textures");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& m = list[i];
            // A part without a mesh serves as a template that ReadPrimitive copies. One is pushed
            // for each entry, however little it holds, so that positions match the file's material
            // indices.
            ModelMeshPart part;
            const json& pbr = Get(m, "pbrMetallicRoughness");
            float c[4];
            if (Floats(Get(pbr, "baseColorFactor"), 4, c)) part.material.color = ToSrgb(Color{c[0], c[1], c[2], c[3]});
            // The image is found in two steps, from texture index to the texture's source, with a
            // range check on each. A miss leaves the part without a texture.
            const int64_t t = Index(Get(pbr, "baseColorTexture"), "index");
            if (t >= 0 && static_cast<size_t>(t) < textures.size()) {
                const int64_t source = Index(textures[static_cast<size_t>(t)], "source");
                if (source >= 0 && static_cast<size_t>(source) < images_.size())
                    part.texture = images_[static_cast<size_t>(source)];
            }
            const json& mode = Get(m, "alphaMode");
            // Only BLEND makes a material transparent; MASK, OPAQUE and a missing alphaMode do
            // not.
            part.material.transparent = mode.is_string() && mode.get<std::string>() == "BLEND";
            part.material.doubleSided = Get(m, "doubleSided").is_boolean() && Get(m, "doubleSided").get<bool>();
            // The presence of the extension object is enough to turn lighting off, even when it is
            // an empty {}.
            part.material.lit = !Get(Get(m, "extensions"), "KHR_materials_unlit").is_object();
            materials_.push_back(std::move(part));
        }
    }

    void ReadMeshes() {
        const json& list = Get(root_, "meshes");
        // A mesh keeps its slot even if it ends up with no parts, because nodes refer to meshes by
        // index.
        model_->meshes.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            ModelMesh& mesh = model_->meshes[i];
            mesh.name = NameOf(list[i], "mesh" + std::to_string(i));
            const json& prims = Get(list[i], "primitives");
            if (!prims.is_array()) continue;
            for (size_t p = 0; p < prims.size(); ++p) {
                const std::string what = "mesh '" + mesh.name + "' primitive " + std::to_string(p);
                if (auto part = ReadPrimitive(prims[p], what)) {
                    part->mesh = std::const_pointer_cast<const MeshData>(part->mesh);
                    mesh.parts.push_back(std::move(*part));
                }
            }
        }
    }

    std::optional<ModelMeshPart> ReadPrimitive(const json& prim, const std::string& what) {
        // An absent mode means 4, triangles, which is the glTF default. A malformed one gives -1
        // and is skipped.
        const int64_t mode = prim.contains("mode") ? Index(prim, "mode") : 4;
        if (mode != 4) {
            Warn(what + ": only triangle lists are drawn (mode " + std::to_string(mode) + "); skipped");
            return std::nullopt;
        }
        const json& attributes = Get(prim, "attributes");
        std::vector<float> positions, normals, uvs, colors, joints, weights;
        if (!ReadFloats(Index(attributes, "POSITION"), "VEC3", positions)) {
            Warn(what + " POSITION: " + problem_ + "; skipped");
            return std::nullopt;
        }
        // POSITION sets the number of vertices, and the other attributes must match it.
        const size_t n = positions.size() / 3;
        // An absent attribute is fine and leaves out empty, which the later steps test for. One
        // that is present but unreadable, or has another count, drops the whole primitive: 12
        // floats of VEC3 are 4 values and do not fit 5 vertices.
        auto optional = [&](const char* key, const char* type, size_t components, std::vector<float>& out) {
            if (!attributes.contains(key)) return true;
            if (!ReadFloats(Index(attributes, key), type, out)) {
                Warn(what + " " + key + ": " + problem_ + "; skipped");
                return false;
            }
            if (out.size() != n * components) {
                Warn(what + " " + key + ": " + std::to_string(out.size() / components) + " values for " +
                     std::to_string(n) + " vertices; skipped");
                return false;
            }
            return true;
        };
        if (!optional("NORMAL", "VEC3", 3, normals) || !optional("TEXCOORD_0", "VEC2", 2, uvs)) return std::nullopt;
        // glTF allows colours of three or four components and ReadFloats wants the exact type, so
        // the accessor's own type is looked up first. With a bad index VEC4 stands, and ReadFloats
        // then supplies the reason for the log.
        size_t colorComponents = 4;
        if (attributes.contains("COLOR_0")) {
            const json& accessors = Get(root_, "accessors");
            const int64_t ci = Index(attributes, "COLOR_0");
            if (ci >= 0 && static_cast<size_t>(ci) < accessors.size() &&
                Get(accessors[static_cast<size_t>(ci)], "type") == "VEC3")
                colorComponents = 3;
            if (!optional("COLOR_0", colorComponents == 3 ? "VEC3" : "VEC4", colorComponents, colors))
                return std::nullopt;
        }
        if (attributes.contains("JOINTS_0") != attributes.contains("WEIGHTS_0")) {
            Warn(what + ": JOINTS_0 and WEIGHTS_0 come together; skipped");
            return std::nullopt;
        }
        if (!optional("JOINTS_0", "VEC4", 4, joints) || !optional("WEIGHTS_0", "VEC4", 4, weights)) return std::nullopt;

        std::vector<uint32_t> indices;
        if (prim.contains("indices")) {
            if (!ReadIndices(Index(prim, "indices"), indices)) {
                Warn(what + " indices: " + problem_ + "; skipped");
                return std::nullopt;
            }
        } else {
            // Without indices the vertices are used in file order, three to a triangle.
            indices.resize(n);
            for (size_t i = 0; i < n; ++i) indices[i] = static_cast<uint32_t>(i);
        }
        // The triangle loops below read t + 1 and t + 2, so a remainder would take them past the
        // end.
        if (indices.size() % 3 != 0) {
            Warn(what + ": " + std::to_string(indices.size()) + " indices do not make whole triangles; skipped");
            return std::nullopt;
        }
        // Has to come before the normals are built, since those use indices to read vertices and
        // to write into mesh->normals.
        for (uint32_t i : indices)
            if (i >= n) {
                Warn(what + ": index " + std::to_string(i) + " out of range (" + std::to_string(n) +
                     " vertices); skipped");
                return std::nullopt;
            }

        auto mesh = std::make_shared<MeshData>();
        mesh->name = model_->name + "/" + what;
        mesh->vertices.resize(n);
        mesh->normals.resize(n);
        mesh->uvs.resize(n);
        for (size_t v = 0; v < n; ++v) {
            mesh->vertices[v] = Mirror(Vector3{positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]});
            // glTF counts v from the top of the image, so it is turned over: 0.25 becomes 0.75.
            if (!uvs.empty()) mesh->uvs[v] = {uvs[v * 2], 1 - uvs[v * 2 + 1]};
        }
        // Reversed winding keeps faces outwards after the mirror.
        mesh->indices.reserve(indices.size());
        for (size_t t = 0; t < indices.size(); t += 3)
            mesh->indices.insert(mesh->indices.end(), {indices[t], indices[t + 2], indices[t + 1]});
        if (!normals.empty()) {
            for (size_t v = 0; v < n; ++v) {
                const Vector3 nv = Mirror(Vector3{normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2]});
                // A normal no longer than 1e-6 has no dependable direction and becomes Up, which
                // avoids dividing by almost zero.
                mesh->normals[v] = nv.SqrMagnitude() > 1e-12f ? nv.Normalized() : Vector3::Up();
            }
        } else {
            // Each face normal is added to its three corners. The cross product is not normalised,
            // so its length, twice the triangle's area, lets larger faces count for more.
            // Mirroring alone would flip its sign; the swapped corners in mesh->indices flip it
            // back, so these normals must be built from the new indices and not from the file's.
            for (size_t t = 0; t < mesh->indices.size(); t += 3) {
                const uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
                const Vector3 face =
                    Vector3::Cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[c] - mesh->vertices[a]);
                for (uint32_t k : {a, b, c}) mesh->normals[k] += face;
            }
            // The limit is much lower than for stored normals, because small triangles give tiny
            // but usable sums: edges of 1e-4 at a right angle give a length of 1e-8, whose square,
            // 1e-16, still passes.
            for (Vector3& nv : mesh->normals) nv = nv.SqrMagnitude() > 1e-20f ? nv.Normalized() : Vector3::Up();
        }
        if (!colors.empty()) {
            mesh->colors.resize(n);
            for (size_t v = 0; v < n; ++v) {
                // Steps by three or four floats as the file has them; colours without alpha become
                // opaque.
                const float* c = colors.data() + v * colorComponents;
                mesh->colors[v] =
                    Color32::FromColor(ToSrgb(Color{c[0], c[1], c[2], colorComponents == 4 ? c[3] : 1.0f}));
            }
        }
        if (!weights.empty()) {
            mesh->boneIndices.resize(n);
            mesh->boneWeights.resize(n);
            for (size_t v = 0; v < n; ++v) {
                // Weights of 0.5 and 0.25 with two zeros have a sum of 0.75 and become about 0.667
                // and 0.333.
                float sum = 0;
                Vector4 w;
                for (int k = 0; k < 4; ++k) {
                    const float jv = joints[v * 4 + static_cast<size_t>(k)];
                    const float wv = std::max(0.0f, weights[v * 4 + static_cast<size_t>(k)]);
                    // A joint number out of range loses its weight too, so the bone 0 written in
                    // its place does not pull on the vertex, and the sum covers only the joints
                    // that are left.
                    const bool usable = jv >= 0 && jv < static_cast<float>(GltfLimits::kMaxJoints);
                    mesh->boneIndices[v][static_cast<size_t>(k)] = usable ? static_cast<uint16_t>(jv) : 0;
                    w[k] = usable ? wv : 0;
                    sum += w[k];
                }
                // Weights are made to sum to 1; a vertex with none follows the first bone.
                mesh->boneWeights[v] = sum > 1e-6f ? w * (1 / sum) : Vector4{1, 0, 0, 0};
            }
        }
        // Finish comes last, once all arrays are filled; when it returns false the primitive is
        // dropped.
        if (!mesh->Finish()) return std::nullopt;
        ModelMeshPart part;
        const int64_t material = Index(prim, "material");
        // The template is copied before the mesh is set, because this assignment replaces the
        // whole part. Without a valid material index the part keeps its default material.
        if (material >= 0 && static_cast<size_t>(material) < materials_.size())
            part = materials_[static_cast<size_t>(material)];
        part.mesh = std::move(mesh);
        return part;
    }

    void ReadSkins() {
        const json& list = Get(root_, "skins");
        // The model's nodes are not built yet, so the range comes from the JSON list, which
        // ReadNodes later turns into the same number of nodes.
        const size_t nodeCount = Get(root_, "nodes").size();
        model_->skins.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            ModelSkin& skin = model_->skins[i];
            skin.name = NameOf(list[i], "skin" + std::to_string(i));
            const json& joints = Get(list[i], "joints");
            if (!joints.is_array() || joints.size() > GltfLimits::kMaxJoints) {
                Warn("skin '" + skin.name + "' has " + std::to_string(joints.size()) + " joints; not used");
                // The skin keeps its slot, with no joints, so that the skin indices of nodes still
                // point to the right entries.
                continue;
            }
            for (const json& j : joints) {
                const int64_t node = j.is_number_integer() ? j.get<int64_t>() : -1;
                // A bad joint is stored as -1 rather than left out, because the vertices' bone
                // indices and the inverse bind matrices refer to joints by position.
                skin.joints.push_back(node >= 0 && static_cast<size_t>(node) < nodeCount ? static_cast<int>(node) : -1);
            }
            std::vector<float> m;
            // At least 16 floats per joint are needed, so 20 joints take 320; matrices beyond that
            // are ignored. Either branch ends with one matrix per joint.
            if (list[i].contains("inverseBindMatrices") &&
                ReadFloats(Index(list[i], "inverseBindMatrices"), "MAT4", m) && m.size() >= skin.joints.size() * 16) {
                for (size_t j = 0; j < skin.joints.size(); ++j) {
                    Matrix4x4 ibm;
                    // glTF stores matrices column by column and Matrix4x4 keeps the same layout in
                    // m, so the 16 floats are copied as they are and mirrored afterwards.
                    std::memcpy(ibm.m, m.data() + j * 16, sizeof(ibm.m));
                    skin.inverseBindMatrices.push_back(Mirror(ibm));
                }
            } else {
                if (list[i].contains("inverseBindMatrices"))
                    Warn("skin '" + skin.name + "': inverse bind matrices unusable (" +
                         (problem_.empty() ? "too few" : problem_) + "); identity used");
                skin.inverseBindMatrices.assign(skin.joints.size(), Matrix4x4::Identity());
            }
            const int64_t skeleton = Index(list[i], "skeleton");
            skin.skeleton =
                skeleton >= 0 && static_cast<size_t>(skeleton) < nodeCount ? static_cast<int>(skeleton) : -1;
        }
    }

    bool ReadNodes() {
        const json& list = Get(root_, "nodes");
        auto& nodes = model_->nodes;
        nodes.resize(list.size());
        // Two passes: this one fills each node by itself, and the next links them, since a child
        // may stand before or after its parent in the list.
        for (size_t i = 0; i < list.size(); ++i) {
            const json& j = list[i];
            ModelNode& node = nodes[i];
            node.name = NameOf(j, "Node" + std::to_string(i));
            float v[16];
            // A valid matrix is used in place of translation, rotation and scale. It is split up,
            // because ModelNode holds these three parts.
            if (Floats(Get(j, "matrix"), 16, v)) {
                Matrix4x4 m;
                std::memcpy(m.m, v, sizeof(v));
                m = Mirror(m);
                node.position = {m(0, 3), m(1, 3), m(2, 3)};
                Vector3 axes[3];
                for (int c = 0; c < 3; ++c) axes[c] = {m(0, c), m(1, c), m(2, c)};
                // Each scale is the length of a column, so (0, 2, 0) gives 2 for y. Dividing by it
                // leaves unit axes for LookRotation; when a scale is almost zero that axis has no
                // direction, and the rotation keeps its default.
                node.scale = {axes[0].Magnitude(), axes[1].Magnitude(), axes[2].Magnitude()};
                if (node.scale.x > 1e-8f && node.scale.y > 1e-8f && node.scale.z > 1e-8f)
                    node.rotation = Quaternion::LookRotation(axes[2] / node.scale.z, axes[1] / node.scale.y);
            } else {
                // Each part is read on its own, so one that is missing or malformed keeps the
                // node's default and does not affect the other two.
                if (Floats(Get(j, "translation"), 3, v)) node.position = Mirror(Vector3{v[0], v[1], v[2]});
                if (Floats(Get(j, "rotation"), 4, v)) node.rotation = Mirror(Quaternion{v[0], v[1], v[2], v[3]});
                // A scale along the axes is the same after the mirror, so no sign changes.
                if (Floats(Get(j, "scale"), 3, v)) node.scale = {v[0], v[1], v[2]};
            }
            const int64_t mesh = Index(j, "mesh");
            if (mesh >= 0 && static_cast<size_t>(mesh) < model_->meshes.size()) node.mesh = static_cast<int>(mesh);
            const int64_t skin = Index(j, "skin");
            if (skin >= 0 && static_cast<size_t>(skin) < model_->skins.size()) node.skin = static_cast<int>(skin);
        }
        // Children: each node gets one parent; a second parent or a cycle is cut.
        for (size_t i = 0; i < list.size(); ++i) {
            const json& children = Get(list[i], "children");
            if (!children.is_array()) continue;
            for (const json& c : children) {
                const int64_t child = c.is_number_integer() ? c.get<int64_t>() : -1;
                // The first parent in list order wins, and a child listed twice is cut the second
                // time. If node 0 has child 1 and node 1 then lists 0, IsAncestor(0, 1) climbs
                // from 1 to 0, finds it, and the link is cut.
                if (child < 0 || static_cast<size_t>(child) >= nodes.size() || static_cast<size_t>(child) == i ||
                    nodes[static_cast<size_t>(child)].parent >= 0 ||
                    IsAncestor(static_cast<int>(child), static_cast<int>(i))) {
                    Warn("node '" + nodes[i].name + "' has a bad child " + c.dump() + "; cut");
                    continue;
                }
                nodes[static_cast<size_t>(child)].parent = static_cast<int>(i);
                nodes[i].children.push_back(static_cast<int>(child));
            }
        }
        // Must follow the linking, when the parent fields are final. The file's scenes are not
        // consulted, so each node without a parent becomes a root.
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].parent < 0) model_->roots.push_back(static_cast<int>(i));
        return true;
    }

    // Climbs from node through its parents, counting node itself. ReadNodes asks before it adds a
    // link, so the links made so far have no cycle and the walk ends at a root; steps bounds it by
    // the number of nodes in any case.
    bool IsAncestor(int candidate, int node) const {
        for (int n = node, steps = 0; n >= 0 && steps <= static_cast<int>(model_->nodes.size()); ++steps) {
            if (n == candidate) return true;
            n = model_->nodes[static_cast<size_t>(n)].parent;
        }
        return false;
    }

    void ReadAnimations() {
        const json& list = Get(root_, "animations");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& anim = list[i];
            const std::string name = NameOf(anim, "Animation" + std::to_string(i));
            const json& samplers = Get(anim, "samplers");
            const json& channels = Get(anim, "channels");
            if (!samplers.is_array() || !channels.is_array()) {
                Warn("animation '" + name + "' has no samplers or channels; skipped");
                continue;
            }
            std::vector<ClipTransformCurve> curves;
            float length = 0;
            bool warned = false;
            for (size_t c = 0; c < channels.size(); ++c) {
                const std::string what = "animation '" + name + "' channel " + std::to_string(c);
                const json& target = Get(channels[c], "target");
                const int64_t node = Index(target, "node"), s = Index(channels[c], "sampler");
                const json& path = Get(target, "path");
                // Morph weights are passed over without a warning. An animation that has nothing
                // else is then reported below as moving nothing.
                if (!path.is_string() || path == "weights") continue;
                if (node < 0 || static_cast<size_t>(node) >= model_->nodes.size() || s < 0 ||
                    static_cast<size_t>(s) >= samplers.size()) {
                    Warn(what + " names no node or sampler; skipped");
                    warned = true;
                    continue;
                }
                const json& sampler = samplers[static_cast<size_t>(s)];
                const json& interp = Get(sampler, "interpolation");
                // LINEAR is the glTF default. CUBICSPLINE and STEP get their own treatment below,
                // and other text is handled as linear.
                const std::string interpolation = interp.is_string() ? interp.get<std::string>() : "LINEAR";
                const std::string p = path.get<std::string>();
                const size_t width = p == "rotation" ? 4 : 3;
                std::vector<float> times, values;
                if (!ReadFloats(Index(sampler, "input"), "SCALAR", times) ||
                    !ReadFloats(Index(sampler, "output"), width == 4 ? "VEC4" : "VEC3", values)) {
                    Warn(what + ": " + problem_ + "; skipped");
                    warned = true;
                    continue;
                }
                // A cubic key stores an in-tangent, a value and an out-tangent, so there are three
                // entries per time: ten rotation keys need 10 * 4 * 3 = 120 floats.
                const size_t perKey = interpolation == "CUBICSPLINE" ? 3 : 1;
                if (times.empty() || values.size() != times.size() * width * perKey) {
                    Warn(what + ": " + std::to_string(times.size()) + " times for " +
                         std::to_string(values.size() / width) + " values; skipped");
                    warned = true;
                    continue;
                }
                bool ordered = true;
                // Equal neighbouring times are let through; only a step backwards or a negative
                // start drops the channel.
                for (size_t k = 1; k < times.size(); ++k) ordered = ordered && times[k] >= times[k - 1];
                if (!ordered || times[0] < 0) {
                    Warn(what + ": key times go back; skipped");
                    warned = true;
                    continue;
                }
                // The clip lasts until the latest key of the channels that were accepted; skipped
                // ones do not count.
                length = std::max(length, times.back());
                AddCurves(curves, model_->NodePath(static_cast<int>(node)), p, times, values, width, perKey,
                          interpolation == "STEP");
            }
            if (curves.empty()) {
                // If a channel was already reported, a second line about the same animation would
                // add nothing.
                if (!warned) Warn("animation '" + name + "' moves nothing; skipped");
                continue;
            }
            const json& loop = Get(Get(anim, "extras"), "loop");
            // Keys that all lie at time 0 give a length of 0, so 1 is used instead. The clip loops
            // unless extras.loop is false.
            model_->clips.push_back(AnimationClip::FromCurves(name, length > 0 ? length : 1.0f,
                                                              loop.is_boolean() ? loop.get<bool>() : true,
                                                              std::move(curves)));
        }
    }

    // One curve per axis; rotations become Euler angles in degrees, kept continuous from key to
    // key. Linear keys get the slopes of their segments as tangents (cubic keys too: their own
    // tangents are not kept).
    static void AddCurves(std::vector<ClipTransformCurve>& curves, const std::string& path, const std::string& property,
                          const std::vector<float>& times, const std::vector<float>& values, size_t width,
                          size_t perKey, bool step) {
        const size_t n = times.size();
        std::vector<Vector3> keys(n);
        for (size_t k = 0; k < n; ++k) {
            // For cubic keys the + 1 steps over the in-tangent: key 1 of a rotation starts at
            // float (1 * 3 + 1) * 4 = 16.
            const float* v = values.data() + (k * perKey + (perKey == 3 ? 1 : 0)) * width;
            if (property == "rotation") {
                Vector3 e = Mirror(Quaternion{v[0], v[1], v[2], v[3]}).EulerAngles();
                // After 170 degrees, -170 differs by -340 and becomes 190, so the curve turns on
                // by 20 degrees instead of swinging back through 340. The previous key is already
                // adjusted, so full turns add up over the clip.
                if (k > 0)
                    for (int a = 0; a < 3; ++a) {
                        while (e[a] - keys[k - 1][a] > 180) e[a] -= 360;
                        while (e[a] - keys[k - 1][a] < -180) e[a] += 360;
                    }
                keys[k] = e;
            } else {
                keys[k] = property == "translation" ? Mirror(Vector3{v[0], v[1], v[2]}) : Vector3{v[0], v[1], v[2]};
            }
        }
        // The Y and Z channels are reached below by adding 1 and 2 to this one, so X, Y and Z must
        // follow each other in ClipChannel.
        const ClipChannel first = property == "translation" ? ClipChannel::PositionX
                                  : property == "rotation"  ? ClipChannel::RotationX
                                                            : ClipChannel::ScaleX;
        // Keys that a straight line through their neighbours already gives are left out
        // (exporters bake every frame, and most channels hold still).
        const float tolerance = property == "rotation" ? 0.01f : 1e-5f;
        std::vector<size_t> kept;
        for (int a = 0; a < 3; ++a) {
            // Each axis is thinned by itself, since one may move while the others hold still. The
            // first key always stays.
            kept.clear();
            kept.push_back(0);
            for (size_t k = 1; k + 1 < n; ++k) {
                // The line runs from the last kept key to the next key. Values 0, 0, 1 at times 0,
                // 1, 2 put it at 0.5 for the middle key, which is kept; 0, 1, 2 put it at 1, and
                // the key is left out. When the times almost coincide, f = 0 compares with the
                // last kept value.
                const size_t from = kept.back();
                const float span = times[k + 1] - times[from];
                const float f = span > 1e-9f ? (times[k] - times[from]) / span : 0;
                const float line = keys[from][a] + (keys[k + 1][a] - keys[from][a]) * f;
                if (step || std::fabs(line - keys[k][a]) > tolerance) kept.push_back(k);
            }
            // A linear channel that never moves shrinks to its first key. Once a key in between
            // was kept the last one is needed as well, even if it equals the first, so that the
            // way back to that value is not lost.
            if (n > 1 && (step || std::fabs(keys[n - 1][a] - keys[0][a]) > tolerance || kept.size() > 1))
                kept.push_back(n - 1);
            std::vector<Keyframe> list;
            list.reserve(kept.size() * (step ? 2 : 1));
            for (size_t i = 0; i < kept.size(); ++i) {
                const size_t k = kept[i];
                // Values 1 and 2 at times 0 and 1 become the keys (0, 1), (1, 1), (1, 2), which is
                // why up to twice the room is reserved.
                if (step) {
                    // A step holds each key until the next one: two keys at one time make a jump.
                    if (i > 0) list.push_back({times[k], keys[kept[i - 1]][a], 0, 0});
                    list.push_back({times[k], keys[k][a], 0, 0});
                    continue;
                }
                // Slopes run between kept keys, not between the file's neighbours, so the curve
                // stays straight across the keys left out. From 2 at time 1 to 8 at time 3 the
                // slope is 3. Keys at almost the same time get 0 instead of a division by nearly
                // nothing, as do the outer sides of the first and last key.
                auto slope = [&](size_t from, size_t to) {
                    const float dt = times[to] - times[from];
                    return dt > 1e-6f ? (keys[to][a] - keys[from][a]) / dt : 0.0f;
                };
                list.push_back({times[k], keys[k][a], i > 0 ? slope(kept[i - 1], k) : 0.0f,
                                i + 1 < kept.size() ? slope(k, kept[i + 1]) : 0.0f});
            }
            curves.push_back({path, static_cast<ClipChannel>(static_cast<int>(first) + a), AnimationCurve(std::move(list))});
        }
    }

    std::string file_;
    const std::vector<uint8_t>& bytes_;
    json root_;
    // data stays null for a plain JSON file, and ReadBuffers uses that to tell whether there is a
    // binary chunk.
    View bin_;
    std::vector<std::vector<uint8_t>> buffers_;
    std::vector<std::shared_ptr<Image>> images_;
    std::vector<ModelMeshPart> materials_;
    std::shared_ptr<Model> model_;
    std::string problem_;  // why the last accessor could not be read
};

}  // namespace

// The Reader lives only for this call, so its reference to bytes cannot outlast the caller's
// vector. The model is shared and outlives it.
std::shared_ptr<Model> ReadGltf(const std::string& file, const std::vector<uint8_t>& bytes) {
    return Reader(file, bytes).Read();
}
