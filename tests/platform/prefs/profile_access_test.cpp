// Profiles that are healthy but that this process may not open or write, or that another process
// holds: they stay where they are, whatever can be read is read, and changes refused by a lock
// reach the file once the lock is gone. The permission cases run as a user without rights: as
// "nobody" when the tests run as root (file modes do not bind root), else as the current user.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_preferences.h"
#include "tests/platform/prefs/temp_folder.h"

namespace {
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool AnyMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// The value the file itself holds for `key` (through a separate connection), or "" when none.
std::string StoredText(const fs::path& path, const char* key) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// While alive, the process's effective user is one without rights over other users' files.
class WithoutRights {
public:
    WithoutRights() {
        if (geteuid() != 0) {
            active_ = true;
            return;
        }
        if (setegid(kNobody) == 0 && seteuid(kNobody) == 0) active_ = dropped_ = true;
        else if (getegid() != 0) setegid(0);
    }
    ~WithoutRights() {
        if (!dropped_) return;
        if (seteuid(0) != 0 || setegid(0) != 0) ADD_FAILURE() << "could not take the rights back";
    }
    WithoutRights(const WithoutRights&) = delete;
    WithoutRights& operator=(const WithoutRights&) = delete;

    bool Active() const { return active_; }
    static bool AsNobody() { return geteuid() == 0; }

private:
    bool active_ = false;
    bool dropped_ = false;
};

// A child process that holds a lock on the profile: forked before the test opens the profile,
// so it shares no SQLite state; it takes the lock when told and holds it for `holdMs`, or, when
// `holdMs` is negative, until it is told to let go.
class LockHolder {
public:
    LockHolder(const fs::path& path, const char* sql, int holdMs) {
        if (pipe(go_) != 0 || pipe(ack_) != 0) return;
        pid_ = fork();
        if (pid_ != 0) {
            close(go_[0]);
            close(ack_[1]);
            return;
        }
        close(go_[1]);
        close(ack_[0]);
        char c = 0;
        if (read(go_[0], &c, 1) != 1) _exit(1);
        sqlite3* db = nullptr;
        const bool locked = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                            sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        c = locked ? '1' : '0';
        if (write(ack_[1], &c, 1) != 1) _exit(1);
        if (holdMs >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        } else {
            while (read(go_[0], &c, 1) > 0) {}
        }
        sqlite3_close(db);
        _exit(0);
    }
    ~LockHolder() { Release(); }

    // Tells the child to take the lock; true once it holds it.
    bool Take() {
        char c = 'g', ack = 0;
        return pid_ > 0 && write(go_[1], &c, 1) == 1 && read(ack_[0], &ack, 1) == 1 && ack == '1';
    }
    // Tells the child to let go (when it holds the lock until told) and waits for it to end.
    void Release() {
        if (pid_ <= 0) return;
        close(go_[1]);
        close(ack_[0]);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    int go_[2] = {-1, -1};
    int ack_[2] = {-1, -1};
    pid_t pid_ = -1;
};

void MakeProfile(const fs::path& path) {
    auto prefs = SqlitePreferences::Open(path);
    prefs->SetInt("level", 7);
    prefs->SetString("consent", "yes");
}

struct Access {
    const char* name;
    mode_t fileMode;    // as the user without rights sees it
    mode_t folderMode;  // likewise; writable where a move-aside would succeed
    bool lockedByAnotherProcess;
    bool readable;
};

class ProfileWithoutAccess : public ::testing::TestWithParam<Access> {};

TEST_P(ProfileWithoutAccess, StaysInPlaceIsReadWhereItCanBeAndRunsInMemory) {
    const Access& c = GetParam();
    TempFolder temp;
    const fs::path folder = temp.Path() / "data";
    const fs::path path = folder / "profile.db";
    MakeProfile(path);
    const std::string before = ReadFile(path);
    // Another user's file: as nobody a mode of 600 shuts it out; the owner needs 000.
    const mode_t fileMode = c.fileMode == 0600 && !WithoutRights::AsNobody() ? 0 : c.fileMode;
    ASSERT_EQ(chmod(path.c_str(), fileMode), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    ASSERT_EQ(chmod(temp.Path().c_str(), 0755), 0);
    LockHolder holder(path, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs WHERE 0 = 1;", -1);
    if (c.lockedByAnotherProcess) {
        ASSERT_TRUE(holder.Take());
    }

    LogCapture log;
    {
        WithoutRights rights;
        if (!rights.Active()) GTEST_SKIP() << "cannot drop to a user without rights here";
        auto prefs = SqlitePreferences::Open(path);
        EXPECT_FALSE(prefs->IsPersistent());
        if (c.readable) {
            EXPECT_EQ(prefs->GetInt("level"), 7);
            EXPECT_EQ(prefs->GetString("consent"), "yes");
        } else {
            EXPECT_TRUE(prefs->Keys().empty());
        }
        prefs->SetInt("level", 8);
        EXPECT_EQ(prefs->GetInt("level"), 8);
    }
    holder.Release();
    ASSERT_EQ(log.Lines().size(), 1u) << log.Texts()[0];
    EXPECT_TRUE(log.Contains("kept in memory only this session"));
    EXPECT_FALSE(log.Contains("moved"));

    chmod(folder.c_str(), 0755);
    chmod(path.c_str(), 0644);
    EXPECT_FALSE(AnyMovedAside(folder));
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(SqlitePreferences::Open(path)->GetInt("level"), 7);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProfileWithoutAccess,
                         ::testing::Values(Access{"FileOfAnotherUser", 0600, 0777, false, false},
                                           Access{"ReadOnlyFile", 0444, 0777, false, true},
                                           Access{"ReadOnlyFolder", 0666, 0555, false, true},
                                           Access{"ExclusivelyLocked", 0666, 0777, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LockedWrite {
    const char* name;
    bool closeWhileLocked;  // the game quits before the other process lets go
};

class WriteRefusedByALock : public ::testing::TestWithParam<LockedWrite> {};

TEST_P(WriteRefusedByALock, ReachesTheFileOnceTheLockIsGone) {
    TempFolder temp;
    const fs::path path = temp.Path() / "profile.db";
    MakeProfile(path);
    // Another process holds the write lock for 0.6 s.
    LockHolder holder(path, "BEGIN IMMEDIATE", 600);
    auto prefs = SqlitePreferences::Open(path);
    ASSERT_TRUE(prefs->IsPersistent());
    ASSERT_TRUE(holder.Take());

    LogCapture log;
    prefs->SetString("consent", "no");
    prefs->SetString("firstLaunchDone", "1");
    EXPECT_EQ(log.Count("could not"), 1);
    EXPECT_EQ(StoredText(path, "firstLaunchDone"), "");

    if (GetParam().closeWhileLocked) {
        prefs.reset();
        holder.Release();
    } else {
        holder.Release();
        // Nothing touches the preferences any more: the retry alone must write them.
        for (int i = 0; i < 200 && StoredText(path, "firstLaunchDone").empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(StoredText(path, "firstLaunchDone"), "1");
    EXPECT_EQ(StoredText(path, "consent"), "no");
    EXPECT_TRUE(log.Contains("pending changes written"));
    prefs.reset();
    EXPECT_EQ(SqlitePreferences::Open(path)->GetString("firstLaunchDone"), "1");
}

INSTANTIATE_TEST_SUITE_P(Moments, WriteRefusedByALock,
                         ::testing::Values(LockedWrite{"RetriedSoonAfter", false},
                                           LockedWrite{"FlushedWhenTheGameQuits", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
