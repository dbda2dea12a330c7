// PlayAudioAtPos and TempAudioTimer: pooled one-shot sounds.
#include "kit/effects/play_audio_at_pos.h"

#include "foundation/configure.h"
#include "kit/effects/quv_object_pool.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

// A sound borrows an object from the pool, and the timer on that object gives it back. The source
// and timer are added on first use and found again later, so every setting is written on each
// call; otherwise the previous sound's values would remain. The caller gets a source that will be
// reused after the clip ends.
AudioSource* PlayAudioAtPos::PlayClipAt(const std::shared_ptr<const AudioClip>& clip, const Vector3& pos, float vol,
                                        float blend, float pitch, float minDist, float maxDist) {
    QuvObjectPool* pool = QuvObjectPool::instance;
    if (!pool || !clip) return nullptr;
    SceneObject* obj = pool->SpawnPooledObj(QuvObjectPool::AudioEntry, pos, Quaternion::Identity());
    if (!obj) return nullptr;
    auto* source = obj->GetComponent<AudioSource>();
    if (!source) source = obj->AddComponent<AudioSource>();
    source->clip = clip;
    source->spatialBlend = blend;
    source->minDistance = minDist;
    source->maxDistance = maxDist;
    source->volume = vol;
    // With sound switched off the clip still plays, muted, so the timer and the returned source
    // work as usual.
    source->mute = !Configure::Sound();
    source->pitch = pitch;
    source->Play();
    auto* timer = obj->GetComponent<TempAudioTimer>();
    if (!timer) timer = obj->AddComponent<TempAudioTimer>();
    // The timer reads clip and pitch from this source, so it must be set before StartTimer.
    timer->aSource = source;
    timer->obj = obj;
    timer->StartTimer();
    return source;
}

void TempAudioTimer::StartTimer() {
    AudioSource* source = aSource.Get();
    double length = 0;
    // A 3 s clip lasts 6 s at pitch 0.5 and 1.5 s at pitch 2. The sign is dropped, and the floor
    // of 0.01 prevents division by zero.
    if (source && source->clip) length = source->clip->Length() / Mathf::Max(0.01f, Mathf::Abs(source->pitch));
    // Never longer than a minute, whatever the clip says.
    endsAt = Time::RealtimeSinceStartup() + Mathf::Min(60.0f, static_cast<float>(length));
}

void TempAudioTimer::Update() {
    if (endsAt < 0 || Time::RealtimeSinceStartup() < endsAt) return;
    // A negative value means idle; set before the return, it keeps the object from being handed
    // back twice.
    endsAt = -1;
    if (auto* member = GetComponent<PooledObject>())
        if (QuvObjectPool* pool = QuvObjectPool::instance)
            if (pool->RecyclePooledObj(member->entry, Owner())) return;
    Owner()->SetActive(false);
}
