// AnimationClip: reading the clip format into tracks grouped by child path.
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/content/component_registry.h"
#include "platform/core/log.h"
#include "platform/math/mathf.h"

namespace {
// Turns clip JSON, or curves built in code, into one flat list of curves that tracks and field
// curves refer to by index. Parse sorts each property into a transform channel or a component
// field, settles the clip length, and then reads the events, whose times are checked against that
// length. A bad curve or event is logged and skipped while the rest of the clip still loads.
// Transform curves from both sources go through AddTransformCurve, which keeps one track per path
// and one live curve per channel.
bool ChannelFromProperty(const std::string& property, ClipChannel& out) {
    static const std::pair<const char*, ClipChannel> names[] = {
        {"localPosition.x", ClipChannel::PositionX}, {"localPosition.y", ClipChannel::PositionY},
        {"localPosition.z", ClipChannel::PositionZ}, {"localRotation.x", ClipChannel::RotationX},
        {"localRotation.y", ClipChannel::RotationY}, {"localRotation.z", ClipChannel::RotationZ},
        {"localScale.x", ClipChannel::ScaleX},       {"localScale.y", ClipChannel::ScaleY},
        {"localScale.z", ClipChannel::ScaleZ},
    };
    for (auto& [name, channel] : names)
        if (property == name) {
            out = channel;
            return true;
        }
    return false;
}

// "Light.intensity" -> Light, intensity, 0; "Image.color.a" -> Image, color, 3.
bool FieldFromProperty(const std::string& property, ClipFieldCurve& out) {
    const size_t first = property.find('.');
    if (first == std::string::npos || first == 0) return false;
    const size_t second = property.find('.', first + 1);
    out.type = property.substr(0, first);
    out.field = property.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    out.channel = 0;
    if (out.field.empty()) return false;
    // The type and field must be known to content, and the field one clips can drive.
    const ComponentType* type = ComponentRegistry::Find(out.type);
    const FieldInfo* field = type ? type->FindField(out.field) : nullptr;
    // "enabled" passes without a registered field of that name, but its component type must still
    // be known.
    if (!type || (out.field != "enabled" && (!field || field->animatedChannels == 0))) return false;
    // Without a suffix the curve drives channel 0, even when the field has several channels.
    if (second == std::string::npos) return true;
    const std::string suffix = property.substr(second + 1);
    static const char* const kNames[] = {"x", "y", "z", "w", "r", "g", "b", "a"};
    for (int i = 0; i < 8; ++i)
        if (suffix == kNames[i]) {
            // The names come in two groups of four, so the remainder maps both spellings to one
            // channel: "g" is index 5 and gives 1, as "y" does. The channel must also exist in the
            // field, so "w" on a three-channel field is refused, and so is a suffix on an
            // "enabled" that is not a registered field.
            out.channel = i % 4;
            return field && out.channel < field->animatedChannels;
        }
    return false;
}

// A rotation axis widens to all three rotation bits: RotationY is 0x010 and returns 0x038, while
// PositionY returns just 0x002.
uint16_t ChannelBits(ClipChannel c) {
    const uint16_t bit = static_cast<uint16_t>(1u << static_cast<int>(c));
    return (bit & kClipRotation) ? kClipRotation : bit;
}

// "Anim/Soldier/Walk.anim.json" -> "Walk".
std::string NameFromFile(const std::string& file) {
    std::string stem = std::filesystem::path(file).filename().string();
    // Cuts at the first dot, not the last, so that both parts of ".anim.json" go.
    const size_t dot = stem.find('.');
    return dot == std::string::npos ? stem : stem.substr(0, dot);
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(const std::string& text, const std::string& file) {
    // The false argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Log::Error(file + ": not valid JSON; the clip is not loaded");
        return nullptr;
    }
    return Parse(root, file);
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const Json& root, const std::string& file) {
    if (!root.is_object()) {
        Log::Error(file + ": a clip must be an object; not loaded");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ =
        root.contains("name") && root["name"].is_string() ? root["name"].get<std::string>() : NameFromFile(file);
    if (root.contains("loop")) {
        if (root["loop"].is_boolean()) clip->loop_ = root["loop"].get<bool>();
        else Log::Warning(file + ": loop must be true or false; the clip does not loop");
    }
    float lastKey = 0.0f;
    auto curves = root.find("curves");
    if (curves != root.end() && !curves->is_array()) Log::Warning(file + ": curves must be a list; the clip is empty");
    if (curves != root.end() && curves->is_array()) {
        for (size_t i = 0; i < curves->size(); ++i) {
            const Json& c = (*curves)[i];
            const std::string where = file + ": curves[" + std::to_string(i) + "]";
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string() ||
                (c.contains("path") && !c["path"].is_string())) {
                Log::Warning(where + " needs a string \"property\" (and a string \"path\"); skipped");
                continue;
            }
            ClipChannel channel = ClipChannel::PositionX;
            ClipFieldCurve field;
            const std::string property = c["property"].get<std::string>();
            const bool transform = ChannelFromProperty(property, channel);
            // A name starting with "local" that is not one of the nine channels, such as
            // "localPosition.w", is rejected here and not tried as a component type.
            if (!transform && (property.rfind("local", 0) == 0 || !FieldFromProperty(property, field))) {
                Log::Warning(where + ": unknown property '" + property + "'; skipped");
                continue;
            }
            AnimationCurve curve;
            std::string error;
            if (!AnimationCurve::FromJson(c, curve, error)) {
                Log::Warning(where + ": " + error + "; skipped");
                continue;
            }
            // Keys are sorted by time, so the last one is the latest. An empty key list is a valid
            // curve, hence the length test before back().
            if (curve.Length() > 0) lastKey = std::fmax(lastKey, curve.Keys().back().time);
            const std::string path = c.value("path", "");
            if (!transform) {
                field.path = path;
                // The index is taken before the curve is appended, so it points at the slot the
                // curve is about to fill. Unlike transform curves, a second curve for the same
                // field is kept beside the first.
                field.curve = static_cast<int>(clip->curves_.size());
                clip->fieldCurves_.push_back(std::move(field));
                clip->curves_.push_back(std::move(curve));
                continue;
            }
            if (!clip->AddTransformCurve(path, channel, std::move(curve)))
                Log::Warning(where + ": a second curve for '" + path + "' " + property + "; it replaces the first");
        }
    }
    // Keeps the length above 0 for a clip with no curves or with its last key at 0. This derived
    // value also stands when the file's own "length" is refused below.
    clip->length_ = lastKey > 0 ? lastKey : 1.0f;
    if (root.contains("length")) {
        const Json& l = root["length"];
        // A number too large for a float becomes infinite and is refused by the finite test.
        if (l.is_number() && l.get<float>() > 0 && std::isfinite(l.get<float>())) clip->length_ = l.get<float>();
        else Log::Warning(file + ": length must be a positive number; using " + std::to_string(clip->length_));
    }
    if (auto events = root.find("events"); events != root.end()) {
        if (!events->is_array()) Log::Warning(file + ": events must be a list; none read");
        else
            for (size_t i = 0; i < events->size(); ++i) {
                const Json& e = (*events)[i];
                const std::string where = file + ": events[" + std::to_string(i) + "]";
                // The optional parameters must have the right type when present: "int": 0.5
                // rejects the whole event, while "float": 2 is accepted.
                const bool ok = e.is_object() && e.contains("time") && e["time"].is_number() &&
                                e.contains("function") && e["function"].is_string() &&
                                (!e.contains("int") || e["int"].is_number_integer()) &&
                                (!e.contains("float") || e["float"].is_number()) &&
                                (!e.contains("string") || e["string"].is_string());
                if (!ok) {
                    Log::Warning(where +
                                 " needs a numeric \"time\" and a string \"function\" (int, float and string "
                                 "parameters are optional); skipped");
                    continue;
                }
                AnimationEvent ev{e["time"].get<float>(), e["function"].get<std::string>(), e.value("int", 0),
                                  e.value("float", 0.0f), e.value("string", "")};
                // Both ends are allowed, so an event may sit exactly at the clip's end. The final
                // length must be known by now, which is why events are read after it.
                if (!(ev.time >= 0 && ev.time <= clip->length_)) {
                    Log::Warning(where + ": time must lie in 0.." + std::to_string(clip->length_) + "; skipped");
                    continue;
                }
                clip->events_.push_back(std::move(ev));
            }
        // The stable sort keeps events with equal times in file order.
        std::stable_sort(clip->events_.begin(), clip->events_.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// Finds or creates the track for the path, then points the channel's slot at the new curve. A
// replaced curve stays in curves_ with nothing referring to it, because removing it would shift
// the indices held by other tracks and field curves.
bool AnimationClip::AddTransformCurve(const std::string& path, ClipChannel channel, AnimationCurve curve) {
    ClipTrack* track = nullptr;
    for (auto& t : tracks_)
        if (t.path == path) track = &t;
    if (!track) {
        tracks_.push_back(ClipTrack{path, {}, 0});
        track = &tracks_.back();
        // Index 0 is a real curve, so unused slots need -1.
        track->curve.fill(-1);
    }
    const bool fresh = track->curve[static_cast<size_t>(channel)] < 0;
    // Listed only the first time a channel appears, which keeps animatedCount within the array's
    // nine entries. The list follows the order in which curves arrive.
    if (fresh) track->animated[track->animatedCount++] = static_cast<uint8_t>(channel);
    track->curve[static_cast<size_t>(channel)] = static_cast<int>(curves_.size());
    // One rotation curve sets all three rotation bits while the slots of the other two axes may
    // still be -1, so a set bit does not prove that a curve exists.
    track->channels |= ChannelBits(channel);
    curves_.push_back(std::move(curve));
    return fresh;
}

// Shares the track building with Parse but logs nothing: a duplicate channel is replaced silently.
// The clip gets no field curves or events.
std::shared_ptr<AnimationClip> AnimationClip::FromCurves(std::string name, float length, bool loop,
                                                         std::vector<ClipTransformCurve> curves) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = std::move(name);
    clip->loop_ = loop;
    float lastKey = 0.0f;
    clip->curves_.reserve(curves.size());
    for (ClipTransformCurve& c : curves) {
        // The last key has to be read before the curve is moved away on the next line.
        if (c.curve.Length() > 0) lastKey = std::fmax(lastKey, c.curve.Keys().back().time);
        clip->AddTransformCurve(c.path, c.channel, std::move(c.curve));
    }
    clip->length_ = length > 0 && std::isfinite(length) ? length : (lastKey > 0 ? lastKey : 1.0f);
    return clip;
}

// For a 2 second clip, 2.25 gives 0.5 when looping and 2 when not. Infinite or NaN input gives the
// start of the clip.
float AnimationClip::ClipTime(float normalizedTime) const {
    if (!std::isfinite(normalizedTime)) return 0.0f;
    if (loop_) return Mathf::Repeat(normalizedTime, 1.0f) * length_;
    return Mathf::Clamp01(normalizedTime) * length_;
}
