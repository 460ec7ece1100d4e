#pragma once
// The SDK's key-value store over the device preferences. Bools are stored as 1 or 0, dates as the text
// of their ticks (100 ns units since the year 1) with the kind in the two top bits, objects as JSON.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/Value.h"

namespace platform {
class IPreferences;
}

namespace velkora {

using DateTime = std::chrono::system_clock::time_point;

class IDataSaver {
public:
    virtual ~IDataSaver() = default;
    virtual void DeleteAll() = 0;
    virtual void DeleteKey(std::string_view prefsKey) = 0;
    virtual void Save() = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0) const = 0;
    virtual bool GetBool(std::string_view key, bool fallback = false) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    /// A stored object; a malformed one is logged and gives the fallback.
    virtual Value Get(std::string_view key, const Value& fallback = {}) const = 0;
    virtual DateTime GetDate(std::string_view key, DateTime fallback = {}) const = 0;
    virtual void SetBool(std::string_view key, bool value, bool forceSave = false) = 0;
    virtual void SetInt(std::string_view key, int value, bool forceSave = false) = 0;
    virtual void SetFloat(std::string_view key, float value, bool forceSave = false) = 0;
    virtual void SetString(std::string_view key, std::string_view value, bool forceSave = false) = 0;
    virtual void SetObject(std::string_view key, const Value& value, bool forceSave = false) = 0;
    virtual void SetDate(std::string_view key, DateTime value, bool forceSave = false) = 0;
};

/// Migrates values from an earlier data saver. There has been no other saver, so nothing moves.
class IDataServiceMigration {
public:
    virtual ~IDataServiceMigration() = default;
    virtual void Migrate(IDataSaver& target) = 0;
};

class DefaultDataServiceMigrator final : public IDataServiceMigration {
public:
    static constexpr std::string_view kTypeName = "DefaultDataServiceMigrator";
    void Migrate(IDataSaver&) override {}
};

class PrefsDataSaver final : public IDataSaver {
public:
    static constexpr std::string_view kTypeName = "PrefsDataSaver";
    /// Over the given store, or the process's preferences when none is given.
    explicit PrefsDataSaver(platform::IPreferences* prefs = nullptr) : _prefs(prefs) {}

    void DeleteAll() override;
    void DeleteKey(std::string_view prefsKey) override;
    void Save() override;
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0) const override;
    bool GetBool(std::string_view key, bool fallback = false) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    Value Get(std::string_view key, const Value& fallback = {}) const override;
    DateTime GetDate(std::string_view key, DateTime fallback = {}) const override;
    void SetBool(std::string_view key, bool value, bool forceSave = false) override;
    void SetInt(std::string_view key, int value, bool forceSave = false) override;
    void SetFloat(std::string_view key, float value, bool forceSave = false) override;
    void SetString(std::string_view key, std::string_view value, bool forceSave = false) override;
    void SetObject(std::string_view key, const Value& value, bool forceSave = false) override;
    void SetDate(std::string_view key, DateTime value, bool forceSave = false) override;

    static int64_t ToTicks(DateTime time);  ///< With the UTC kind in the top bits.
    static DateTime FromTicks(int64_t ticks);

private:
    platform::IPreferences& Prefs() const;
    platform::IPreferences* _prefs;
};

}  // namespace velkora
