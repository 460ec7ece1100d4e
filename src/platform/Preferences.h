#pragma once
// The key-value preferences store of the device: integers, floats and texts by key, cached in memory,
// with an explicit flush. Survives a killed process once flushed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class IPreferences {
public:
    virtual ~IPreferences() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    /// The stored value, or the fallback when the key is absent or holds another type.
    virtual int64_t GetInt(std::string_view key, int64_t fallback = 0) const = 0;
    virtual double GetFloat(std::string_view key, double fallback = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetInt(std::string_view key, int64_t value) = 0;
    virtual void SetFloat(std::string_view key, double value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Makes every change so far durable.
    virtual void Flush() = 0;
};

/// The process's store; set once by the composition root.
IPreferences& Prefs();
void SetPrefs(IPreferences* prefs);

/// A store in memory only, for tests and for a device whose storage failed (platform/MemoryPreferences.h).
/// Prefs() answers with one until SetPrefs is called.
class MemoryPreferences;

}  // namespace platform
