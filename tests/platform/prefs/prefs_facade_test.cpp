// The static facade, the in-memory back end's inspection helpers, and the data folder rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/prefs/data_folder.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/preferences.h"

namespace {

// Clearing the back end first makes the result independent of tests that ran earlier in the same
// process. The cast then shows that the object answering the calls is a MemoryPreferences.
TEST(Prefs, WorksWithoutABackendThroughTheProcessWideMemoryOne) {
    Prefs::SetBackend(nullptr);
    Prefs::SetInt("facade/score", 12);
    EXPECT_EQ(Prefs::GetInt("facade/score"), 12);
    EXPECT_NE(dynamic_cast<MemoryPreferences*>(&Prefs::Backend()), nullptr);
    // The fallback store outlives this test, so a key left behind would be visible to later tests
    // in the process.
    Prefs::DeleteKey("facade/score");
}

TEST(Prefs, RoutesToTheBackendSetAndForgetsItWhenItIsDestroyed) {
    Prefs::SetBackend(nullptr);
    // With no back end set, this is the fallback's address, kept to compare with once the scope
    // below has ended.
    IPreferences* fallback = &Prefs::Backend();
    {
        // Destroyed at the closing brace while still set as the back end. No SetBackend(nullptr)
        // follows, so the checks after the scope pass only if destruction itself makes the facade
        // let go.
        MemoryPreferences mine;
        Prefs::SetBackend(&mine);
        Prefs::SetString("pilot", "ace");
        Prefs::SetFloat("volume", 0.5f);
        Prefs::Save();
        EXPECT_EQ(mine.Peek("pilot"), std::optional<PrefValue>(std::string("ace")));
        EXPECT_EQ(mine.SaveCount(), 1);
        EXPECT_FALSE(fallback->HasKey("pilot"));
    }
    EXPECT_EQ(&Prefs::Backend(), fallback);
    EXPECT_FALSE(Prefs::HasKey("pilot"));
}

TEST(MemoryPreferences, InspectionShowsSortedKeysTypedValuesAndResets) {
    MemoryPreferences prefs;
    prefs.SetString("b", "x");
    prefs.SetInt("a", 1);
    prefs.SetFloat("c", 1.0f);
    prefs.Save();
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(prefs.Peek("a"), std::optional<PrefValue>(1));
    EXPECT_EQ(prefs.Peek("c"), std::optional<PrefValue>(1.0f));  // a float, not an int
    EXPECT_EQ(prefs.Peek("missing"), std::nullopt);
    prefs.Reset();
    EXPECT_TRUE(prefs.Keys().empty());
    EXPECT_EQ(prefs.SaveCount(), 0);
}

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the name pointer without copying it, so the name must outlive the object; the string
    // literals used here do. The old value is copied before the change, because setenv and
    // unsetenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Empty when the variable was unset, which the destructor restores differently from a variable
    // set to "".
    std::optional<std::string> old_;
};

// A null xdg or home means unset, while "" means set but empty.
struct FolderCase {
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(DataFolder, FollowsXdgDataHomeThenHome) {
    const FolderCase cases[] = {
        {"/x/data", "/home/u", "/x/data/sortie"},
        {nullptr, "/home/u", "/home/u/.local/share/sortie"},
        {"", "/home/u", "/home/u/.local/share/sortie"},
        {"relative/data", "/home/u", "/home/u/.local/share/sortie"},
        {nullptr, nullptr, "sortie-data"},
    };
    for (const FolderCase& c : cases) {
        // Both guards end with each iteration, so every case starts from the original environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataFolder(), std::filesystem::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
    EXPECT_EQ(ProfilePath("/d"), std::filesystem::path("/d/profile.db"));
}

}  // namespace
