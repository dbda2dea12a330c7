// Reliability: a child process sets keys in a loop and reports each set once it has returned;
// the parent kills it with SIGKILL at a random moment and checks that the profile is intact and
// holds every acknowledged value. Rounds share one file, so each also recovers the last one's WAL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_preferences.h"
#include "tests/platform/prefs/temp_folder.h"

namespace {
namespace fs = std::filesystem;

std::string Key(int round, int i) { return "r" + std::to_string(round) + "/k" + std::to_string(i); }
int Value(int round, int i) { return round * 1000000 + i; }

// Never returns: the parent kills it.
[[noreturn]] void SetKeysForever(const fs::path& path, int round, int ackFd) {
    Log::SetConsoleEnabled(false);
    auto prefs = SqlitePreferences::Open(path);
    for (int i = 0;; ++i) {
        prefs->SetInt(Key(round, i), Value(round, i));
        prefs->SetInt("last", Value(round, i));
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
    }
}

// Kills and reaps the child however the test leaves its scope.
struct Child {
    pid_t pid = -1;
    ~Child() { Kill(); }
    void Kill() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }
};

// Reads acknowledgements until the pipe closes; returns the last one, or -1 if none came.
int ReadAcks(int fd, bool untilClosed) {
    int last = -1, ack = 0;
    while (read(fd, &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) {
        last = ack;
        if (!untilClosed) break;
    }
    return last;
}

std::string QuickCheck(const fs::path& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

TEST(PrefsCrash, EveryAcknowledgedSetSurvivesSigkill) {
    TempFolder folder;
    const fs::path path = folder.Path() / "profile.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> killAfterUs(0, 20000);

    std::vector<int> lastAck;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        Child child;
        child.pid = fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            close(fds[0]);
            SetKeysForever(path, round, fds[1]);
        }
        close(fds[1]);
        const int first = ReadAcks(fds[0], false);
        ASSERT_GE(first, 0) << "the child never acknowledged a set";
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(rng)));
        child.Kill();
        lastAck.push_back(std::max(first, ReadAcks(fds[0], true)));
        close(fds[0]);

        ASSERT_EQ(QuickCheck(path), "ok");
        LogCapture log;
        auto prefs = SqlitePreferences::Open(path);
        ASSERT_TRUE(prefs->IsPersistent());
        EXPECT_TRUE(log.Lines().empty()) << log.Texts()[0];
        for (int r = 0; r <= round; ++r) {
            for (int i = 0; i <= lastAck[r]; ++i) {
                ASSERT_EQ(prefs->GetInt(Key(r, i), -1), Value(r, i)) << Key(r, i) << " of " << lastAck[r];
            }
        }
        const int last = prefs->GetInt("last", -1);
        EXPECT_TRUE(last == Value(round, lastAck[round]) || last == Value(round, lastAck[round] + 1)) << last;
    }
}

}  // namespace
