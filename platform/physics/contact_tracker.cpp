// ContactTracker: enter/stay/exit bookkeeping and the call-backs to both objects' behaviours.
#include "platform/physics/contact_tracker.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace {
// An exception from one call-back is logged and stops here, so the remaining behaviours and events
// of the step still get their calls.
template <class F>
void Guarded(const Behaviour* b, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of '" + b->Name() + "' threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of '" + b->Name() + "' threw an unknown exception");
    }
}

// Calls `call` on each behaviour of the object that is still alive, active and enabled when
// its turn comes.
template <class F>
void ForEachBehaviour(SceneObject* object, F&& call) {
    // Handles are gathered before the first call because a call-back may add or remove components,
    // which would upset a loop over Components(). The first 16 need no heap memory: with 18
    // behaviours, 16 go inline and 2 into `more`, and the order is kept.
    constexpr size_t kInline = 16;
    Handle<Behaviour> inlineList[kInline];
    std::vector<Handle<Behaviour>> more;
    size_t count = 0;
    for (auto& c : object->Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            if (count < kInline) inlineList[count++] = Handle<Behaviour>(b);
            else more.emplace_back(b);
        }
    auto visit = [&](const Handle<Behaviour>& h) {
        Behaviour* b = h.Get();
        if (!b || b->IsDestroyRequested() || b->Owner()->IsDestroyRequested() || !b->IsActiveAndEnabled()) return;
        call(b);
    };
    for (size_t i = 0; i < count; ++i) visit(inlineList[i]);
    for (auto& h : more) visit(h);
}

// A static side, or a body that is gone, counts as standing still.
Vector3 VelocityOf(const Handle<Rigidbody>& body) {
    const Rigidbody* rb = body.Get();
    return rb ? rb->Velocity() : Vector3::Zero();
}
}  // namespace

