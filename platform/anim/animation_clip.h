// AnimationClip: curves over time for named child transforms of an animated object: local
// position, local rotation as Euler angles in degrees, and local scale, each per axis. A
// resource (Resources::Load<AnimationClip>("Anim/Soldier/Walk") reads
// assets/Resources/Anim/Soldier/Walk.anim.json) or an inline object of a controller file.
// Immutable once read, so one clip is shared by every animator using it.
//
//   { "name": "Walk",              // optional: the file name without extensions
//     "length": 1.0,               // seconds; optional: the last key time (1 when that is 0)
//     "loop": true,                // optional, false: the clip holds its last pose
//     "curves": [
//       { "path": "Hips/LegL",     // child path from the animator's object; "" is the object itself
//         "property": "localRotation.x",  // localPosition.x|y|z, localRotation.x|y|z, localScale.x|y|z
//         "keys": [[0, -30], [0.5, 30], [1, -30]] },  // an AnimationCurve (see animation_curve.h)
//       { "path": "Muzzle", "property": "Light.intensity", "keys": [[0, 0], [0.05, 4]] },
//       { "path": "Hud/Flash", "property": "Image.color.a", "keys": [[0, 1], [0.3, 0]] },
//       { "path": "Muzzle", "property": "MuzzleFlash.enabled", "keys": [[0, 1], [0.1, 0]] }
//     ],
//     "events": [ { "time": 0.4, "function": "PlaySound", "int": 1 } ] }   // see animation_event.h
//
// Besides transforms, a curve may drive a field of a component on that child, named
// "<component type>.<field>" as content names them: floats and bools (written true from 0.5 up),
// one channel of a vector or colour field with a last part x|y|z|w or r|g|b|a, and any
// behaviour's "enabled". The type and field must be registered (see component_registry.h) when
// the clip is read; whether the child has such a component is checked when an animator binds it.
// A curve with an unknown property or malformed keys is logged with the file and skipped.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/anim/animation_event.h"

// The animatable channels of one transform, in the order of a track's curve slots.
enum class ClipChannel : uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
};
constexpr int kClipChannelCount = 9;

// Channels a track animates: one bit per ClipChannel. Rotation is animated and blended as a
// whole, so a track with any rotation curve has all three rotation bits.
constexpr uint16_t kClipPosition = 0x007, kClipRotation = 0x038, kClipScale = 0x1c0;

struct ClipTrack {
    std::string path;
    std::array<int, kClipChannelCount> curve;  // index into the clip's curves, -1 when not animated
    uint16_t channels = 0;
    // The animated channels in order, for sampling without testing every slot.
    std::array<uint8_t, kClipChannelCount> animated{};
    uint8_t animatedCount = 0;
};

// A curve driving one channel of a component field on a child.
struct ClipFieldCurve {
    std::string path;
    std::string type;   // component type name
    std::string field;  // field name, or "enabled"
    int channel = 0;    // 0..3
    int curve = -1;     // index into the clip's curves
};

// One transform channel's curve, for clips built in code (the model reader).
struct ClipTransformCurve {
    std::string path;
    ClipChannel channel = ClipChannel::PositionX;
    AnimationCurve curve;
};

class AnimationClip {
public:
    // Reads a clip; nullptr (logged with `file`) when the root is not an object.
    static std::shared_ptr<AnimationClip> Parse(const Json& root, const std::string& file);
    static std::shared_ptr<AnimationClip> Parse(const std::string& text, const std::string& file);
    // A clip of transform curves, as a file with these curves would read (`length` not
    // positive: the last key time, or 1). A second curve for one channel replaces the first.
    static std::shared_ptr<AnimationClip> FromCurves(std::string name, float length, bool loop,
                                                     std::vector<ClipTransformCurve> curves);

    const std::string& Name() const { return name_; }
    // Seconds, always > 0.
    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    const std::vector<ClipTrack>& Tracks() const { return tracks_; }
    const std::vector<ClipFieldCurve>& FieldCurves() const { return fieldCurves_; }
    const AnimationCurve& Curve(int index) const { return curves_[static_cast<size_t>(index)]; }
    // By time.
    const std::vector<AnimationEvent>& Events() const { return events_; }

    // The clip time for a state's normalised time: wrapped when looping, held at the end otherwise.
    float ClipTime(float normalizedTime) const;

private:
    // Adds a transform curve to the track of `path`; false when the channel had one already
    // (the new one replaces it).
    bool AddTransformCurve(const std::string& path, ClipChannel channel, AnimationCurve curve);

    std::string name_;
    float length_ = 1.0f;
    bool loop_ = false;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipFieldCurve> fieldCurves_;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};
