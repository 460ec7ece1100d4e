#pragma once
// A preferences store held in memory only: for tests, and for a device whose storage failed.
#include <map>
#include <string>
#include <variant>

#include "platform/Preferences.h"

namespace platform {

class MemoryPreferences final : public IPreferences {
public:
    using Value = std::variant<int64_t, double, std::string>;

    bool HasKey(std::string_view key) const override;
    int64_t GetInt(std::string_view key, int64_t fallback = 0) const override;
    double GetFloat(std::string_view key, double fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int64_t value) override;
    void SetFloat(std::string_view key, double value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Nothing to make durable; counted, so that tests can see how often callers flush.
    void Flush() override { ++_flushes; }

    int FlushCount() const { return _flushes; }
    /// Every value by key, in key order.
    const std::map<std::string, Value, std::less<>>& Values() const { return _values; }

private:
    void Set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> _values;
    int _flushes = 0;
};

}  // namespace platform
