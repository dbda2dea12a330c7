// The real preferences back end: one SQLite file (the player's profile) in WAL mode. Every
// set writes through before it returns, so a crash or kill of the process right after a set
// loses nothing; reads come from the in-memory copy loaded at open. Only a file that is not a
// database, fails its integrity check or holds a prefs table that cannot keep our values is
// damaged: it is moved aside as "<name>.corrupt-<timestamp>" and a fresh profile is started. A
// profile this process may not open or write (permissions, a read-only folder, another process's
// exclusive lock, a full disk) stays where it is: whatever of it can be read is read, and the
// preferences work in memory only for the rest of the session. A write refused while the profile
// is open (another process holding the lock) stays in memory and is retried on a background
// thread with a short back-off, and once more, waiting longer, when the object is destroyed.
// Safe to call from any thread.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/prefs/table_preferences.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePreferences : public TablePreferences {
public:
    // Opens or creates the profile at `path`, creating its folder. Never returns null: problems
    // are logged and handled as described above.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& path);
    ~SqlitePreferences() override;

    const std::filesystem::path& Path() const { return path_; }
    // False when the profile could not be opened and changes stay in memory only.
    bool IsPersistent() const { return db_ != nullptr; }

protected:
    void Stored(std::string_view key, const PrefValue& value) override;
    void Erased(std::string_view key) override;
    void ErasedAll() override;
    void Saved() override;

private:
    enum class OpenStatus { Ok, Damaged, Unavailable };

    explicit SqlitePreferences(std::filesystem::path path) : path_(std::move(path)) {}
    OpenStatus Connect(std::string& reason);
    OpenStatus ConnectFailed(int code, std::string& reason);
    // Loads what can be read from a profile that cannot be opened for writing; the connection is
    // closed again. False when nothing could be read.
    bool ReadWithoutWriting(std::string& reason);
    // Reads every row of the prefs table on db_ into memory; an SQLite result code.
    int LoadRows();
    void Disconnect();
    bool MoveAside(std::filesystem::path& movedTo, std::string& reason) const;

    // Runs a prepared write whose parameters were bound with `bindResult`, and resets it; false
    // on failure, with the reason in lastError_.
    bool Run(sqlite3_stmt* statement, int bindResult = 0 /* SQLITE_OK */);
    bool Exec(const char* sql);
    // Rewrites the whole table from memory in one transaction.
    bool Resync();
    // Logs the first failure of a run of failures and the recovery after it; a failure wakes
    // the retry thread (starting it the first time).
    void WriteDone(bool ok, std::string_view action, std::optional<std::string_view> key = std::nullopt);
    // The retry thread: rewrites the file from memory after a failed write, waiting a little
    // longer after each failure, until a rewrite succeeds or the object goes away.
    void RetryPending();
    // At destruction: a last rewrite of pending changes, waiting longer for a lock.
    void FlushPending();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    // Set after a failed write: the file is behind memory until a resync succeeds.
    bool resyncNeeded_ = false;
    std::string lastError_;
    std::thread retrier_;
    std::condition_variable retryWake_;
    bool stopping_ = false;
};
