// What the SQLite back end does with profiles it cannot use as they are: damaged files, paths
// it cannot open, writes that fail, and rows it did not write.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_preferences.h"
#include "tests/platform/prefs/temp_folder.h"

namespace {
namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL on the file through a separate connection, as another process would.
void RunSql(const fs::path& path, const char* sql) {
    // sqlite3_open creates a missing file, which lets ForeignTableLayout build its profile from
    // nothing.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // EXPECT rather than ASSERT, so a failed statement still reaches the close below.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Files in the folder whose names start with the profile's moved-aside prefix.
std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The -wal and -shm companions are left out, so one damaged profile counts once however
        // many files moved with it.
        if (name.starts_with("profile.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            out.push_back(entry.path());
        }
    }
    return out;
}

// A profile with enough rows to fill several pages, then bytes in the middle overwritten.
void MakeDamagedPages(const fs::path& path) {
    {
        // The inner scope closes the profile before its bytes are read. SQLite normally folds the
        // WAL into the main file when the last connection closes, so the rows are then in the file
        // that gets damaged.
        auto prefs = SqlitePreferences::Open(path);
        for (int i = 0; i < 300; ++i) prefs->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 6u * 4096u);
    // Overwrites bytes 8192 to 20479 and leaves the first 8192 alone, so the SQLite header stays
    // valid and the damage shows only further in. The 300 values of 200 bytes make 60000 bytes,
    // well over the 24576 asserted above.
    for (size_t i = 2 * 4096; i < 5 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    WriteFile(path, bytes);
}

struct Damage {
    const char* name;
    // A plain function pointer: the lambdas in the table convert to it because they capture
    // nothing.
    void (*make)(const fs::path& path);
    bool keepsBytes;  // the moved-aside file is byte for byte the original
};

class DamagedProfile : public ::testing::TestWithParam<Damage> {};

// Each case damages the path, opens it, and checks the log, the moved file and the fresh profile
// in turn. A final reopen shows that the replacement really stores values.
TEST_P(DamagedProfile, IsMovedAsideWithOneLogLineAndAFreshProfileStarts) {
    TempFolder folder;
    const fs::path path = folder.Path() / "profile.db";
    GetParam().make(path);
    // A directory has no bytes to compare, so DirectoryInItsPlace leaves this empty and sets
    // keepsBytes to false.
    const std::string original = fs::is_regular_file(path) ? ReadFile(path) : "";

    // Capture starts after the damage is made, since some makers open a profile themselves and
    // only the open under test should be counted.
    LogCapture log;
    auto prefs = SqlitePreferences::Open(path);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Texts()[0].find('\n'), std::string::npos);
    EXPECT_EQ(log.Count("moved it aside"), 1);
    EXPECT_TRUE(log.Contains("started a fresh profile"));

    const std::vector<fs::path> moved = MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 1u);
    if (GetParam().keepsBytes) {
        EXPECT_EQ(ReadFile(moved[0]), original);
    }

