// A test world with the simulated ad network plugged in, pumped by the world's frames, a fixed
// seed, and a recorder for the call-backs of the ads it loads.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/ads/interstitial_ad.h"
#include "platform/services/ads/rewarded_ad.h"
#include "tests/platform/services/ads/simulated_network.h"
#include "tests/support/test_world.h"

namespace simads_test {

// Everything an ad object reported, in order, as short words.
struct EventLog {
    std::vector<std::string> events;
    void Subscribe(SimAds::FullScreenAd& ad) {
        SimAds::FullScreenAdEvents e;
        e.onPaid = [this](const SimAds::AdValue&) { events.push_back("paid"); };
        e.onImpressionRecorded = [this] { events.push_back("impression"); };
        e.onClicked = [this] { events.push_back("clicked"); };
        e.onFullScreenContentOpened = [this] { events.push_back("opened"); };
        e.onFullScreenContentClosed = [this] { events.push_back("closed"); };
        e.onFullScreenContentFailed = [this](const SimAds::AdError& err) {
            events.push_back("failed:" + std::to_string(err.code));
        };
        ad.SetEvents(std::move(e));
    }
};

class NetworkTest : public ::testing::Test {
protected:
    explicit NetworkTest(SimAds::DeliveryMode mode = SimAds::DeliveryMode::Pumped) {
        service_ = &AddNetwork(world.GetWorld(), Settings(), mode);
    }
    SimAds::Network& Net() { return service_->GetNetwork(); }

    // Loads an interstitial and steps until its completion arrived.
    std::shared_ptr<SimAds::InterstitialAd> LoadInterstitial() {
        std::shared_ptr<SimAds::InterstitialAd> loaded;
        SimAds::InterstitialAd::Load(
            "sim/test/interstitial", {},
            [&](std::shared_ptr<SimAds::InterstitialAd> ad, std::optional<SimAds::AdError>) { loaded = ad; });
        world.StepSeconds(2.1f);
        return loaded;
    }

    TestWorld world;
    SimAds::NetworkService* service_ = nullptr;
};

}  // namespace simads_test