// The smaller id goes first, so a pair has one key whichever way round it is reported: ids 7 and 3
// give {3, 7} in both orders.
ContactTracker::Key ContactTracker::KeyOf(const Collider* a, const Collider* b) {
    const uint64_t ia = a->InstanceId(), ib = b->InstanceId();
    return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

void ContactTracker::BeginStep() {
    ++step_;
    // Only the count is reset. The entries stay in current_ so that their sample vectors keep
    // their memory; whatever lies at or past currentCount_ is stale.
    currentCount_ = 0;
    currentIndex_.clear();
}

// The first report of a pair in a step fixes which collider is its `a`; `swapped` tells the caller
// that this report came the other way round. The reference holds only until the next call, since
// adding a pair may move current_.
ContactTracker::Pair& ContactTracker::FindOrAdd(Collider* a, Collider* b, bool trigger, bool& swapped) {
    const Key key = KeyOf(a, b);
    if (auto it = currentIndex_.find(key); it != currentIndex_.end()) {
        Pair& p = current_[it->second];
        swapped = p.a.Get() != a;
        // One trigger report turns the whole pair into a trigger pair for this step; a later solid
        // contact does not turn it back.
        if (trigger) p.trigger = true;
        return p;
    }
    if (currentCount_ == current_.size()) current_.emplace_back();
    Pair& p = current_[currentCount_];
    currentIndex_.emplace(key, currentCount_++);
    // A reused entry still holds an older pair, so its fields are set anew. toA and toB are left
    // alone because only exits read them.
    p.a = a;
    p.b = b;
    p.bodyA = a->AttachedRigidbody();
    p.bodyB = b->AttachedRigidbody();
    p.trigger = trigger;
    p.velocityA = p.velocityB = Vector3::Zero();
    p.samples.clear();
    swapped = false;
    return p;
}

void ContactTracker::AddSolidContact(Collider* a, Collider* b, const ContactSample& sample, const Vector3& velocityA,
                                     const Vector3& velocityB) {
    bool swapped = false;
    Pair& p = FindOrAdd(a, b, false, swapped);
    if (!swapped) {
        p.samples.push_back(sample);
        p.velocityA = velocityA;
        p.velocityB = velocityB;
    } else {
        // Seen from the other side, the two points change places and the normal flips, while
        // separation and impulse stay as they are. A normal of (0,1,0) is stored as (0,-1,0), and
        // the velocities below trade sides to match.
        p.samples.push_back({sample.onB, sample.onA, -sample.normalTowardA, sample.separation, sample.impulse});
        p.velocityA = velocityB;
        p.velocityB = velocityA;
    }
}

void ContactTracker::AddTriggerOverlap(Collider* a, Collider* b) {
    bool swapped = false;
    FindOrAdd(a, b, true, swapped);
}

// Carries no samples or velocities, which is why DeliverSide takes the velocities of an exit from
// the bodies themselves. The heard flags become the sides to call.
ContactTracker::Pair ContactTracker::ExitOf(const Remembered& r) const {
    Pair p;
    p.a = r.a;
    p.b = r.b;
    p.bodyA = r.bodyA;
    p.bodyB = r.bodyB;
    p.trigger = r.trigger;
    p.toA = r.heardA;
    p.toB = r.heardB;
    return p;
}

void ContactTracker::Announce(const Pair& pair, bool sideA) {
    const Collider* a = pair.a.Get();
    const Collider* b = pair.b.Get();
    if (!a || !b) return;
    // Looked up again for each side, since a call-back made in between may have erased the entry
    // through ColliderLeft, Forget or Clear. A missing entry is left missing.
    if (auto it = previous_.find(KeyOf(a, b)); it != previous_.end())
        (sideA ? it->second.heardA : it->second.heardB) = true;
}

// Works in two passes: the first brings previous_ up to date and only queues events, the second
// makes the calls. Call-backs can change previous_, so no call may be made while it is being
// walked.
void ContactTracker::EndStep() {
    events_.clear();
    exits_.clear();
    auto exit = [this](const Remembered& r) {
        // A pair whose enter was announced to neither side ends silently.
        if (!r.heardA && !r.heardB) return;
        exits_.push_back(ExitOf(r));
        events_.push_back({Phase::Exit, false, exits_.size() - 1});
    };
    for (size_t i = 0; i < currentCount_; ++i) {
        Pair& p = current_[i];
        // KeyOf reads through both handles, so the colliders gathered since BeginStep must still
        // exist when this runs.
        auto [it, inserted] = previous_.try_emplace(KeyOf(p.a.Get(), p.b.Get()));
        Remembered& r = it->second;
        if (!inserted && r.trigger != p.trigger) {
            exit(r);  // a collider became (or stopped being) a trigger
            // Treated as new from here on, so the old kind's exit is queued first and the new
            // kind's enter follows it.
            inserted = true;
        }
        events_.push_back({inserted ? Phase::Enter : Phase::Stay, true, i});
        // A continuing pair keeps its heard flags; a new one starts with both false, and Announce
        // sets them during the calls.
        const bool heardA = !inserted && r.heardA, heardB = !inserted && r.heardB;
        r = {p.a, p.b, p.bodyA, p.bodyB, p.trigger, step_, heardA, heardB};
    }
    for (auto it = previous_.begin(); it != previous_.end();) {
        // Pairs seen in this step were stamped above. One last touched in step 7 still carries 7
        // in step 8, so it has ended.
        if (it->second.step != step_) {
            exit(it->second);
            it = previous_.erase(it);
        } else {
            ++it;
        }
    }
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        const Pair& pair = e.fromCurrent ? current_[e.index] : exits_[e.index];
        if (e.phase == Phase::Enter) {
            // Each side is owed an exit from the moment it hears its enter.
            Announce(pair, true);
            DeliverSide(e.phase, pair, true);
            // Marked only after side A has had its calls: if one of them takes a collider out,
            // ColliderLeft finds that side B never heard the enter and sends it no exit.
            Announce(pair, false);
            DeliverSide(e.phase, pair, false);
        } else {
            Deliver(e.phase, pair);
        }
    }
}

