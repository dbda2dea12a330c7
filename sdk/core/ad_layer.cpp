// The registered ad layer.
#include "sdk/core/ad_layer.h"

namespace VkSDK {

namespace {
// Keeps the single provider in a function-local static, built on first use. CurrentAdLayer tests
// it first because calling an empty std::function throws.
AdLayerProvider& Provider() {
    static AdLayerProvider provider;
    return provider;
}
}  // namespace

void SetAdLayerProvider(AdLayerProvider provider) { Provider() = std::move(provider); }
bool HasAdLayer() { return static_cast<bool>(Provider()); }
IAdLayer* CurrentAdLayer() { return Provider() ? Provider()() : nullptr; }

}  // namespace VkSDK
