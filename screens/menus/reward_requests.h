// RewardRequests: what the economy screens do around a rewarded advertisement: ask for it
// through the advertisement gate (the continuation runs only on an earned reward, also when the
// asking screen has been hidden meanwhile) and pay coins, which always raises REFRESHCOIN so that
// the top bar shows the new balance. Main thread.
#pragma once

#include <functional>
#include <string>

namespace RewardRequests {

// Opens the gate on the pop-up layer and asks for the placement's rewarded advertisement.
void Ask(const std::string& placement, std::function<void()> onReward);
// Configure::Coin += coins, then "REFRESHCOIN".
void GrantCoins(int coins);

}  // namespace RewardRequests
