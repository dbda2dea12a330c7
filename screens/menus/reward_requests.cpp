// RewardRequests: the gate request and the coin grant.
#include "screens/menus/reward_requests.h"

#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "platform/ui/panel_manager.h"
#include "screens/level_flow/img_load_ads_window.h"

namespace RewardRequests {

// Passes the reward continuation to the advertisement gate, and adds coins to the balance; if the
// gate does not open, the continuation is dropped without running.
void Ask(const std::string& placement, std::function<void()> onReward) {
    if (auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp))
        gate->LoadRewardADS(placement, std::move(onReward));
}

void GrantCoins(int coins) {
    Configure::SetCoin(Configure::Coin() + coins);
    // Raised after the balance is stored, so listeners read the new amount.
    EventManagement::PlayEvent(EventName::REFRESH_COIN);
}

}  // namespace RewardRequests
