#include "platform/desktop/SqlitePreferences.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/core/Log.h"
#include "platform/Files.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

/// A full disk shows as SQLITE_FULL, or as an I/O error where a file could not grow (the -shm index).
bool IsNoRoom(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

/// A file name as a URI path: the characters a URI gives a meaning to are escaped.
std::string UriPath(const fs::path& path) {
    std::string out;
    for (char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#')
            out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out;
}

constexpr auto kReopenEvery = std::chrono::seconds(2);

}  // namespace

void SqlitePreferences::LoadReadOnly() {
    // Read-only first, which sees the write-ahead log; then as an unchanging file, which needs no index
    // file beside it but sees only what was folded into the file itself.
    const std::string immutable = "file:" + UriPath(_path) + "?immutable=1";
    const std::pair<const char*, int> tries[] = {{_path.c_str(), SQLITE_OPEN_READONLY},
                                                 {immutable.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}};
    for (const auto& [name, flags] : tries) {
        _cache.DeleteAll();
        bool ok = sqlite3_open_v2(name, &_db, flags, nullptr) == SQLITE_OK && Load();
        if (_db) sqlite3_close_v2(_db);
        _db = nullptr;
        if (ok) return;
    }
    _cache.DeleteAll();
}

bool SqlitePreferences::Reopen() {
    _lastReopen = std::chrono::steady_clock::now();
    const auto values = _cache.Values();  // closing empties the cache
    Close();
    std::string reason;
    if (OpenDatabase(reason) != OpenResult::Ok) {
        Close();
        Restore(values);
        return false;
    }
    // The cache now holds what the file holds; the changes not yet written go on top.
    if (_pendingDeleteAll) _cache.DeleteAll();
    for (const auto& [key, value] : _pending) {
        if (!value)
            _cache.DeleteKey(key);
        else if (const auto* i = std::get_if<int64_t>(&*value))
            _cache.SetInt(key, *i);
        else if (const auto* d = std::get_if<double>(&*value))
            _cache.SetFloat(key, *d);
        else
            _cache.SetString(key, std::get<std::string>(*value));
    }
    return true;
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const fs::path& path) {
    std::unique_ptr<SqlitePreferences> prefs(new SqlitePreferences());
    prefs->_path = path;
    std::string reason;
    OpenResult result = prefs->OpenDatabase(reason);
    if (result == OpenResult::Ok) return prefs;
    prefs->Close();
    if (result == OpenResult::Full) {
        // No room to write (a full disk): the game plays on with the stored values read as they are and
        // keeps every change in memory, writing it once there is room again.
        prefs->LoadReadOnly();
        engine::Log::Error("cannot write preferences {} ({}): the changes are kept until they can be written",
                           path.string(), reason);
        prefs->_failing = true;
        prefs->_lastReopen = std::chrono::steady_clock::now();
        return prefs;
    }
    if (result == OpenResult::Failed) {
        // Rights and the like: the file may be sound, so it is left where it is.
        engine::Log::Error("cannot open preferences {}: {}", path.string(), reason);
        return nullptr;
    }

    std::error_code ec;
    fs::path aside = SetAsideName(path);
    fs::rename(path, aside, ec);
    if (ec) {
        engine::Log::Error("preferences {} are damaged ({}) and cannot be set aside: {}", path.string(), reason,
                           ec.message());
        return nullptr;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = fs::path(path) += suffix;
        if (fs::exists(side, ec)) fs::rename(side, fs::path(aside) += suffix, ec);
    }
    engine::Log::Warn("preferences {} are damaged ({}): set aside as {}; starting with fresh ones", path.string(),
                      reason, aside.string());
    prefs->_setAside = aside;
    if (prefs->OpenDatabase(reason) == OpenResult::Ok) return prefs;
    prefs->Close();
    engine::Log::Error("cannot create preferences {}: {}", path.string(), reason);
    return nullptr;
}

SqlitePreferences::OpenResult SqlitePreferences::OpenDatabase(std::string& reason) {
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const char* what) {
        int code = _db ? sqlite3_extended_errcode(_db) : rc;
        reason = std::string(what) + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
        if (IsDamage(code)) return OpenResult::Damaged;
        return IsNoRoom(code) ? OpenResult::Full : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail("open");

    // The check reads before anything writes, so a damaged file is set aside as it was found; a file that
    // is no database at all fails here too.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return fail("check");
    int step = sqlite3_step(check);
    const unsigned char* verdict = step == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    bool sound = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
    if (step != SQLITE_ROW) {
        OpenResult result = fail("check");
        sqlite3_finalize(check);
        return result;
    }
    sqlite3_finalize(check);
    if (!sound) {
        reason = "integrity check failed";
        return OpenResult::Damaged;
    }

    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);";
    if (sqlite3_exec(_db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return fail("setup");

    if (sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &_upsert, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &_delete, nullptr) != SQLITE_OK)
        return fail("prepare");
    if (!Load()) return fail("read");
    return OpenResult::Ok;
}

bool SqlitePreferences::Load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER:
                _cache.SetInt(key, sqlite3_column_int64(select, 1));
                break;
            case SQLITE_FLOAT:
                _cache.SetFloat(key, sqlite3_column_double(select, 1));
                break;
            case SQLITE_TEXT:
                _cache.SetString(key, std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                                       static_cast<size_t>(sqlite3_column_bytes(select, 1))));
                break;
            default:
                // NULL or BLOB: no value of ours; the key reads as absent until it is written again.
                engine::Log::Warn("preferences {}: key \"{}\" holds no integer, float or text; ignored", _path.string(),
                                  key);
                break;
        }
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

