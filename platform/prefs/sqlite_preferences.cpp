// SQLite back end. Durability choice: WAL with synchronous=NORMAL. A commit has reached the
// operating system (the WAL file) when the statement returns, which survives the process
// being killed at any moment; it is not fsynced, so only a power cut or kernel crash can undo
// the most recent sets, and even then the file stays consistent. FULL would fsync each set and
// cost milliseconds on phone storage. Save() checkpoints, which fsyncs, for the moments the game
// wants the profile on the disk itself.
#include "platform/prefs/sqlite_preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <climits>
#include <ctime>
#include <system_error>

#include "platform/core/log.h"

namespace {
// Another process (a second copy of the game) holds its locks for microseconds; waiting longer
// than this would stall a frame, so the write is reported as failed and retried later.
constexpr int kBusyTimeoutMs = 100;
// After a refused write the file is rewritten from memory on the retry thread, first after
// kFirstRetry, then waiting twice as long after each failure, up to kLastRetry.
constexpr std::chrono::milliseconds kFirstRetry{50};
constexpr std::chrono::milliseconds kLastRetry{2000};
// The last rewrite, when the object is destroyed (the game quits), may wait this long for a lock.
constexpr int kFinalBusyTimeoutMs = 2000;

// The value column has no declared type, so SQLite stores each value as bound. The type column
// holds the PrefValue alternative: 0 int, 1 float, 2 string.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// Finalizes a statement when it goes out of scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

int ExecSql(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a statement that yields one text cell (a pragma) and returns it in `out`.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
    out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s.stmt, 0)));
    return SQLITE_OK;
}

// Binds text by pointer: it must stay alive until the statement has run. 64-bit lengths, so an
// oversized value is refused (SQLITE_TOOBIG) rather than misread.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(stmt, index, *i);
    if (const float* f = std::get_if<float>(&value)) {
        return sqlite3_bind_double(stmt, index, static_cast<double>(*f));
    }
    return BindText(stmt, index, std::get<std::string>(value));
}

// Binds key, type and value; SQLITE_OK or the first failure.
int BindRow(sqlite3_stmt* stmt, std::string_view key, const PrefValue& value) {
    int rc = BindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    if (rc == SQLITE_OK) rc = BindValue(stmt, 3, value);
    return rc;
}

// Reads one stored row back into its typed value; empty when the row is not one we wrote.
std::optional<PrefValue> ReadValue(sqlite3_stmt* stmt) {
    const int storedType = sqlite3_column_type(stmt, 2);
    switch (sqlite3_column_int(stmt, 1)) {
        case 0: {
            if (storedType != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v < INT_MIN || v > INT_MAX) return std::nullopt;
            return PrefValue(static_cast<int>(v));
        }
        case 1:
            if (storedType != SQLITE_FLOAT && storedType != SQLITE_INTEGER) return std::nullopt;
            return PrefValue(static_cast<float>(sqlite3_column_double(stmt, 2)));
        case 2: {
            if (storedType != SQLITE_TEXT && storedType != SQLITE_BLOB) return std::nullopt;
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
            return PrefValue(std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2))));
        }
        default:
            return std::nullopt;
    }
}

