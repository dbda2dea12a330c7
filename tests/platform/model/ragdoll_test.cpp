// Ragdoll: going limp switches the animators off and hands the bones to the simulation, on
// command or after its time.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/register_anim.h"
#include "platform/model/ragdoll.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/test_world.h"

namespace {
// Spawns a figure with an Animator and a Ragdoll above two kinematic bone bodies, then steps the
// world to find when it goes limp. Both ways of getting there end in the same checks on the
// animator and the bodies.
TEST(RagdollTest, GoingLimpStopsTheAnimatorsAndFreesEveryBoneBodyOnCommandOrAfterItsTime) {
    // A negative time means no timer at all; 0.5 goes limp by itself.
    for (const float limpAfter : {-1.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "limpAfter " << limpAfter);
        TestWorld t;
        RegisterAnimComponents();
        RegisterPhysicsComponents();
        RegisterModelComponents();
        SceneObject* figure = t.Spawn(R"({"name": "Figure", "components": [{"type": "Animator"},
            {"type": "Ragdoll", "limpAfter": )" + std::to_string(limpAfter) +
                                      R"(, "push": [0, 0, 2]}], "children": [
            {"name": "Hips", "components": [{"type": "Rigidbody", "isKinematic": true}], "children": [
                {"name": "Head", "components": [{"type": "Rigidbody", "isKinematic": true}]}]}]})");
        ASSERT_TRUE(figure);
        auto* ragdoll = figure->GetComponent<Ragdoll>();
        ASSERT_TRUE(ragdoll);
        // Four steps reach 0.4 s, still short of 0.5.
        t.StepSeconds(0.4f, 0.1f);
        EXPECT_FALSE(ragdoll->IsLimp());
        EXPECT_TRUE(figure->GetComponent<Animator>()->Enabled());
        if (limpAfter < 0) {
            t.StepSeconds(5, 0.1f);
            EXPECT_FALSE(ragdoll->IsLimp()) << "only on command";
            ragdoll->GoLimp();
        } else {
            // Now at about 0.6 s, a full step past the limit, so rounding in the summed steps
            // cannot decide the result.
            t.StepSeconds(0.2f, 0.1f);
        }
        EXPECT_TRUE(ragdoll->IsLimp());
        EXPECT_FALSE(figure->GetComponent<Animator>()->Enabled());
        for (Rigidbody* body : figure->GetComponentsInChildren<Rigidbody>(true)) EXPECT_FALSE(body->IsKinematic());
        ragdoll->GoLimp();  // once only
    }
}
}  // namespace
