// LayerRules: which colliders may touch: the 32 x 32 layer collision matrix (symmetric, all
// pairs on by default) and the individually ignored collider pairs. Pairs are stored by the
// colliders' instance ids and forgotten when either collider is destroyed. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>

class LayerRules {
public:
    static constexpr int kLayerCount = 32;

    LayerRules();
    bool LayersCollide(int a, int b) const { return (mask_[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
    // The layers that layer `a` collides with, as a bit mask.
    uint32_t CollisionMask(int a) const { return mask_[a & 31]; }

    bool PairIgnored(uint64_t a, uint64_t b) const { return !ignored_.empty() && ignored_.count(Key(a, b)) != 0; }
    void SetPairIgnored(uint64_t a, uint64_t b, bool ignored);
    // Drops every pair that names this collider.
    void ForgetCollider(uint64_t id);

private:
    struct PairKey {
        uint64_t low, high;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const noexcept {
            return std::hash<uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high);
        }
    };
    static PairKey Key(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

    uint32_t mask_[kLayerCount];
    std::unordered_set<PairKey, PairHash> ignored_;
};
