// ContactTracker: turns the contacts of each physics step into enter, stay and exit call-backs.
// The step reports every touching collider pair (solid contacts with their points, trigger
// overlaps); after the step the tracker compares them with the pairs of the step before and
// calls OnCollision... / OnTrigger... on the behaviours of both objects (each collider's object,
// and its body's object when that is another one). Calls go through handles and are re-checked
// one by one, so a call-back may destroy or deactivate anything. A collider that stops being
// simulated (disabled, deactivated, destroyed) ends its pairs at once: the other side gets its
// exit call while the leaving collider still exists. Order per step: enter or stay for each
// touching pair in the order found, then exits. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/vector3.h"

class Collider;
class Rigidbody;

// One contact point of a solid pair, seen from collider `a` of the pair.
struct ContactSample {
    Vector3 onA;            // point on a's surface
    Vector3 onB;            // point on b's surface
    Vector3 normalTowardA;  // unit, from b towards a
    float separation = 0;   // metres, negative when overlapping
    float impulse = 0;      // N s the step applied to a along normalTowardA
};

class ContactTracker {
public:
    // Starts gathering the contacts of a step.
    void BeginStep();
    // Velocities are the bodies' linear velocities before the step (zero for static colliders).
    void AddSolidContact(Collider* a, Collider* b, const ContactSample& sample, const Vector3& velocityA,
                         const Vector3& velocityB);
    void AddTriggerOverlap(Collider* a, Collider* b);
    // Compares with the previous step, remembers this one and makes the calls.
    void EndStep();
    // `leaving` is no longer simulated: its remembered pairs end now and the other sides get
    // their exit calls.
    void ColliderLeft(Collider* leaving);
    // Forgets the collider's pairs without any call.
    void Forget(const Collider* leaving);
    // Forgets everything without calls (the physics world is going away).
    void Clear();
    size_t PairCount() const { return previous_.size(); }

private:
    struct Key {
        uint64_t low, high;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept {
            return std::hash<uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high);
        }
    };
    struct Pair {
        Handle<Collider> a, b;
        Handle<Rigidbody> bodyA, bodyB;
        bool trigger = false;
        bool toA = true, toB = true;  // exits: sides that heard the enter
        Vector3 velocityA, velocityB;
        std::vector<ContactSample> samples;  // solid pairs, seen from a
    };
    struct Remembered {
        Handle<Collider> a, b;
        Handle<Rigidbody> bodyA, bodyB;
        bool trigger = false;
        uint64_t step = 0;
        bool heardA = false, heardB = false;  // the side's enter call was made: it is owed an exit
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool fromCurrent;  // index into current_, else into exits_
        size_t index;
    };

    static Key KeyOf(const Collider* a, const Collider* b);
    void Announce(const Pair& pair, bool sideA);
    Pair ExitOf(const Remembered& r) const;
    Pair& FindOrAdd(Collider* a, Collider* b, bool trigger, bool& swapped);
    void Deliver(Phase phase, const Pair& pair);
    void DeliverSide(Phase phase, const Pair& pair, bool sideA);

    uint64_t step_ = 0;
    std::vector<Pair> current_;  // the first currentCount_ entries are this step's (kept for reuse)
    size_t currentCount_ = 0;
    std::unordered_map<Key, size_t, KeyHash> currentIndex_;
    std::unordered_map<Key, Remembered, KeyHash> previous_;
    std::vector<Pair> exits_;
    std::vector<Event> events_;
};
