// EnemyTest: the test level without its own enemy points, for tests that place every enemy
// themselves: points, spawns listed as the level controller lists them, the player moved at
// rest, and hits on a named bone.
#pragma once

#include "kit/player/fps_player.h"
#include "missions/level/human_ai.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "tests/missions/missions_fixture.h"

class EnemyTest : public MissionsTest {
protected:
    GameController* Level(GameMode mode, int chapter, int level) {
        LoadLevel(mode, chapter, level, false);
        world.GetWorld().DestroyImmediate(world.GetWorld().Find("EnemyPoints"));
        RecordLevelEvents();
        GameController* gc = AddController();
        world.Step();
        return gc;
    }

    Handle<Transform> MakePoint(Vector3 at) {
        SceneObject* o = world.GetWorld().CreateObject("Point");
        o->GetTransform()->SetPosition(at);
        return o->GetTransform();
    }

    // One enemy of kind T through T's own spawn attempt, listed as the controller lists it.
    template <class T>
    T* Spawn(Vector3 at, int id = 0) {
        GameController* gc = Controller();
        Transform* t = T::CreateEnemy(id, {MakePoint(at)}, gc->player.Get(), gc->minDistance);
        if (!t) return nullptr;
        gc->enemyList.emplace_back(t);
        return t->Owner()->GetComponent<T>();
    }
    HumanAI* Soldier(Vector3 at, int id = 0) { return Spawn<HumanAI>(at, id); }

    void PutPlayer(Vector3 at) {
        FPSPlayer* p = Player();
        p->GetTransform()->SetPosition(at);
        if (Rigidbody* rb = p->GetComponent<Rigidbody>()) rb->SetVelocity(Vector3::Zero());
    }

    static RaycastHit HitOn(Component* enemy, const char* bone) {
        RaycastHit rch;
        Transform* t = enemy->GetTransform()->FindDeep(bone);
        rch.transform = t;
        rch.point = t->Position();
        return rch;
    }
};
