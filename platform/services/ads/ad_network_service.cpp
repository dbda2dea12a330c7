// The simulated network's engine service: clock, delivery, application pause and the frame hold.
#include "platform/services/ads/ad_network_service.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace SimAds {

// Ties the simulated network to the engine's frames, falling back to a pumped network with default
// settings when given none. Normal and held frames both move the network's clock to the world's
// real time and, in pumped mode, deliver what is due. SyncPause runs before and after that work,
// so an ad that opens or closes during it changes the pause in the same frame.
NetworkService::NetworkService(std::shared_ptr<Network> network) : network_(std::move(network)) {
    if (!network_) network_ = Network::Create(NetworkSettings::Defaults(), DeliveryMode::Pumped);
}

std::unique_ptr<NetworkService> NetworkService::FromSettingsFile(DeliveryMode mode, const std::string& path) {
    return std::make_unique<NetworkService>(Network::Create(NetworkSettings::LoadFile(path), mode));
}

void NetworkService::OnPlatformEvents(World& world) {
    SyncPause(world);
    network_->AdvanceClock(world.Time().realtime);
    if (network_->Mode() == DeliveryMode::Pumped && autoPump_) network_->Pump();
    SyncPause(world);
}

void NetworkService::OnRender(World& world) {
    if (presenter_) presenter_->WorldFrame(world, network_->Banners());
}

// paused_ keeps the game held after an ad has gone until SyncPause has resumed the world.
bool NetworkService::HoldsGameFrames() const { return paused_ || network_->IsFullScreenShowing(); }

void NetworkService::OnHeldFrame(World& world, double /*realSeconds*/) {
    SyncPause(world);
    network_->AdvanceClock(world.Time().realtime);
    if (network_->Mode() == DeliveryMode::Pumped && autoPump_) network_->Pump();
    if (presenter_) {
        PresentationState state = network_->Presentation();
        if (state.active) presenter_->HeldFrame(world, state, *network_);
    }
    SyncPause(world);
}

// Acts only on a change, and tells the presenter after the world has resumed.
void NetworkService::SyncPause(World& world) {
    bool showing = network_->IsFullScreenShowing();
    if (showing == paused_) return;
    paused_ = showing;
    world.SetApplicationPaused(showing);
    if (!showing && presenter_) presenter_->Released(world);
}

}  // namespace SimAds
