// Footsteps: the player's step sounds. It sits on the object of the rig's bob animator, whose
// clips may call FootstepSfx by animation event; on its first frame it adds a non-spatial sound
// source to the player object and has it follow the sound switch. FootstepSfx picks a clip of
// the set for the ground under the player (by the ground's tag: "Wood", "Stone", "Sand",
// "Metal", "Gravel", "Grass", "Dirt", otherwise the default set) at that set's volume; climbing,
// water and prone steps have sets of their own. An empty set plays nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_event.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class AudioSource;
class FPSRigidBodyWalker;

class Footsteps : public Behaviour, public AnimationEventReceiver {
public:
    using Clips = std::vector<std::shared_ptr<const AudioClip>>;
    Clips defaultSteps, woodSteps, stoneSteps, sandSteps, metalSteps, gravelSteps, grassSteps, dirtSteps;
    Clips climbSteps, waterSteps, proneSteps;
    float defaultVol = 1, woodVol = 1, stoneVol = 1, sandVol = 1, metalVol = 1, gravelVol = 1, grassVol = 1,
          dirtVol = 1, climbVol = 1, waterVol = 1, proneVol = 1;
    // Layers the ground ray meets.
    int groundMask = 1 | 2;

    Handle<AudioSource> footstepSource;
    Handle<FPSRigidBodyWalker> FPSWalkerComponent;
    // The last set chosen ("Wood", ..., "Default", "Climb", "Water", "Prone"), "" before any step.
    std::string lastSet;

    void FootstepSfx();
    void OnAnimationEvent(const AnimationEvent& event) override;

    void Start() override;
};
