// LayerRules: the layer collision matrix and the ignored collider pairs.
#include "platform/physics/layer_rules.h"

#include <iterator>

LayerRules::LayerRules() {
    for (uint32_t& m : mask_) m = ~0u;
}

void LayerRules::SetLayersCollide(int a, int b, bool collide) {
    a &= 31;
    b &= 31;
    if (collide) {
        // Both mirrored bits are written so that LayersCollide gives the same answer in either
        // argument order: SetLayersCollide(2, 5, true) sets bit 5 of mask_[2] and bit 2 of
        // mask_[5].
        mask_[a] |= 1u << b;
        mask_[b] |= 1u << a;
    } else {
        mask_[a] &= ~(1u << b);
        mask_[b] &= ~(1u << a);
    }
}

void LayerRules::SetPairIgnored(uint64_t a, uint64_t b, bool ignored) {
    if (ignored) ignored_.insert(Key(a, b));
    else ignored_.erase(Key(a, b));
}

void LayerRules::ForgetCollider(uint64_t id) {
    std::erase_if(ignored_, [id](const PairKey& k) { return k.low == id || k.high == id; });
}
