// QuvObjectPool: the level's pools of reusable objects (one-shot sounds, projectiles, shells,
// bullet marks), made when the level starts and handed out round-robin, so that firing never
// creates objects. Entry 0 holds the audio objects of PlayAudioAtPos and entry 18 the rockets;
// the other entries are set on the pool object. One per level, published in `instance` while
// it lives. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/field_codec.h"
#include "platform/content/object_template.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

class Collider;

// One pool entry.
struct MultiDimensionalPool {
    AssetRef<ObjectTemplate> templateObj;  // "template" in content; empty: the entry stays empty
    int poolSize = 0;
    int nextActive = 0;
    bool ignorePlayerCollision = false;
    std::vector<Handle<SceneObject>> pooledObjs;

    template <class F>
    static void Reflect(F& f) {
        f.Field("template", &MultiDimensionalPool::templateObj);
        f.Field("poolSize", &MultiDimensionalPool::poolSize);
        f.Field("ignorePlayerCollision", &MultiDimensionalPool::ignorePlayerCollision);
    }
};

// Put on every pooled copy: which entry it belongs to, so that a copy parented to an object
// that is destroyed goes back under the pool instead of ending with it. A plain component, so
// switching the copy on and off never visits it.
class PooledObject : public Component {
public:
    Handle<SceneObject> pool;
    int entry = 0;
    void ReleaseBorrowedChildren() override;
};

class QuvObjectPool : public Behaviour {
public:
    static constexpr int AudioEntry = 0;
    static constexpr int RocketEntry = 18;

    static QuvObjectPool* instance;

    std::vector<MultiDimensionalPool> objRegistry;
    Handle<Collider> FPSWalkerCapsule;
    Handle<Transform> myTransform;

    // The next copy of entry `objRegIndex`, activated and placed; null (logged once per entry)
    // for an entry that does not exist or has no copies. Valid for the call only.
    SceneObject* SpawnPooledObj(int objRegIndex, const Vector3& spawnPosition, const Quaternion& spawnRotation);
    // Puts `obj` back under the pool, inactive; returns it, or null when it is not a copy of
    // entry `objRegIndex`.
    SceneObject* RecyclePooledObj(int objRegIndex, SceneObject* obj);
    // Fills the entries now (normally on the first frame); a second call does nothing.
    void CreatePools();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Returns null, for SpawnPooledObj to hand on.
    [[gnu::cold]] SceneObject* ReportNothingToSpawn(int objRegIndex);
    // The rarer ways of a spawn, out of line so that the common one keeps its registers: the
    // first spawn before the pools exist, and a copy handed out again while still active.
    [[gnu::noinline]] SceneObject* SpawnBeforeCreated(int objRegIndex, const Vector3& spawnPosition,
                                                      const Quaternion& spawnRotation);
    [[gnu::noinline]] static SceneObject* RespawnActive(SceneObject* obj, const Vector3& spawnPosition,
                                                        const Quaternion& spawnRotation);

    bool created_ = false;
    std::vector<bool> reportedEmpty_;
};
