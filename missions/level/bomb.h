// Bomb: the bomb mode's target. It beeps and counts down from 50 s (faster in the last ten),
// reports its count-down and radar position, explodes and fails the level when the count-down
// runs out, and is removed by the level controller when the player has defused it. CreateBomb is
// the controller's spawn attempt.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class AudioSource;
class Transform;
class WeaponEffects;

class Bomb : public Behaviour {
public:
    Handle<AudioSource> myAudioSource;
    std::shared_ptr<const AudioClip> sound;
    std::shared_ptr<const AudioClip> explode;
    int ID = 0;
    Handle<Transform> target;
    bool isExplode = false;
    Handle<WeaponEffects> WeaponEffectsComponent;
    float countDown = 50;
    float soundInterval = 0;
    float index = 0;

    static Transform* CreateBomb(int ID, const std::vector<Handle<Transform>>& bombPointList, Transform* player,
                                 float minDistance);
    void Explode();
    void Remove();

    void Start() override;
    void Update() override;
};
