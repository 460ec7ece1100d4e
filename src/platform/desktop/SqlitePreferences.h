#pragma once
// The desktop preferences store: one SQLite database, table prefs(key TEXT PRIMARY KEY, value), each value
// stored as INTEGER, REAL or TEXT. Every value is cached in memory; changes wait in memory until Flush,
// which writes them in one transaction (WAL, synchronous=NORMAL: a flushed change survives a killed
// process, and a flush of a few values costs a few hundredths of a millisecond).
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/MemoryPreferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferences final : public IPreferences {
public:
    /// The file name inside the data folder.
    static constexpr const char* kFileName = "prefs.sqlite";

    /// Opens or creates the store at path. A file that is not a sound database is set aside under a
    /// name with a timestamp (never deleted), with a warning, and a fresh store takes its place. When
    /// there is no room to write (a full disk), the stored values are read as they are, an error is
    /// logged, and the changes wait in memory; each flush after a few seconds tries the file again.
    /// Only when even a fresh store cannot be made does Open fail: then it returns null and logs an error.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& path);
    ~SqlitePreferences() override;

    bool HasKey(std::string_view key) const override;
    int64_t GetInt(std::string_view key, int64_t fallback = 0) const override;
    double GetFloat(std::string_view key, double fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int64_t value) override;
    void SetFloat(std::string_view key, double value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Writes every pending change in one transaction; does nothing when none is pending. On a failure
    /// (logged once) the changes stay pending and the next flush tries again.
    void Flush() override;

    const std::filesystem::path& Path() const { return _path; }
    /// Where a damaged file was set aside when this store was opened, else empty.
    const std::filesystem::path& SetAside() const { return _setAside; }

private:
    SqlitePreferences() = default;
    enum class OpenResult { Ok, Damaged, Full, Failed };
    OpenResult OpenDatabase(std::string& reason);
    bool Load();
    /// Fills the cache from the file without writing anything; an empty cache when it cannot be read.
    void LoadReadOnly();
    /// Opens the file again after it could not be written, keeping the pending changes; false while
    /// it still cannot be.
    bool Reopen();
    void Close();
    void Pending(std::string_view key, std::optional<MemoryPreferences::Value> value);

    std::filesystem::path _path;
    std::filesystem::path _setAside;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    MemoryPreferences _cache;  ///< Every value; reads never touch the file.
    /// Changes not yet flushed: a value to write, or none to delete the key.
    std::map<std::string, std::optional<MemoryPreferences::Value>, std::less<>> _pending;
    bool _pendingDeleteAll = false;
    bool _failing = false;  ///< The last flush failed (its error is logged once).
    bool _rebuilding = false;
    std::chrono::steady_clock::time_point _lastReopen;
    std::string _rebuildReason;
    /// Sets a file found damaged while writing aside and writes every value to a fresh one.
    bool Rebuild(const std::string& reason);
    void Restore(const std::map<std::string, MemoryPreferences::Value, std::less<>>& values);
};

}  // namespace platform
