// QuvObjectPool: pre-created copies handed out round-robin.
#include "kit/effects/quv_object_pool.h"

#include "kit/camera/camera_control.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

// Lends ready-made copies of each registry entry's template by a cursor that wraps round, so a
// spawn switches an existing object on instead of instantiating one. CreatePools does its work
// once, from Start or from the first spawn if that comes sooner. Spawning moves the entry's cursor
// on, and recycling reads the same cursor to guess which copy is coming back. Nothing has to be
// returned before its next turn: a copy still active is restarted at the new place.
QuvObjectPool* QuvObjectPool::instance = nullptr;

// A copy already under the pool needs no rescue, and one whose pool is gone or about to be
// destroyed has nowhere to return to. Otherwise the stored entry index lets RecyclePooledObj find
// it, reparent it and switch it off.
void PooledObject::ReleaseBorrowedChildren() {
    SceneObject* home = pool.Get();
    if (!home || home->IsDestroyRequested()) return;
    Transform* self = GetTransform();
    if (self->IsChildOf(home->GetTransform())) return;
    if (QuvObjectPool* p = home->GetComponent<QuvObjectPool>()) p->RecyclePooledObj(entry, Owner());
}

void QuvObjectPool::Awake() {
    instance = this;
    myTransform = GetTransform();
}

// The player's collider is looked up before CreatePools, which reads FPSWalkerCapsule while it
// makes the copies. A missing camera, control or player leaves the handle as it was.
void QuvObjectPool::Start() {
    if (Camera* main = Camera::Main())
        if (auto* control = main->GetComponent<CameraControl>())
            if (SceneObject* player = control->playerObj.Get()) FPSWalkerCapsule = player->GetComponent<Collider>();
    CreatePools();
}

