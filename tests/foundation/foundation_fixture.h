// FoundationTest: a TestWorld with the foundation's, the SDK's and the UI's components
// registered, so that their process-wide state (profile tables, the selection, resource caches,
// the event bus, the sound switch lists, the SDK's singletons) is reset with the world's before
// and after each test (ProcessState); no ad layer.
#pragma once

#include <gtest/gtest.h>

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/res_manager.h"
#include "foundation/register_foundation.h"
#include "platform/audio/register_audio.h"
#include "platform/ui/register_ui.h"
#include "sdk/core/ad_layer.h"
#include "sdk/register_sdk.h"
#include "sdk/sdk_process_state.h"
#include "platform/content/resources.h"
#include "tests/support/test_world.h"

class FoundationTest : public ::testing::Test {
protected:
    FoundationTest() {
        RegisterAudioComponents();
        RegisterUiComponents();
        RegisterSdkComponents();
        RegisterFoundationComponents();
    }

    // The stored integer under `key`, or nullopt when the key is missing or holds another type.
    std::optional<int> StoredInt(const std::string& key) {
        auto v = world.Preferences().Peek(key);
        if (!v || !std::holds_alternative<int>(*v)) return std::nullopt;
        return std::get<int>(*v);
    }

    TestWorld world;
};