// Failures that say nothing about the file itself: the file may be a healthy profile that this
// process may not open or write, or that another process holds. It is left where it is.
bool SaysNothingAboutTheFile(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_INTERRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

// Empty when the prefs table (or its absence) can hold what we store; otherwise why not. Values
// are stored as bound, so the value column must not convert them: no declared type (or BLOB) in
// an ordinary table, ANY in a STRICT one.
std::string TableShapeProblem(sqlite3* db) {
    std::string strict;
    if (QueryText(db, "SELECT strict FROM pragma_table_list WHERE schema = 'main' AND name = 'prefs'", strict) !=
        SQLITE_OK) {
        return {};  // no such table yet
    }
    std::string declared;
    if (QueryText(db, "SELECT upper(type) FROM pragma_table_info('prefs') WHERE name = 'value'", declared) !=
        SQLITE_OK) {
        return "its prefs table has no value column";
    }
    const bool fits = strict == "1" ? declared == "ANY" : declared.empty() || declared == "BLOB";
    if (fits) return {};
    return "its prefs table cannot hold the values (value column declared '" + declared + "'" +
           (strict == "1" ? " in a STRICT table)" : ")");
}

// The file as a URI for sqlite3_open_v2, so query parameters can be added.
std::string FileUri(const std::filesystem::path& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

// SQLite's integrity report can span lines; the log gets one line of bounded length.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    constexpr size_t kMaxLength = 240;
    if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
    return text;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path out = path;
    out += suffix;
    return out;
}
}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& path) {
    std::unique_ptr<SqlitePreferences> prefs(new SqlitePreferences(path));
    const std::string shown = "prefs: profile '" + path.string() + "'";
    const std::string memoryOnly = "; preferences are kept in memory only this session";

    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error(shown + ": cannot create its folder (" + ec.message() + ")" + memoryOnly);
        return prefs;
    }
    std::string reason;
    OpenStatus status = OpenStatus::Damaged;
    const std::filesystem::file_status found = std::filesystem::status(path, ec);
    if (std::filesystem::exists(found) && !std::filesystem::is_regular_file(found)) reason = "not a file";
    else status = prefs->Connect(reason);
    if (status == OpenStatus::Ok) return prefs;
    if (status == OpenStatus::Unavailable || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        if (prefs->ReadWithoutWriting(reason)) {
            Log::Error(shown + " cannot be written (" + reason + "); read " + std::to_string(prefs->Values().size()) +
                       " keys from it" + memoryOnly);
        } else {
            Log::Error(shown + " cannot be opened (" + reason + "); the file is left as it is" + memoryOnly);
        }
        return prefs;
    }
    std::filesystem::path movedTo;
    std::string moveError;
    if (!prefs->MoveAside(movedTo, moveError)) {
        Log::Error(shown + " is damaged (" + reason + ") and could not be moved aside (" + moveError + ")" +
                   memoryOnly);
        return prefs;
    }
    const std::string movedNote = shown + " is damaged (" + reason + "); moved it aside to '" + movedTo.string() + "'";
    if (prefs->Connect(reason) == OpenStatus::Ok) {
        Log::Error(movedNote + " and started a fresh profile");
    } else {
        Log::Error(movedNote + ", but a fresh profile cannot be opened (" + reason + ")" + memoryOnly);
    }
    return prefs;
}

SqlitePreferences::~SqlitePreferences() {
    {
        std::lock_guard lock(Mutex());
        stopping_ = true;
    }
    retryWake_.notify_all();
    if (retrier_.joinable()) retrier_.join();
    FlushPending();
    Disconnect();
}

SqlitePreferences::OpenStatus SqlitePreferences::Connect(std::string& reason) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return ConnectFailed(rc, reason);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // Left alone: the profile may be fine, only this process may not write it.
        reason = "the file is read-only";
        Disconnect();
        return OpenStatus::Unavailable;
    }
    std::string result;
    if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", result)) != SQLITE_OK) return ConnectFailed(rc, reason);
    if (result != "wal") {
        reason = "journal mode '" + result + "' instead of WAL";
        Disconnect();
        return OpenStatus::Unavailable;
    }
    if ((rc = ExecSql(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return ConnectFailed(rc, reason);
    if ((rc = QueryText(db_, "PRAGMA quick_check", result)) != SQLITE_OK) return ConnectFailed(rc, reason);
    if (result != "ok") {
        reason = "integrity check: " + OneLine(result);
        Disconnect();
        return OpenStatus::Damaged;
    }
    if ((rc = ExecSql(db_, kCreateTable)) != SQLITE_OK) return ConnectFailed(rc, reason);
    if (std::string problem = TableShapeProblem(db_); !problem.empty()) {
        reason = problem;
        Disconnect();
        return OpenStatus::Damaged;
    }
    for (auto [sql, stmt] : {std::pair{kUpsert, &upsert_}, {kErase, &erase_}, {kEraseAll, &eraseAll_}}) {
        if ((rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)) != SQLITE_OK) {
            return ConnectFailed(rc, reason);
        }
    }
    if ((rc = LoadRows()) != SQLITE_DONE) return ConnectFailed(rc, reason);
    return OpenStatus::Ok;
}

int SqlitePreferences::LoadRows() {
    Statement select;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        std::optional<PrefValue> value = ReadValue(select.stmt);
        if (key == nullptr || !value) {
            ++skipped;
            continue;
        }
        Values().insert_or_assign(std::string(key, static_cast<size_t>(sqlite3_column_bytes(select.stmt, 0))),
                                  std::move(*value));
    }
    if (rc == SQLITE_DONE && skipped > 0) {
        Log::Warning("prefs: profile '" + path_.string() + "': skipped " + std::to_string(skipped) +
                     " entries of unknown type or out of range");
    }
    return rc;
}

bool SqlitePreferences::ReadWithoutWriting(std::string& reason) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return false;
    // A read-only connection first; when even that needs what it cannot have (a shared-memory file
    // in a read-only folder, a lock another process holds), the file is read as it stands on disk.
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        const std::string uri = FileUri(path_) + query;
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            const std::string problem = TableShapeProblem(db_);
            if (problem.empty() && LoadRows() == SQLITE_DONE) {
                Disconnect();
                return true;
            }
            if (!problem.empty()) reason += "; " + problem;
        }
        Values().clear();
        Disconnect();
    }
    return false;
}

