// PhysicsFixture: a TestWorld with the physics service and the physics components registered,
// plus a Probe behaviour that records the contact call-backs it receives, in order, as
// "<own object>:<call>:<other object>".
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/test_world.h"

// Builds a physics world for each test, advances it by fixed steps and turns contact call-backs
// into strings that a test can compare as a list. A Probe is put on an object by AddProbe, which
// points it at the fixture's own vector, so calls on several objects land in one list in the order
// they came. Spawn and Steps drive the world, and TakeCalls empties the list between phases of a
// test. The fixture's constructor registers the component types first, before any JSON that names
// them is spawned.
class Probe : public Behaviour {
public:
    // Null leaves the probe unrecorded; the hook below runs either way.
    std::vector<std::string>* record = nullptr;
    // Runs after each call is recorded.
    std::function<void(Probe& self, const std::string& call, Collider* other)> then;
    // Overwritten by each enter call, and set before Note so that the hook can already read it.
    Collision lastEnter;

    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider* other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        lastEnter = c;
        Note("CollisionEnter", c.collider.Get());
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c.collider.Get()); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider.Get()); }

private:
    // A null other is written as "?", and the hook gets the same null pointer. A ball leaving the
    // floor gives "Ball:CollisionExit:Floor".
    void Note(const std::string& call, Collider* other) {
        if (record) record->push_back(Owner()->Name() + ":" + call + ":" + (other ? other->Owner()->Name() : "?"));
        if (then) then(*this, call, other);
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        RegisterPhysicsComponents();
        t.GetWorld().AddService(std::make_unique<PhysicsWorld>());
    }

    SceneObject* Spawn(const std::string& json) { return t.Spawn(json); }
    // Whole fixed steps of the default 0.02 s.
    void Steps(int count) { t.Step(count, 0.02f); }
    Probe* AddProbe(SceneObject* object) {
        auto* probe = object->AddComponent<Probe>();
        probe->record = &calls;
        return probe;
    }
    // Calls recorded since the last look, then forgotten.
    std::vector<std::string> TakeCalls() {
        // Swapping with a fresh vector empties the member in place, so the pointers held by probes
        // stay valid.
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    // std::to_string writes six decimals, so 1.5 becomes 1.500000 and anything much smaller than a
    // millionth becomes zero.
    static std::string Vec(const Vector3& v) {
        return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + "]";
    }
    // A static box, a falling ball and similar one-object templates.
    static std::string Box(const std::string& name, const Vector3& position, const Vector3& size,
                           const std::string& extra = "", int layer = 0) {
        // The extra text goes inside the collider's object right after its size, so it must bring
        // its own leading comma, as in , "isTrigger": true.
        return R"({"name": ")" + name + R"(", "layer": )" + std::to_string(layer) + R"(, "position": )" +
               Vec(position) + R"(, "components": [{"type": "BoxCollider", "size": )" + Vec(size) + extra + "}]}";
    }
    static std::string Ball(const std::string& name, const Vector3& position, float radius,
                            const std::string& body = "{}", int layer = 0) {
        // Strips the outer braces so the fields can join the Rigidbody's object. "{}" leaves
        // nothing, and then no comma is added, which would spoil the JSON.
        std::string bodyFields = body.substr(1, body.size() - 2);
        return R"({"name": ")" + name + R"(", "layer": )" + std::to_string(layer) + R"(, "position": )" +
               Vec(position) + R"(, "components": [{"type": "SphereCollider", "radius": )" + std::to_string(radius) +
               R"(}, {"type": "Rigidbody")" + (bodyFields.empty() ? "" : ", " + bodyFields) + "}]}";
    }

    std::vector<std::string> calls;  // before the world: probes may still record while it ends
    TestWorld t;
};

// The tolerance holds for each axis on its own, not for the distance between the points.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