// The pairs are taken out of previous_ before any call is made. A call-back may therefore come
// back into the tracker, and EndStep cannot end the same pair a second time.
void ContactTracker::ColliderLeft(Collider* leaving) {
    const uint64_t id = leaving->InstanceId();
    std::vector<Pair> ended;
    for (auto it = previous_.begin(); it != previous_.end();) {
        if (it->first.low == id || it->first.high == id) {
            ended.push_back(ExitOf(it->second));
            it = previous_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pair& p : ended) {
        const bool otherIsA = p.a.Get() != leaving;
        // Only the side that stays is called, and only if its enter was announced.
        if (otherIsA ? p.toA : p.toB) DeliverSide(Phase::Exit, p, otherIsA);
    }
}

void ContactTracker::Forget(const Collider* leaving) {
    const uint64_t id = leaving->InstanceId();
    std::erase_if(previous_, [id](const auto& entry) { return entry.first.low == id || entry.first.high == id; });
}

void ContactTracker::Clear() {
    previous_.clear();
    currentIndex_.clear();
    // The entries of current_ are kept, so an EndStep that is still making its calls can go on
    // indexing them.
    currentCount_ = 0;
}

// EndStep sends enters one side at a time itself, so stays and exits come through here. Stays go
// to both sides, exits to the sides that heard the enter.
void ContactTracker::Deliver(Phase phase, const Pair& pair) {
    if (phase != Phase::Exit || pair.toA) DeliverSide(phase, pair, true);
    if (phase != Phase::Exit || pair.toB) DeliverSide(phase, pair, false);
}

void ContactTracker::DeliverSide(Phase phase, const Pair& pair, bool sideA) {
    const Handle<Collider>& selfHandle = sideA ? pair.a : pair.b;
    const Handle<Collider>& otherHandle = sideA ? pair.b : pair.a;
    Collider* self = selfHandle.Get();
    Collider* other = otherHandle.Get();
    if (!self || !other || !self->IsSimulated()) return;
    // A collider that left was answered with exits when it left.
    if (phase != Phase::Exit && !other->IsSimulated()) return;

    // The collider's own object is called first, then its body's object if that is a different
    // one; an object holding both is called once.
    SceneObject* targets[2] = {self->Owner(), nullptr};
    const Rigidbody* selfBody = (sideA ? pair.bodyA : pair.bodyB).Get();
    if (selfBody && selfBody->Owner() != self->Owner()) targets[1] = selfBody->Owner();

    Collision collision;
    if (!pair.trigger) {
        const Handle<Rigidbody>& otherBody = sideA ? pair.bodyB : pair.bodyA;
        collision.collider = otherHandle;
        collision.rigidbody = otherBody;
        Transform* t = otherBody ? otherBody->GetTransform() : other->GetTransform();
        collision.transform = Handle<Transform>(t);
        collision.gameObject = Handle<SceneObject>(t->Owner());
        // An exit has no stored velocities, so the bodies' present ones are used.
        if (phase == Phase::Exit) {
            collision.relativeVelocity = VelocityOf(otherBody) - VelocityOf(sideA ? pair.bodyA : pair.bodyB);
        } else {
            // The other side's velocity minus this one's: with A at (1,0,0) and B at (4,0,0), A is
            // told (3,0,0) and B (-3,0,0).
            collision.relativeVelocity = sideA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
            collision.contacts.reserve(pair.samples.size());
            for (const ContactSample& s : pair.samples) {
                ContactPoint cp;
                cp.point = sideA ? s.onB : s.onA;
                cp.normal = sideA ? s.normalTowardA : -s.normalTowardA;
                cp.separation = s.separation;
                cp.thisCollider = selfHandle;
                cp.otherCollider = otherHandle;
                // The normal already points towards this side, so the two sides get opposite sums.
                // Impulses 2 and 3 along (0,1,0) give A (0,5,0) and B (0,-5,0).
                collision.impulse += cp.normal * s.impulse;
                collision.contacts.push_back(cp);
            }
        }
    }

    for (SceneObject* target : targets) {
        // Tested again before the second object, because a call-back on the first may have removed
        // this collider.
        if (!target || !selfHandle || !selfHandle->IsSimulated()) break;
        ForEachBehaviour(target, [&](Behaviour* b) {
            // Fetched for each behaviour, since the one before it may have destroyed the other
            // collider.
            Collider* o = otherHandle.Get();
            if (!o) return;
            if (pair.trigger) {
                switch (phase) {
                    case Phase::Enter:
                        Guarded(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(o); });
                        break;
                    case Phase::Stay:
                        Guarded(b, "OnTriggerStay", [&] { b->OnTriggerStay(o); });
                        break;
                    case Phase::Exit:
                        Guarded(b, "OnTriggerExit", [&] { b->OnTriggerExit(o); });
                        break;
                }
            } else {
                switch (phase) {
                    case Phase::Enter:
                        Guarded(b, "OnCollisionEnter", [&] { b->OnCollisionEnter(collision); });
                        break;
                    case Phase::Stay:
                        Guarded(b, "OnCollisionStay", [&] { b->OnCollisionStay(collision); });
                        break;
                    case Phase::Exit:
                        Guarded(b, "OnCollisionExit", [&] { b->OnCollisionExit(collision); });
                        break;
                }
            }
        });
    }
}
