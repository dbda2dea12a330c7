// A scripted round on the test level through the input the HUD drives (the weapon-change event
// and the input state's flags): every weapon is selected, aimed, fired at the target wall and
// reloaded, and a grenade is thrown that explodes.
#include "foundation/configure.h"
#include "kit/effects/explosive_object.h"
#include "kit/effects/quv_object_pool.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "tests/kit/kit_fixture.h"

namespace {

// Copies handed out of the pool entries so far (marks, rockets), counted by the entries'
// round-robin positions.
std::vector<int> HandedOut(std::initializer_list<int> entries) {
    std::vector<int> at;
    for (int e : entries) at.push_back(QuvObjectPool::instance->objRegistry[static_cast<size_t>(e)].nextActive);
    return at;
}

TEST_F(KitTest, EveryWeaponIsSelectedAimedFiredAndReloadedAndAGrenadeExplodes) {
    LoadTestLevel(3.0f);
    Teleport({0, 1, 8});  // facing the target wall
    world.StepSeconds(0.5f);
    const float yaw = Look()->rotationX;
    for (int row = 0; row < 18; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        // Back on the wall, as the player pulls the last weapon's climb down.
        Look()->rotationY = Look()->recoilX = Look()->recoilY = 0;
        Look()->rotationX = yaw;
        EventManagement::PlayEvent(EventName::CHANGE_WEAPON, static_cast<float>(row));
        world.StepSeconds(1.5f);
        WeaponBehavior* w = Held();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->weaponID, row);
        // Its model is shown, held by the arms.
        int drawn = 0;
        for (MeshRenderer* r : w->Owner()->GetComponentsInChildren<MeshRenderer>()) drawn += r->IsActiveAndEnabled();
        EXPECT_GT(drawn, 1) << w->Owner()->Name();
        EXPECT_FALSE(w->GetTransform()->Find("Model")->Owner()->ActiveSelf()) << "the stand-in is still shown";

        // Aim down the sights and back.
        Input()->zoomHold = true;
        world.StepSeconds(0.6f);
        EXPECT_EQ(Player()->zoomed, w->canZoom);
        Input()->zoomHold = false;
        world.StepSeconds(0.6f);
        EXPECT_FALSE(Player()->zoomed);

        // Fire: pressed and released as a thumb would, so semi-automatics fire too. A one-round
        // weapon reloads by itself, so the rounds are counted with the reserve.
        const int roundsBefore = w->bulletsLeft + w->ammo;
        const auto marksBefore = HandedOut({3, 4, 5, 6});
        const auto rocketsBefore = HandedOut({18});
        bool flashed = false;
        for (int press = 0; press < 3; ++press) {
            Input()->fireHold = true;
            for (int f = 0; f < 6; ++f) {
                world.Step();
                if (Transform* flash = w->muzzleFlash.Get())
                    if (auto* r = flash->GetComponent<MeshRenderer>()) flashed = flashed || r->Enabled();
            }
            Input()->fireHold = false;
            world.StepSeconds(w->fireRate + 0.1f);
        }
        const int roundsAfterFire = w->bulletsLeft + w->ammo;
        EXPECT_LT(roundsAfterFire, roundsBefore) << w->Owner()->Name();
        if (row == 17) EXPECT_NE(HandedOut({18}), rocketsBefore) << "no rocket";
        else EXPECT_NE(HandedOut({3, 4, 5, 6}), marksBefore) << "no marks from " << w->Owner()->Name();
        EXPECT_TRUE(flashed) << "no flash from " << w->Owner()->Name();

        // Reload to a full magazine (one round at a time where the weapon loads that way).
        Input()->reloadPress = true;
        world.Step();
        Input()->reloadPress = false;
        for (int i = 0; i < 60 && w->bulletsLeft < w->bulletsPerClip; ++i) world.StepSeconds(0.25f);
        EXPECT_EQ(w->bulletsLeft, w->bulletsPerClip) << w->Owner()->Name();
        EXPECT_EQ(w->bulletsLeft + w->ammo, roundsAfterFire) << "rounds lost or made by the reload of "
                                                              << w->Owner()->Name();
    }

    // A grenade: thrown from the pool, it explodes.
    Configure::SetGrenadeNum(1);
    world.StepSeconds(1.0f);
    EventManagement::PlayEvent(EventName::GRENADE_THROW);
    ExplosiveObject* blast = nullptr;
    for (int frame = 0; frame < 600 && !blast; ++frame) {
        world.Step();
        for (auto& h : QuvObjectPool::instance->objRegistry[2].pooledObjs)
            if (auto* e = h ? h->GetComponent<ExplosiveObject>() : nullptr; e && e->detonations > 0) blast = e;
    }
    EXPECT_NE(blast, nullptr) << "the grenade did not explode";
    EXPECT_EQ(Configure::GrenadeNum(), 0);
}

}  // namespace
