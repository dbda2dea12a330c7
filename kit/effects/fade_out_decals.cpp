// FadeOutDecals: the bullet mark's fade and its return to the pool.
#include "kit/effects/fade_out_decals.h"

#include "kit/effects/quv_object_pool.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/decal.h"

// InitializeDecal has to run for each use of the mark: it restores full alpha and sets
// `startTime`, which is when the fade begins, not when the mark appears. Update does nothing until
// then. With a `markDuration` of 10, a mark placed at 100 s fades from 110, is clear at about 111
// and is recycled at 120.
void FadeOutDecals::InitializeDecal() {
    if (!RendererComponent) RendererComponent = GetComponentInChildren<Decal>(true);
    startTime = Time::TimeSinceStart() + markDuration;
    if (Decal* d = RendererComponent.Get()) {
        d->destroyObject = false;
        d->lifetime = 0;
        tempColor = d->color;
        tempColor.a = 1;
        d->color = tempColor;
        d->Restart();
    }
}

void FadeOutDecals::Update() {
    const double now = Time::TimeSinceStart();
    if (now < startTime) return;
    if (Decal* d = RendererComponent.Get()) {
        tempColor.a = tempColor.a - Time::DeltaTime();
        if (tempColor.a < 0) tempColor.a = 0;
        d->color = tempColor;
    }
    if (now >= startTime + markDuration) {
        if (auto* member = GetComponent<PooledObject>())
            if (QuvObjectPool* pool = QuvObjectPool::instance)
                if (pool->RecyclePooledObj(member->entry, Owner())) return;
        // Reached when no pool takes the mark back.
        Owner()->SetActive(false);
    }
}
