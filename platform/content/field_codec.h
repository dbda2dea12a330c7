// FieldCodec<T>: how one serialisable field type is read from content JSON and copied when a
// live object is instantiated. Covers ints, floats, bools, strings, vectors, colours,
// quaternions (Euler degrees or x,y,z,w), enums (by number or registered name), lists, nested
// records (types with a static Reflect), object and component handles, and resource paths.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/content/enum_names.h"
#include "platform/core/scene_object.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

using Json = nlohmann::json;

// While one template or scene is being instantiated: the objects made so far by their path in
// the file, and the reference fix-ups that run once the whole hierarchy exists.
class LoadContext {
public:
    std::string file;
    std::string fieldPath;  // JSON path of the field being read, for messages of later fix-ups
    bool dryRun = false;    // checking a file: nothing is created
    // The builder fills this with emplace, so when two siblings share a name the first one made
    // keeps the path and references resolve to it.
    std::unordered_map<std::string, SceneObject*> objectsByPath;
    std::vector<std::function<void()>> fixups;
    void Defer(std::function<void()> fixup) {
        if (!dryRun) fixups.push_back(std::move(fixup));
    }
    void RunFixups();
};

// While a live hierarchy is deep-copied: original object id -> its copy.
class CopyContext {
public:
    std::unordered_map<uint64_t, SceneObject*> copies;
    // Null means either no original or an object outside the copied hierarchy. The handle codec
    // takes it as a sign to keep the original reference.
    SceneObject* CopyOf(const SceneObject* original) const {
        if (!original) return nullptr;
        auto it = copies.find(original->InstanceId());
        return it == copies.end() ? nullptr : it->second;
    }
};

// A reference to a resource by its path without extension ("UI/guanka/0").
template <class T>
struct AssetRef {
    std::string path;
    bool Empty() const { return path.empty(); }
};

template <class T, class = void>
struct FieldCodec;

namespace content_detail {
template <class T, class = void>
struct HasReflect : std::false_type {};
// Detects a static Reflect template by naming its int instance inside decltype. Reflect must be
// declared with a void return type: a deduced one would force its body to compile with F = int,
// where f.Field does not exist.
template <class T>
struct HasReflect<T, std::void_t<decltype(&T::template Reflect<int>)>> : std::true_type {};

// Also true for whole numbers beyond 64 bits such as 1e300, which lets the int codec tell a number
// that is too large from one that is not whole.
inline bool IsWhole(const Json& j) {
    if (j.is_number_integer()) return true;
    return j.is_number_float() && std::isfinite(j.get<double>()) && j.get<double>() == std::trunc(j.get<double>());
}

// A JSON whole number as a 64-bit integer; false for fractions and numbers beyond its range.
inline bool ReadWhole(const Json& j, int64_t& out) {
    // Tested first because is_number_integer is true for unsigned values too, and reading
    // 9223372036854775808 as int64_t would wrap to a negative number.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<int64_t>();
        return true;
    }
    if (j.is_number_float()) {
        // Converting a double outside the target's range is undefined, so check first.
        const double d = j.get<double>();
        // The bounds lie just inside the int64_t limits of about 9.223e18, so the cast below is
        // defined. 3.0 gives 3, while 2.5 and 1e19 are refused.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9.2e18 || d > 9.2e18) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

// A JSON number that a float can hold.
inline bool ReadFloat(const Json& j, float& out, std::string& error) {
    if (!j.is_number()) {
        error = "expected a number";
        return false;
    }
    const double d = j.get<double>();
    // Checked as a double, before narrowing: 1e39 fits a double but not a float. A refused number
    // leaves out unchanged.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        error = "number out of range";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Takes an array of exactly n numbers or an object keyed by component name; n is at most 4. An
// object may leave components out, and those keep what the caller put in the buffer. A failure can
// come after some components were written, so callers pass a local buffer and assign on success.
inline bool ReadFloats(const Json& j, float* out, int n, std::string& error) {
    if (j.is_array() && static_cast<int>(j.size()) == n) {
        for (int i = 0; i < n; ++i)
            if (!ReadFloat(j[static_cast<size_t>(i)], out[i], error)) return false;
        return true;
    }
    static const char* names[] = {"x", "y", "z", "w"};
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            int i = 0;
            while (i < n && it.key() != names[i]) ++i;
            if (i == n) {
                error = "unknown component '" + it.key() + "'";
                return false;
            }
            if (!ReadFloat(*it, out[i], error)) return false;
        }
        return true;
    }
    error = "expected an array of " + std::to_string(n) + " numbers";
    return false;
}
}  // namespace content_detail

