/*
 * Keeps preferences as typed values in one map; a getter reads only its own type and gives the
 * fallback for an absent key or a value of another type.
 */
#include "platform/MemoryPreferences.h"

namespace platform {

bool MemoryPreferences::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

int64_t MemoryPreferences::GetInt(std::string_view key, int64_t fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    const auto* v = std::get_if<int64_t>(&it->second);
    return v ? *v : fallback;
}

double MemoryPreferences::GetFloat(std::string_view key, double fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    // Nothing is converted: after SetInt("a", 3), GetFloat("a", 1.5) gives 1.5.
    const auto* v = std::get_if<double>(&it->second);
    return v ? *v : fallback;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(fallback);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

// Looking up by string_view first means a key string is built only for a new key. An existing
// entry takes the new value's type as well.
void MemoryPreferences::Set(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void MemoryPreferences::SetInt(std::string_view key, int64_t value) { Set(key, value); }
void MemoryPreferences::SetFloat(std::string_view key, double value) { Set(key, value); }
void MemoryPreferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void MemoryPreferences::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // An absent key is a no-op; erasing the end iterator would be undefined.
    if (it != _values.end()) _values.erase(it);
}

void MemoryPreferences::DeleteAll() { _values.clear(); }

}  // namespace platform
