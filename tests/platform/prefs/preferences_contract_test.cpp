// The preferences contract, run against every back end: the in-memory one and the SQLite one
// (where each check is repeated after closing and reopening the profile).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "tests/platform/prefs/temp_folder.h"

namespace {

// Runs one set of checks on two stores through small adapters that offer the same Get and Reopen.
// A test writes through Prefs and passes its expectations to CheckNowAndAfterReopen, which runs
// them on the live store, reopens it and runs them again on the store then current. Each test
// starts with a new back end of its own, so keys may repeat between tests.
struct MemoryBackend {
    MemoryPreferences prefs;
    IPreferences& Get() { return prefs; }
    void Reopen() {}
};

// The order of the members matters: the folder must exist before the database is opened in it, and
// as members are destroyed in reverse, the database is closed before the folder object goes.
struct SqliteBackend {
    TempFolder folder;
    std::unique_ptr<SqlitePreferences> prefs = SqlitePreferences::Open(folder.Path() / "profile.db");
    IPreferences& Get() { return *prefs; }
    void Reopen() {
        // Closed first, because the assignment alone would open the file a second time while the
        // old connection was still alive.
        prefs.reset();
        prefs = SqlitePreferences::Open(folder.Path() / "profile.db");
        // A failed ASSERT leaves only this function; the checks after the reopen still run.
        ASSERT_TRUE(prefs->IsPersistent());
    }
};

template <class Backend>
class PreferencesContract : public ::testing::Test {
protected:
    IPreferences& Prefs() { return backend_.Get(); }

    // Runs the checks on the live back end, then again after a reopen (a no-op in memory).
    template <class Checks>
    void CheckNowAndAfterReopen(Checks checks) {
        {
            // The inner block ends this label before the next one starts, so a failure names only
            // the pass it belongs to.
            SCOPED_TRACE("before reopen");
            checks(backend_.Get());
        }
        backend_.Reopen();
        SCOPED_TRACE("after reopen");
        // The store is fetched again because reopening SQLite destroys the old object. For the
        // same reason a reference taken from Prefs must not be used after this helper, and the
        // checks get theirs as a parameter.
        checks(backend_.Get());
    }

private:
    Backend backend_;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Every TYPED_TEST below is built and run once for each back end in the list.
TYPED_TEST_SUITE(PreferencesContract, Backends);

// Compares bits because == calls -0.0f and 0.0f equal, which would hide a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TYPED_TEST(PreferencesContract, MissingKeysReadAsTheCallersDefault) {
    IPreferences& prefs = this->Prefs();
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
    EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
    EXPECT_EQ(prefs.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("missing"), "");
    EXPECT_EQ(prefs.GetString("missing", "fallback"), "fallback");
    // Reading with a default must not create the key.
    EXPECT_FALSE(prefs.HasKey("missing"));
}

TYPED_TEST(PreferencesContract, ValuesKeepTheirExactValue) {
    const std::vector<int> ints = {INT_MIN, INT_MAX, -1, 0, 1};
    // These are values that a detour through text or a narrower format could change: a negative
    // zero, infinities and the smallest denormal. 16777217 is 2^24 + 1, which a float cannot hold,
    // so the literal is already rounded to 16777216 before it is stored.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       16777217.0f,
                                       -1e-30f};
    // The length is given because a plain literal would end at the zero byte after 3 characters
    // instead of 10.
    const std::vector<std::string> strings = {"", std::string("nul\0inside", 10), "Привет, 世界 🎯 한국어",
                                              std::string(64 * 1024, 'x'), "line\nbreak\ttab"};
    IPreferences& prefs = this->Prefs();
    for (size_t i = 0; i < ints.size(); ++i) prefs.SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) prefs.SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) prefs.SetString("string" + std::to_string(i), strings[i]);

    this->CheckNowAndAfterReopen([&](IPreferences& p) {
        // The default 42 is not among the stored values, so a missing key cannot pass for a right
        // answer.
        for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(p.GetInt("int" + std::to_string(i), 42), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) {
            const float read = p.GetFloat("float" + std::to_string(i), 42.0f);
            EXPECT_TRUE(SameBits(read, floats[i])) << "float " << i << ": " << read << " vs " << floats[i];
        }
        for (size_t i = 0; i < strings.size(); ++i) {
            EXPECT_EQ(p.GetString("string" + std::to_string(i), "default"), strings[i]) << "string " << i;
        }
    });
}