template <>
struct FieldCodec<int> {
    static bool Read(const Json& j, int& out, LoadContext&, std::string& error) {
        int64_t v = 0;
        if (!content_detail::ReadWhole(j, v) || !std::in_range<int>(v)) {
            // 3000000000 reports "integer out of range" where int has 32 bits, while 2.5 and the
            // string "3" report "expected an integer".
            error = content_detail::IsWhole(j) ? "integer out of range" : "expected an integer";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    static void Copy(const int& s, int& d, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<float> {
    static bool Read(const Json& j, float& out, LoadContext&, std::string& error) {
        return content_detail::ReadFloat(j, out, error);
    }
    static void Copy(const float& s, float& d, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<double> {
    static bool Read(const Json& j, double& out, LoadContext&, std::string& error) {
        if (!j.is_number()) {
            error = "expected a number";
            return false;
        }
        out = j.get<double>();
        return true;
    }
    static void Copy(const double& s, double& d, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, LoadContext&, std::string& error) {
        if (!j.is_boolean()) {
            error = "expected true or false";
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static void Copy(const bool& s, bool& d, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, LoadContext&, std::string& error) {
        if (!j.is_string()) {
            error = "expected a string";
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static void Copy(const std::string& s, std::string& d, const CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    // Checks only that the value is a string. The resource is not looked up here, so a path that
    // names nothing still reads as valid.
    static bool Read(const Json& j, AssetRef<T>& out, LoadContext&, std::string& error) {
        if (!j.is_string()) {
            error = "expected a resource path";
            return false;
        }
        out.path = j.get<std::string>();
        return true;
    }
    static void Copy(const AssetRef<T>& s, AssetRef<T>& d, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Vector2> {
    static bool Read(const Json& j, Vector2& out, LoadContext&, std::string& error) {
        // Starts from the current value so that an object with some components changes just those:
        // {"y": 5} on (1, 2) gives (1, 5).
        float v[2] = {out.x, out.y};
        if (!content_detail::ReadFloats(j, v, 2, error)) return false;
        out = Vector2{v[0], v[1]};
        return true;
    }
    static void Copy(const Vector2& s, Vector2& d, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Vector3> {
    static bool Read(const Json& j, Vector3& out, LoadContext&, std::string& error) {
        float v[3] = {out.x, out.y, out.z};
        if (!content_detail::ReadFloats(j, v, 3, error)) return false;
        out = Vector3{v[0], v[1], v[2]};
        return true;
    }
    static void Copy(const Vector3& s, Vector3& d, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Vector4> {
    static bool Read(const Json& j, Vector4& out, LoadContext&, std::string& error) {
        float v[4] = {out.x, out.y, out.z, out.w};
        if (!content_detail::ReadFloats(j, v, 4, error)) return false;
        out = Vector4{v[0], v[1], v[2], v[3]};
        return true;
    }
    static void Copy(const Vector4& s, Vector4& d, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Quaternion> {
    // Three numbers are Euler angles in degrees; four are x, y, z, w.
    static bool Read(const Json& j, Quaternion& out, LoadContext&, std::string& error) {
        // The array length chooses the meaning. An object falls through to the three-component
        // read below, so it gives Euler angles and a "w" key is an unknown component.
        if (j.is_array() && j.size() == 4) {
            float v[4];
            if (!content_detail::ReadFloats(j, v, 4, error)) return false;
            out = Quaternion{v[0], v[1], v[2], v[3]}.Normalized();
            return true;
        }
        // Starts at zero rather than the current rotation, which is held as a quaternion: {"y":
        // 90} means (0, 90, 0), whatever the rotation was.
        float v[3] = {0, 0, 0};
        if (!content_detail::ReadFloats(j, v, 3, error)) return false;
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return true;
    }
    static void Copy(const Quaternion& s, Quaternion& d, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Color> {
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
    static bool Read(const Json& j, Color& out, LoadContext&, std::string& error) {
        if (j.is_string()) {
            Color c;
            if (!Color::TryParseHtml(j.get<std::string>(), c)) {
                error = "expected a colour like \"#RRGGBB\"";
                return false;
            }
            out = c;
            return true;
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            // Alpha starts at 1 and a three-number array never touches it: [1, 0, 0] gives an
            // opaque red.
            float v[4] = {0, 0, 0, 1};
            if (!content_detail::ReadFloats(j, v, static_cast<int>(j.size()), error)) return false;
            out = Color{v[0], v[1], v[2], v[3]};
            return true;
        }
        error = "expected a colour";
        return false;
    }
    static void Copy(const Color& s, Color& d, const CopyContext&) { d = s; }
};

// Enums read by the names declared beside them (enum_names.h), or by the number of a named
// value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Json& j, E& out, LoadContext&, std::string& error) {
        if (j.is_number_integer()) {
            using U = std::underlying_type_t<E>;
            int64_t v = 0;
            // The range check comes before the cast to U: with a uint8_t enum, 256 would otherwise
            // become 0 and match the wrong value.
            if (content_detail::ReadWhole(j, v) && std::in_range<U>(v)) {
                // A number must belong to a listed value, so a value left out of SORTIE_ENUM_NAMES
                // can't be read by number either.
                for (auto& [name, value] : EnumNames<E>::Get())
                    if (static_cast<U>(value) == static_cast<U>(v)) {
                        out = value;
                        return true;
                    }
            }
            error = "no enum value " + j.dump();
            return false;
        }
        if (j.is_string()) {
            for (auto& [name, value] : EnumNames<E>::Get())
                if (j.get<std::string>() == name) {
                    out = value;
                    return true;
                }
            error = "unknown enum value '" + j.get<std::string>() + "'";
            return false;
        }
        error = "expected an enum name or number";
        return false;
    }
    static void Copy(const E& s, E& d, const CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx, std::string& error) {
        if (!j.is_array()) {
            error = "expected a list";
            return false;
        }
        // Elements are read into a fresh list, so the JSON list replaces the old one whole, and
        // fields missing from an element take the defaults of a new T, not the old element's
        // values. On failure out keeps its old list. T can't be bool, because std::vector<bool>
        // elements do not bind to bool&.
        std::vector<T> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::Read(j[i], items[i], ctx, error)) {
                // Each level puts its own step in front, so a bad record in a list reads like
                // "[2]: speed: expected a number".
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
        }
        // Must stay a move: it hands over the buffer, so element addresses taken by handle fix-ups
        // remain valid. A copy would leave the fix-ups writing into freed memory.
        out = std::move(items);
        return true;
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, const CopyContext& ctx) {
        d.resize(s.size());
        // Copied one by one rather than by assigning the list, so that handles inside the elements
        // are remapped to the copy.
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], ctx);
    }
};

// Reads {"ref": "path/from/file/root"} (or a plain path string) into an object or component
// handle once the hierarchy exists. A path that names nothing leaves the handle empty.
template <class T>
struct FieldCodec<Handle<T>> {
    // True means only that the reference is well formed. The path is looked up by the fix-up, and
    // a path that matches nothing becomes a warning, not a failed read.
    static bool Read(const Json& j, Handle<T>& out, LoadContext& ctx, std::string& error) {
        std::string path;
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (j.is_string()) path = j.get<std::string>();
        else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) path = j["ref"].get<std::string>();
        else {
            error = "expected a reference {\"ref\": \"path\"}";
            return false;
        }
        // The handle must stay at this address until the fix-ups run. When an enclosing read
        // fails, ReadFields drops the fix-ups added since it started, as their targets may be
        // gone.
        Handle<T>* target = &out;
        // ctx is captured by reference so the lookup sees objects made after this field was read,
        // such as children of the component's own object. The field path is copied, because the
        // next field overwrites ctx.fieldPath.
        ctx.Defer([target, path, &ctx, where = ctx.fieldPath]() {
            auto it = ctx.objectsByPath.find(path);
            const std::string at = ctx.file + ": " + (where.empty() ? "" : where + ": ");
            if (it == ctx.objectsByPath.end()) {
                Log::Warning(at + "reference to '" + path + "' names no object; left empty");
                return;
            }
            if constexpr (std::is_same_v<T, SceneObject>) {
                *target = Handle<SceneObject>(it->second);
            } else if constexpr (std::is_same_v<T, Transform>) {
                *target = Handle<Transform>(it->second->GetTransform());
            } else {
                T* c = it->second->template GetComponent<T>();
                if (!c) Log::Warning(at + "'" + path + "' has no component of the referenced type; left empty");
                *target = Handle<T>(c);
            }
        });
        return true;
    }
    // References into the copied hierarchy follow the copy; others stay as they are.
    static void Copy(const Handle<T>& s, Handle<T>& d, const CopyContext& ctx) {
        // Set first, so each early return below leaves a handle equal to the original: empty, or
        // pointing outside the copied hierarchy.
        d = s;
        T* original = s.Get();
        if (!original) return;
        const SceneObject* owner = nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) owner = original;
        else owner = original->Owner();
        SceneObject* copy = ctx.CopyOf(owner);
        if (!copy) return;
        if constexpr (std::is_same_v<T, SceneObject>) d = Handle<T>(copy);
        else if constexpr (std::is_same_v<T, Transform>) d = Handle<T>(copy->GetTransform());
        else {
            // The same component position among components of that type.
            auto originals = owner->template GetComponents<T>();
            // Works by position: if the original is the second of its type on its owner, the
            // handle goes to the second on the copy. CopyTree skips unregistered types, so the
            // copy can hold fewer, hence both bounds in the loop.
            auto copies = copy->template GetComponents<T>();
            for (size_t i = 0; i < originals.size() && i < copies.size(); ++i)
                if (originals[i] == original) d = Handle<T>(copies[i]);
        }
    }
};

// Records with `template <class F> static void Reflect(F& f)` calling f.Field("name", &S::member).
template <class S>
struct FieldCodec<S, std::enable_if_t<content_detail::HasReflect<S>::value>> {
    // S::Reflect drives this: each Field call looks up its own key, and a missing key leaves the
    // member as it was. After the first failure the later calls read nothing, so error keeps the
    // first message.
    struct Reader {
        const Json& j;
        S& out;
        LoadContext& ctx;
        std::string& error;
        bool ok = true;
        std::vector<std::string_view> known;
        template <class M>
        void Field(const char* name, M S::*member) {
            known.emplace_back(name);
            if (!ok) return;
            auto it = j.find(name);
            if (it == j.end()) return;
            if (!FieldCodec<M>::Read(*it, out.*member, ctx, error)) {
                error = std::string(name) + ": " + error;
                ok = false;
            }
        }
    };
    // Uses the same Reflect as reading, so a member that Reflect does not name is neither read nor
    // copied.
    struct Copier {
        const S& s;
        S& d;
        const CopyContext& ctx;
        template <class M>
        void Field(const char*, M S::*member) {
            FieldCodec<M>::Copy(s.*member, d.*member, ctx);
        }
    };
    // Members are written straight into out as they are read, so a failure can leave earlier
    // members changed. A caller that needs the old value on failure must read into a temporary, as
    // the list codec does.
    static bool Read(const Json& j, S& out, LoadContext& ctx, std::string& error) {
        if (!j.is_object()) {
            error = "expected an object";
            return false;
        }
        Reader r{j, out, ctx, error};
        S::Reflect(r);
        if (!r.ok) return false;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(r.known.begin(), r.known.end(), it.key()) == r.known.end()) {
                error = "unknown field '" + it.key() + "'";
                return false;
            }
        return true;
    }
    static void Copy(const S& s, S& d, const CopyContext& ctx) {
        Copier c{s, d, ctx};
        S::Reflect(c);
    }
};