SqlitePreferences::OpenStatus SqlitePreferences::ConnectFailed(int code, std::string& reason) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    Disconnect();
    Values().clear();
    return SaysNothingAboutTheFile(code) ? OpenStatus::Unavailable : OpenStatus::Damaged;
}

void SqlitePreferences::Disconnect() {
    for (sqlite3_stmt** stmt : {&upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    // Closing the last connection checkpoints the WAL into the main file.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePreferences::MoveAside(std::filesystem::path& movedTo, std::string& reason) const {
    const std::string stamp = ".corrupt-" + Timestamp();
    movedTo = WithSuffix(path_, stamp);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(movedTo, ec)); ++n) {
        movedTo = WithSuffix(path_, stamp + "-" + std::to_string(n));
    }
    // The WAL and shared-memory files go with it when closing left them behind: a fresh
    // database must never replay another file's WAL.
    for (const char* sidecar : {"", "-wal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(path_, sidecar);
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::rename(from, WithSuffix(movedTo, sidecar), ec);
        if (ec) {
            reason = from.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

bool SqlitePreferences::Run(sqlite3_stmt* statement, int bindResult) {
    if (bindResult != SQLITE_OK) {
        lastError_ = sqlite3_errstr(bindResult);
        return false;
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE) return true;
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

bool SqlitePreferences::Exec(const char* sql) {
    if (ExecSql(db_, sql) == SQLITE_OK) return true;
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

bool SqlitePreferences::Resync() {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool ok = Run(eraseAll_);
    for (auto it = Values().begin(); ok && it != Values().end(); ++it) {
        ok = Run(upsert_, BindRow(upsert_, it->first, it->second));
    }
    if (ok && Exec("COMMIT")) return true;
    ExecSql(db_, "ROLLBACK");
    return false;
}

void SqlitePreferences::WriteDone(bool ok, std::string_view action, std::optional<std::string_view> key) {
    if (ok && resyncNeeded_) {
        Log::Info("prefs: profile '" + path_.string() + "' is writable again; pending changes written");
    } else if (!ok && !resyncNeeded_) {
        // Memory keeps the change; the retry thread, every later write and Save rewrite the file
        // until one succeeds.
        Log::Error("prefs: profile '" + path_.string() + "': could not " + std::string(action) +
                   (key ? " \"" + std::string(*key) + "\"" : std::string()) + " (" + lastError_ +
                   "); kept in memory, retried shortly");
    }
    resyncNeeded_ = !ok;
    if (ok || stopping_) return;
    if (!retrier_.joinable()) retrier_ = std::thread([this] { RetryPending(); });
    retryWake_.notify_all();
}

void SqlitePreferences::RetryPending() {
    std::unique_lock lock(Mutex());
    std::chrono::milliseconds delay = kFirstRetry;
    while (!stopping_) {
        if (!resyncNeeded_ || db_ == nullptr) {
            delay = kFirstRetry;
            retryWake_.wait(lock, [this] { return stopping_ || (resyncNeeded_ && db_ != nullptr); });
            continue;
        }
        if (retryWake_.wait_for(lock, delay, [this] { return stopping_ || !resyncNeeded_; })) continue;
        WriteDone(Resync(), "rewrite the profile");
        delay = std::min(delay * 2, kLastRetry);
    }
}

void SqlitePreferences::FlushPending() {
    std::lock_guard lock(Mutex());
    if (db_ == nullptr || !resyncNeeded_) return;
    sqlite3_busy_timeout(db_, kFinalBusyTimeoutMs);
    if (Resync()) {
        resyncNeeded_ = false;
        Log::Info("prefs: profile '" + path_.string() + "' is writable again; pending changes written");
    } else {
        Log::Error("prefs: profile '" + path_.string() + "': could not write the pending changes before closing (" +
                   lastError_ + "); they are lost");
    }
}

void SqlitePreferences::Stored(std::string_view key, const PrefValue& value) {
    if (db_ == nullptr) return;
    if (resyncNeeded_) return WriteDone(Resync(), "rewrite the profile");
    WriteDone(Run(upsert_, BindRow(upsert_, key, value)), "store", key);
}

void SqlitePreferences::Erased(std::string_view key) {
    if (db_ == nullptr) return;
    if (resyncNeeded_) return WriteDone(Resync(), "rewrite the profile");
    WriteDone(Run(erase_, BindText(erase_, 1, key)), "delete", key);
}

void SqlitePreferences::ErasedAll() {
    // Emptying the table also brings a file that fell behind back in line with memory.
    if (db_ != nullptr) WriteDone(Run(eraseAll_), "delete every key");
}

void SqlitePreferences::Saved() {
    if (db_ == nullptr) return;
    if (resyncNeeded_) WriteDone(Resync(), "rewrite the profile");
    // A busy checkpoint is harmless: the data is already in the WAL and a later one finishes it.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}