void SqlitePreferences::Close() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    _cache.DeleteAll();
}

SqlitePreferences::~SqlitePreferences() {
    if (_db) Flush();
    Close();
}

bool SqlitePreferences::HasKey(std::string_view key) const { return _cache.HasKey(key); }
int64_t SqlitePreferences::GetInt(std::string_view key, int64_t fallback) const { return _cache.GetInt(key, fallback); }
double SqlitePreferences::GetFloat(std::string_view key, double fallback) const {
    return _cache.GetFloat(key, fallback);
}
std::string SqlitePreferences::GetString(std::string_view key, std::string_view fallback) const {
    return _cache.GetString(key, fallback);
}

void SqlitePreferences::Pending(std::string_view key, std::optional<MemoryPreferences::Value> value) {
    auto p = _pending.find(key);
    if (p == _pending.end())
        _pending.emplace(std::string(key), std::move(value));
    else
        p->second = std::move(value);
}

void SqlitePreferences::SetInt(std::string_view key, int64_t value) {
    _cache.SetInt(key, value);
    Pending(key, value);
}

void SqlitePreferences::SetFloat(std::string_view key, double value) {
    _cache.SetFloat(key, value);
    Pending(key, value);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    _cache.SetString(key, value);
    Pending(key, std::string(value));
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    if (!_cache.HasKey(key)) return;
    _cache.DeleteKey(key);
    Pending(key, std::nullopt);
}

void SqlitePreferences::DeleteAll() {
    _cache.DeleteAll();
    _pending.clear();
    _pendingDeleteAll = true;
}

void SqlitePreferences::Flush() {
    if (_pending.empty() && !_pendingDeleteAll) return;
    if (!_db && (std::chrono::steady_clock::now() - _lastReopen < kReopenEvery || !Reopen())) return;
    auto step = [](sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    };
    bool ok = sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && _pendingDeleteAll) ok = sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* s = value ? _upsert : _delete;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const auto* i = std::get_if<int64_t>(&*value))
                sqlite3_bind_int64(s, 2, *i);
            else if (const auto* d = std::get_if<double>(&*value))
                sqlite3_bind_double(s, 2, *d);
            else {
                const auto& text = std::get<std::string>(*value);
                sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        ok = step(s);
    }
    if (ok) ok = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        const int code = sqlite3_extended_errcode(_db) & 0xff;
        const std::string message = sqlite3_errmsg(_db);
        if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // Damage the start-up check could not see shows only when a page is written: the file is set aside
        // and every value, all of them held in memory, goes to a fresh store.
        if ((code == SQLITE_CORRUPT || code == SQLITE_NOTADB) && !_rebuilding && Rebuild(message)) return;
        // Keep the changes pending; report the first failure of a run of them, not one per frame.
        if (!_failing) engine::Log::Error("cannot write preferences {}: {}", _path.string(), message);
        _failing = true;
        return;
    }
    if (_failing) engine::Log::Info("preferences {} written again", _path.string());
    _failing = false;
    _pending.clear();
    _pendingDeleteAll = false;
}

bool SqlitePreferences::Rebuild(const std::string& reason) {
    const auto values = _cache.Values();  // closing empties the cache
    Close();
    std::error_code ec;
    const fs::path aside = SetAsideName(_path);
    fs::rename(_path, aside, ec);
    if (ec) {
        OpenDatabase(_rebuildReason);  // back to the damaged file: its errors are logged from now on
        Restore(values);
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = fs::path(_path) += suffix;
        if (fs::exists(side, ec)) fs::rename(side, fs::path(aside) += suffix, ec);
    }
    _setAside = aside;
    if (OpenDatabase(_rebuildReason) != OpenResult::Ok) {
        Restore(values);
        return false;
    }
    Restore(values);
    engine::Log::Warn(
        "preferences {} were found damaged while writing ({}): set aside as {}; every value is "
        "written to fresh ones",
        _path.string(), reason, aside.string());
    _pendingDeleteAll = false;
    for (const auto& [key, value] : values) _pending[key] = value;
    _rebuilding = true;
    Flush();
    _rebuilding = false;
    return true;
}

void SqlitePreferences::Restore(const std::map<std::string, MemoryPreferences::Value, std::less<>>& values) {
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<int64_t>(&value))
            _cache.SetInt(key, *i);
        else if (const auto* d = std::get_if<double>(&value))
            _cache.SetFloat(key, *d);
        else
            _cache.SetString(key, std::get<std::string>(value));
    }
}

}  // namespace platform
