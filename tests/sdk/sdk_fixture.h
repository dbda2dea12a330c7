// SdkTest: a TestWorld with the SDK's components registered, so that all process-wide SDK state
// is reset with the world's before and after each test (ProcessState); no ad layer, and the
// console log switched back on.
// Helpers add the simulated services a test needs and read back the " Event: " lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/resources.h"
#include "platform/core/log.h"
#include "platform/services/simulated_analytics_service.h"
#include "sdk/core/ad_layer.h"
#include "sdk/register_sdk.h"
#include "sdk/sdk_process_state.h"
#include "tests/support/test_world.h"

class SdkTest : public ::testing::Test {
protected:
    SdkTest() {
        RegisterSdkComponents();
        Log::SetConsoleEnabled(true);
    }

    SimulatedAnalyticsService& AddAnalytics(double checkDelaySeconds = 0.5,
                                            DependencyStatus status = DependencyStatus::Available) {
        SimulatedAnalyticsSettings settings;
        settings.checkDelaySeconds = checkDelaySeconds;
        settings.checkStatus = status;
        return *static_cast<SimulatedAnalyticsService*>(
            world.GetWorld().AddService(std::make_unique<SimulatedAnalyticsService>(world.GetWorld(), settings)));
    }

    template <class T, class... Args>
    T& Add(Args&&... args) {
        return *static_cast<T*>(world.GetWorld().AddService(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    // The names written as " Event: " lines so far, in order.
    std::vector<std::string> EventLines() const {
        std::vector<std::string> out;
        for (const auto& text : const_cast<TestWorld&>(world).Logs().Texts())
            if (text.rfind(" Event: ", 0) == 0) out.push_back(text.substr(8));
        return out;
    }

    // Every captured line, in order.
    std::vector<std::string> LogLines() { return world.Logs().Texts(); }

    TestWorld world;
};
