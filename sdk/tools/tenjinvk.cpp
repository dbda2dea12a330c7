// Tenjinvk: forwarding to the attribution service.
#include "sdk/tools/tenjinvk.h"

#include "platform/core/world.h"
#include "platform/services/attribution_service.h"
#include "sdk/config/sdk_keys.h"

namespace VkSDK {

namespace {
// Looks the attribution service up in the current world at each call instead of keeping a pointer,
// so the start and pause hooks forward when one is present and quietly do nothing without a world
// or service.
AttributionService* Attribution() {
    World* world = World::Current();
    return world ? world->GetService<AttributionService>() : nullptr;
}
}  // namespace

const std::string& Tenjinvk::API_KEY() { return Config::SdkKeys::Get().attributionApiKey; }

void Tenjinvk::Start() {
    if (AttributionService* service = Attribution()) service->Connect(API_KEY());
}

void Tenjinvk::ApplicationPause(bool pauseStatus) {
    if (AttributionService* service = Attribution()) service->OnApplicationPause(pauseStatus);
}

}  // namespace VkSDK
