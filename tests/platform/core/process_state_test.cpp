// ProcessState: each reset runs once per Reset, the latest added first, and a TestWorld puts the
// state its tests leave behind (the device, the preferences back end, the resource cache) back.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/application.h"
#include "platform/core/process_state.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/preferences.h"
#include "tests/support/test_world.h"

namespace {

std::string order;
void First() { order += "first;"; }
void Second() { order += "second;"; }

TEST(ProcessStateTest, RunsEachResetOnceTheLatestAddedFirst) {
    ProcessState::AddReset(&First);
    ProcessState::AddReset(&Second);
    ProcessState::AddReset(&First);
    order.clear();
    ProcessState::Reset();
    EXPECT_EQ(order, "second;first;");
}

TEST(ProcessStateTest, TheDeviceAndThePreferencesBackEndGoBackToTheirStart) {
    MemoryPreferences prefs;
    Prefs::SetBackend(&prefs);
    Application::Device().screenWidth = 640;
    Application::Device().identifier = "com.example.left.behind";
    ProcessState::Reset();
    EXPECT_NE(&Prefs::Backend(), &prefs);
    EXPECT_EQ(Application::Device().screenWidth, 1280);
    EXPECT_EQ(Application::Device().identifier, "com.sortie.game");
}

}  // namespace
