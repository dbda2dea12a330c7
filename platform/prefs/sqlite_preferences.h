// The real preferences back end: one SQLite file (the player's profile) in WAL mode. Every
// set writes through before it returns, so a crash or kill of the process right after a set
// loses nothing; reads come from the in-memory copy loaded at open. A file that cannot be
// opened or fails its integrity check is moved aside as "<name>.corrupt-<timestamp>" and a
// fresh profile is started; when no file can be used at all the preferences still work, in
// memory only, for the rest of the session. Safe to call from any thread.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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
    void Disconnect();
    bool MoveAside(std::filesystem::path& movedTo, std::string& reason) const;

    // Runs a prepared write whose parameters were bound with `bindResult`, and resets it; false
    // on failure, with the reason in lastError_.
    bool Run(sqlite3_stmt* statement, int bindResult = 0 /* SQLITE_OK */);
    bool Exec(const char* sql);
    // Rewrites the whole table from memory in one transaction.
    bool Resync();
    // Logs the first failure of a run of failures and the recovery after it.
    void WriteDone(bool ok, std::string_view action, std::optional<std::string_view> key = std::nullopt);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    // Set after a failed write: the file is behind memory until a resync succeeds.
    bool resyncNeeded_ = false;
    std::string lastError_;
};
