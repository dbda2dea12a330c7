// The simulated ad network's call-back queue (1,000 loads answered in one pump) and one frame
// of the started ad layer while nothing happens (dispatcher, timed loaders, request time-outs).
#include <benchmark/benchmark.h>

#include <memory>

#include "ads/ad_mgr.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preferences.h"
#include "platform/services/ads/simulated/network_service.h"
#include "platform/services/ads/interstitial_ad.h"
#include "sdk/analytics/fire_base_mgr.h"
#include "sdk/config/sdk_config.h"
#include "sdk/sdk_process_state.h"
#include "sdk/tools/main_thread_dispatcher.h"

namespace {

// Both benchmarks build a world, make it current and give it a simulated network whose answers
// wait to be pumped. One floods the network with loads and drains them in a single pump; the other
// starts the ad layer, lets it settle and then times bare world steps. These shared settings fix
// the seed, so that runs repeat, and set a short start delay.
SimAds::NetworkSettings Settings() {
    SimAds::NetworkSettings s = SimAds::NetworkSettings::Defaults();
    s.seed = 5;
    s.startDelaySeconds = 0.1f;
    return s;
}

void BM_NetworkThousandLoads(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    World::SetCurrent(&world);
    auto* service = static_cast<SimAds::NetworkService*>(world.AddService(
        std::make_unique<SimAds::NetworkService>(SimAds::Network::Create(Settings(), SimAds::DeliveryMode::Pumped))));
    SimAds::Network& network = service->GetNetwork();
    int answered = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            SimAds::InterstitialAd::Load("sim/bench", {}, [&answered](auto ad, auto) {
                ++answered;
                // A null ad still counts as answered; a loaded one is destroyed at once, so ads do
                // not pile up over the iterations.
                if (ad) ad->Destroy();
            });
        network.PumpAll();
        network.ClearRequests();
    }
    benchmark::DoNotOptimize(answered);
    state.SetItemsProcessed(state.iterations() * 1000);
    World::SetCurrent(nullptr);
}
BENCHMARK(BM_NetworkThousandLoads)->Unit(benchmark::kMicrosecond);

void BM_AdLayerIdleFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    // This state lives outside the world, so it is reset before and after to keep other benchmarks
    // in the process from affecting this one or being affected.
    ResetSdkProcessState();
    World world;
    World::SetCurrent(&world);
    world.AddService(
        std::make_unique<SimAds::NetworkService>(SimAds::Network::Create(Settings(), SimAds::DeliveryMode::Pumped)));
    Prefs::SetInt(VkSDK::Ad::AdMgr::SureEU, 1);
    VkSDK::FireBaseMgr::Instance()->FirebaseInitialized = true;
    VkSDK::Tools::MainThreadDispatcher::Instance();
    auto config = VkSDK::Config::SDKConfig::Instance();
    config->IsTest = true;
    VkSDK::Ad::AdMgr::Instance()->Init(config);
    // 600 steps of 1/60 s are 10 s of game time, far beyond the 0.1 s start delay.
    for (int i = 0; i < 600; ++i) world.Step(1.0f / 60, 1.0 / 60);  // started, loaded, settled
    for (auto _ : state) world.Step(1.0f / 60, 1.0 / 60);
    Prefs::DeleteKey(VkSDK::Ad::AdMgr::SureEU);
    World::SetCurrent(nullptr);
    ResetSdkProcessState();
}
BENCHMARK(BM_AdLayerIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