void QuvObjectPool::OnDestroy() {
    // Another pool may have published itself since, and its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

void QuvObjectPool::CreatePools() {
    if (created_) return;
    created_ = true;
    reportedEmpty_.assign(objRegistry.size(), false);
    Transform* self = GetTransform();
    for (size_t i = 0; i < objRegistry.size(); ++i) {
        MultiDimensionalPool& entry = objRegistry[i];
        entry.pooledObjs.clear();
        entry.nextActive = 0;
        if (entry.templateObj.Empty()) continue;
        auto tpl = Resources::Load<ObjectTemplate>(entry.templateObj.path);
        if (!tpl) {
            Log::Warning("QuvObjectPool: entry " + std::to_string(i) + " names no template '" +
                         entry.templateObj.path + "'; left empty");
            continue;
        }
        // A poolSize of zero or less makes no copies, and a failed instantiation ends the entry
        // with those made so far.
        for (int n = 0; n < entry.poolSize; ++n) {
            SceneObject* copy = Instantiate(*tpl, self->Position(), self->Rotation(), nullptr);
            if (!copy) break;
            if (entry.ignorePlayerCollision)
                if (Collider* player = FPSWalkerCapsule.Get())
                    for (Collider* c : copy->GetComponentsInChildren<Collider>(true)) Physics::IgnoreCollision(c, player);
            auto* member = copy->AddComponent<PooledObject>();
            member->pool = Owner();
            member->entry = static_cast<int>(i);
            copy->SetActive(false);
            copy->GetTransform()->SetParent(self, true);
            entry.pooledObjs.push_back(copy);
        }
    }
}

// A bad index is logged on each call, as it has no flag to remember it by; an existing entry
// without copies is logged once. The result is null in both cases.
SceneObject* QuvObjectPool::ReportNothingToSpawn(int objRegIndex) {
    const size_t i = static_cast<size_t>(objRegIndex);
    if (objRegIndex < 0 || i >= objRegistry.size()) {
        Log::Warning("QuvObjectPool: no entry " + std::to_string(objRegIndex) + "; nothing spawned");
    } else if (i < reportedEmpty_.size() && !reportedEmpty_[i]) {
        reportedEmpty_[i] = true;
        Log::Warning("QuvObjectPool: entry " + std::to_string(objRegIndex) + " has no copies; nothing spawned");
    }
    return nullptr;
}

SceneObject* QuvObjectPool::SpawnBeforeCreated(int objRegIndex, const Vector3& spawnPosition,
                                               const Quaternion& spawnRotation) {
    // This sets created_, so the call that follows takes the normal path and cannot come back
    // here.
    CreatePools();
    return SpawnPooledObj(objRegIndex, spawnPosition, spawnRotation);
}

SceneObject* QuvObjectPool::RespawnActive(SceneObject* obj, const Vector3& spawnPosition,
                                          const Quaternion& spawnRotation) {
    // A copy handed out again is taken back first, so it starts from the pool's own state.
    obj->SetActive(false);
    // The pose changes while the copy is off, so whatever reacts to its activation already finds
    // it in the new place.
    obj->GetTransform()->SetPositionAndRotation(spawnPosition, spawnRotation);
    obj->SetActive(true);
    return obj;
}

SceneObject* QuvObjectPool::SpawnPooledObj(int objRegIndex, const Vector3& spawnPosition,
                                           const Quaternion& spawnRotation) {
    if (!created_) return SpawnBeforeCreated(objRegIndex, spawnPosition, spawnRotation);
    if (objRegIndex < 0 || static_cast<size_t>(objRegIndex) >= objRegistry.size() ||
        objRegistry[static_cast<size_t>(objRegIndex)].pooledObjs.empty())
        return ReportNothingToSpawn(objRegIndex);
    MultiDimensionalPool& entry = objRegistry[static_cast<size_t>(objRegIndex)];
    const int count = static_cast<int>(entry.pooledObjs.size());
    int turn = entry.nextActive;
    // nextActive is a public field, so a value outside the list starts again at 0 instead of
    // indexing past it.
    if (turn < 0 || turn >= count) turn = 0;
    SceneObject* obj = entry.pooledObjs[static_cast<size_t>(turn)].Get();
    // The cursor moves before the null test, so a destroyed copy costs one spawn and does not
    // block the entry. Three copies are taken in the turns 0, 1, 2, 0.
    entry.nextActive = turn + 1 < count ? turn + 1 : 0;
    if (!obj) return nullptr;  // a copy destroyed by someone else: its turn is skipped
    if (obj->ActiveSelf()) return RespawnActive(obj, spawnPosition, spawnRotation);
    obj->GetTransform()->SetPositionAndRotation(spawnPosition, spawnRotation);
    obj->SetActive(true);
    return obj;
}

SceneObject* QuvObjectPool::RecyclePooledObj(int objRegIndex, SceneObject* obj) {
    if (!obj || objRegIndex < 0 || static_cast<size_t>(objRegIndex) >= objRegistry.size()) return nullptr;
    // A search by id, no component look-up; the copy handed out last is tried first.
    const ObjectId id = obj->Id();
    const MultiDimensionalPool& entry = objRegistry[static_cast<size_t>(objRegIndex)];
    const Handle<SceneObject>* copies = entry.pooledObjs.data();
    const int n = static_cast<int>(entry.pooledObjs.size());
    if (n == 0) return nullptr;
    const int next = entry.nextActive;
    // The cursor points one past the copy handed out last. With 5 copies, a cursor of 3 gives 2,
    // and a cursor of 0 has just wrapped and gives 4.
    const int last = (next > 0 && next <= n) ? next - 1 : n - 1;
    if (!(copies[last].Id() == id)) {
        int i = 0;
        while (i < n && !(copies[i].Id() == id)) ++i;
        // An object from another entry is refused here before anything about it has changed.
        if (i == n) return nullptr;
    }
    Transform* self = Owner()->GetTransform();
    Transform* t = obj->GetTransform();
    // Both tests make a second recycle of the same copy change nothing. The cursor stays where it
    // is, so the copy waits for its ordinary turn.
    if (t->Parent() != self) t->SetParent(self, true);
    if (obj->ActiveSelf()) obj->SetActive(false);
    return obj;
}
