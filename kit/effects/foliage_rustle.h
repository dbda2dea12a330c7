// FoliageRustle: a volume in bushes that rustles (`rustleFx` at `rustleVol`) when the player moves
// through it, at most once per `rustleInterval` seconds. FenceRustle: the same for fences.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

class FoliageRustle : public Behaviour {
public:
    float rustleVol = 1;
    std::shared_ptr<const AudioClip> rustleFx;
    double lastRustleTime = -16;
    float rustleInterval = 0.75f;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
};

class FenceRustle : public FoliageRustle {};