TYPED_TEST(PreferencesContract, ReadingAnotherTypeGivesTheDefaultAndTheLastSetWins) {
    IPreferences& prefs = this->Prefs();
    prefs.SetInt("int", 5);
    prefs.SetFloat("float", 2.0f);
    prefs.SetString("digits", "12");
    prefs.SetInt("retyped", 3);
    // The second set replaces both value and type, so afterwards the key no longer reads as an
    // integer.
    prefs.SetString("retyped", "now a string");

    this->CheckNowAndAfterReopen([](IPreferences& p) {
        EXPECT_EQ(p.GetFloat("int", 1.5f), 1.5f);
        EXPECT_EQ(p.GetString("int", "d"), "d");
        EXPECT_EQ(p.GetInt("float", 9), 9);
        EXPECT_EQ(p.GetString("float", "d"), "d");
        EXPECT_EQ(p.GetInt("digits", 3), 3);  // never parsed
        EXPECT_EQ(p.GetFloat("digits", 4.0f), 4.0f);
        EXPECT_EQ(p.GetInt("retyped", -1), -1);
        EXPECT_EQ(p.GetString("retyped"), "now a string");
        // Read last, to show that asking for the wrong type left the stored value alone.
        EXPECT_EQ(p.GetInt("int"), 5);
    });
}

// Zero and empty values must be told apart from keys that were never set, so presence cannot be
// worked out from the value.
TYPED_TEST(PreferencesContract, HasKeyHoldsForEveryTypeIncludingAnEmptyString) {
    IPreferences& prefs = this->Prefs();
    prefs.SetInt("i", 0);
    prefs.SetFloat("f", 0.0f);
    prefs.SetString("empty", "");
    this->CheckNowAndAfterReopen([](IPreferences& p) {
        EXPECT_TRUE(p.HasKey("i"));
        EXPECT_TRUE(p.HasKey("f"));
        EXPECT_TRUE(p.HasKey("empty"));
        EXPECT_EQ(p.GetString("empty", "default"), "");
        EXPECT_FALSE(p.HasKey("absent"));
    });
}

TYPED_TEST(PreferencesContract, DeleteKeyRemovesOnlyThatKey) {
    IPreferences& prefs = this->Prefs();
    prefs.SetInt("keep", 1);
    prefs.SetString("drop", "x");
    prefs.DeleteKey("drop");
    // Deleting a key that does not exist is allowed and changes nothing.
    prefs.DeleteKey("never-set");
    this->CheckNowAndAfterReopen([](IPreferences& p) {
        EXPECT_FALSE(p.HasKey("drop"));
        EXPECT_EQ(p.GetString("drop", "gone"), "gone");
        EXPECT_EQ(p.GetInt("keep"), 1);
    });
}

TYPED_TEST(PreferencesContract, DeleteAllEmptiesTheProfileWhichStaysUsable) {
    IPreferences& prefs = this->Prefs();
    prefs.SetInt("a", 1);
    prefs.SetFloat("b", 2.0f);
    prefs.SetString("c", "3");
    prefs.DeleteAll();
    // Written after the wipe and expected to survive it, so the deletion must not be applied late
    // over newer values.
    prefs.SetInt("after", 4);
    // The other tests reopen without calling Save, so closing a profile has to keep its writes as
    // well.
    prefs.Save();
    this->CheckNowAndAfterReopen([](IPreferences& p) {
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_FALSE(p.HasKey("b"));
        EXPECT_FALSE(p.HasKey("c"));
        EXPECT_EQ(p.GetInt("after"), 4);
    });
}

TYPED_TEST(PreferencesContract, KeysAreStoredVerbatimWhateverCharactersTheyHold) {
    const std::vector<std::string> keys = {
        "'",
        "\"",
        "''",
        "'; DROP TABLE prefs; --",
        "key' OR '1'='1",
        "%",
        "_",
        "a%",
        "\\",
        "?1",
        ":name",
        "@x",
        "Key",
        "key",
        "key ",
        " key",
        "ключ",
        "钥匙",
        "🔑",
        "",
        std::string("a\0b", 3),
        "a",
    };
    IPreferences& prefs = this->Prefs();
    // Each key gets its own number, so two keys treated as one would show: if case were ignored,
    // "Key" (112) would read back as the 113 written for "key". Likewise "a" and the key with a
    // zero byte after the a must stay apart.
    for (size_t i = 0; i < keys.size(); ++i) prefs.SetInt(keys[i], static_cast<int>(i) + 100);
    prefs.DeleteKey("%");  // must not act as a pattern

    this->CheckNowAndAfterReopen([&](IPreferences& p) {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == "%") {
                EXPECT_FALSE(p.HasKey(keys[i]));
                continue;
            }
            // Stored values start at 100, so the default -1 can only mean a missing key.
            EXPECT_EQ(p.GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i << " [" << keys[i] << "]";
        }
    });
}

TYPED_TEST(PreferencesContract, NanIsRefusedWithOneLogLineAndTheOldValueKept) {
    IPreferences& prefs = this->Prefs();
    prefs.SetFloat("speed", 1.5f);
    // Capturing starts after the valid write, and the two refused ones must log one line each.
    LogCapture log;
    prefs.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    // Refusing a value for a new key must not leave an entry behind, whereas the existing key
    // above keeps 1.5.
    prefs.SetFloat("fresh", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count("NaN"), 2);
    this->CheckNowAndAfterReopen([](IPreferences& p) {
        EXPECT_EQ(p.GetFloat("speed"), 1.5f);
        EXPECT_FALSE(p.HasKey("fresh"));
    });
}

}  // namespace