    ASSERT_TRUE(prefs->IsPersistent());
    EXPECT_TRUE(prefs->Keys().empty());
    prefs->SetInt("level", 3);
    // Closed before reopening, so the value read next comes from the file and not from this
    // object's memory.
    prefs.reset();
    prefs = SqlitePreferences::Open(path);
    EXPECT_EQ(prefs->GetInt("level"), 3);
    // Still the single line from the first open: the fresh profile reopens without another report.
    EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedProfile,
    ::testing::Values(
        Damage{"GarbageBytes", [](const fs::path& p) { WriteFile(p, std::string(8192, '\x5a') + "not a database"); },
               true},
        Damage{"DamagedPages", MakeDamagedPages, true},
        Damage{"ForeignTableLayout", [](const fs::path& p) { RunSql(p, "CREATE TABLE prefs(a, b);"); }, false},
        // Reads, but every number set would come back as text and be dropped at the next launch.
        Damage{"StrictTableWithTextValues",
               [](const fs::path& p) {
                   // SQLite accepts this table and its column names are usable, so only the
                   // declared type of the value column gives it away. A STRICT TEXT column would
                   // store the integer 5 as '5'.
                   RunSql(p,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT) "
                          "STRICT; INSERT INTO prefs VALUES('name', 2, 'pilot');");
               },
               false},
        Damage{"DirectoryInItsPlace", [](const fs::path& p) { fs::create_directories(p / "inner"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both opens normally fall within the same second, so a moved-aside name built from the time alone
// would collide and one file would replace the other.
TEST(SqlitePreferences, DamageTwiceInOneSecondKeepsBothDamagedFiles) {
    TempFolder folder;
    const fs::path path = folder.Path() / "profile.db";
    LogCapture log;
    WriteFile(path, "first garbage, long enough to be read as a header......................................");
    SqlitePreferences::Open(path).reset();
    fs::remove(path);
    // The fresh profile's companions go too, so that no WAL from it sits beside the second garbage
    // file. += appends to the file name, where / would add a path component; removing a file that
    // does not exist is not an error.
    fs::remove(fs::path(path) += "-wal");
    fs::remove(fs::path(path) += "-shm");
    WriteFile(path, "second garbage, long enough to be read as a header.....................................");
    SqlitePreferences::Open(path).reset();

    std::vector<std::string> contents;
    // Six characters tell the files apart: "first " with its space, and "second". Sorting is
    // needed because directory iteration has no fixed order.
    for (const fs::path& p : MovedAside(folder.Path())) contents.push_back(ReadFile(p).substr(0, 6));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first ", "second"}));
}

TEST(SqlitePreferences, UnopenablePathIsLoggedAndPreferencesWorkInMemory) {
    TempFolder folder;
    WriteFile(folder.Path() / "a-file", "x");
    LogCapture log;
    // A regular file stands where a folder is needed, so the open fails whatever rights the user
    // has, root included.
    auto prefs = SqlitePreferences::Open(folder.Path() / "a-file" / "profile.db");
    EXPECT_EQ(log.Count("memory only"), 1);
    EXPECT_FALSE(prefs->IsPersistent());

    prefs->SetInt("coins", 10);
    prefs->SetString("name", "pilot");
    prefs->DeleteKey("name");
    prefs->Save();
    EXPECT_EQ(prefs->GetInt("coins"), 10);
    EXPECT_FALSE(prefs->HasKey("name"));
    // The changes and the Save above add nothing to the one line logged at open.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(SqlitePreferences, FailedWritesStayInMemoryAndReachTheFileOnceItIsFree) {
    TempFolder folder;
    const fs::path path = folder.Path() / "profile.db";
    auto prefs = SqlitePreferences::Open(path);
    prefs->SetInt("kept", 1);
    prefs->SetInt("dropped", 2);

    // Another connection holds the write lock, as a second copy of the game might.
    sqlite3* other = nullptr;
    // SQLite locks work between connections, so a second one in this process blocks writes as
    // another process would. BEGIN IMMEDIATE takes the write lock at once instead of at the first
    // write.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    // A set and a delete are both refused by the file, yet the reads below must already show them.
    // The delete matters most: if it were lost, "dropped" would return at the next open.
    prefs->SetInt("added", 3);
    prefs->DeleteKey("dropped");
    EXPECT_EQ(log.Count("could not"), 1) << "one line for the run of failures";
    EXPECT_EQ(prefs->GetInt("added"), 3);
    EXPECT_FALSE(prefs->HasKey("dropped"));

    // The lock has to go before Save, which could not write the pending changes while it was held.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    prefs->Save();
    EXPECT_TRUE(log.Contains("writable again"));
    prefs.reset();

    prefs = SqlitePreferences::Open(path);
    EXPECT_EQ(prefs->GetInt("kept"), 1);
    EXPECT_EQ(prefs->GetInt("added"), 3);
    EXPECT_FALSE(prefs->HasKey("dropped"));
}

TEST(SqlitePreferences, RowsItCannotReadAreSkippedWithOneLogLine) {
    TempFolder folder;
    const fs::path path = folder.Path() / "profile.db";
    // Opening once creates the table, so the rows below go into a layout the back end accepts and
    // only their contents are at fault.
    SqlitePreferences::Open(path).reset();
    RunSql(path,
           "INSERT INTO prefs VALUES('unknown type', 9, 1);"
           "INSERT INTO prefs VALUES('too big', 0, 1099511627776);"
           "INSERT INTO prefs VALUES('int as text', 0, '12');"
           "INSERT INTO prefs VALUES('null float', 1, NULL);"
           "INSERT INTO prefs VALUES('good', 0, 5);");
    // Four of the five rows are unusable: 1099511627776 is 2^40, too big for a 32-bit int, and
    // '12' is text under the same type number that "good" uses for an integer. One bad row must
    // not cost the others.
    LogCapture log;
    auto prefs = SqlitePreferences::Open(path);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("skipped 4"));
    EXPECT_EQ(prefs->Keys(), std::vector<std::string>{"good"});
    EXPECT_EQ(prefs->GetInt("good"), 5);
}

TEST(SqlitePreferences, OpenCreatesMissingFoldersAndUsesWal) {
    TempFolder folder;
    const fs::path path = folder.Path() / "deep" / "er" / "profile.db";
    auto prefs = SqlitePreferences::Open(path);
    ASSERT_TRUE(prefs->IsPersistent());
    prefs->SetInt("x", 1);
    // Checked while prefs is still open, because SQLite normally deletes the -wal file when the
    // last connection closes.
    EXPECT_TRUE(fs::exists(fs::path(path) += "-wal"));
}

}  // namespace
