/*
 * Loads typed values from the preferences store once, at construction, and writes through on later
 * changes. The number and flag constructors pass what they loaded through SetValue, whose
 * comparison with the member's initial value decides whether a write follows. Setters update the
 * cache first and raise the event last, so a handler already reads the new value.
 */
#include "foundation/saves/Prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Preferences.h"

namespace swarmline {
namespace {

int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// ---- PrefsInt ----

PrefsInt::PrefsInt(std::string key, int valueIfNone) : _key(std::move(key)) {
    auto& prefs = platform::Prefs();
    // _value starts at 0, so a loaded 0 writes nothing, while any other value is written back at
    // once: a missing key with default 7 is stored as 7. A stored 3000000000 is clamped to
    // 2147483647 and saved as that.
    SetValue(prefs.HasKey(_key) ? ClampToInt(prefs.GetInt(_key, valueIfNone)) : valueIfNone);
}

void PrefsInt::SetValue(int value) {
    const int old = _value;
    _value = value;
    if (value == old) return;
    auto& prefs = platform::Prefs();
    prefs.SetInt(_key, value);
    prefs.Flush();
    OnChanged.Invoke(value);
}

// The sum is formed in 64 bits: 2147483647 + 1 reaches the clamp as 2147483648 and comes back as
// 2147483647.
void PrefsInt::Add(int n) { SetValue(ClampToInt(int64_t{_value} + n)); }

// ---- PrefsFloat ----

PrefsFloat::PrefsFloat(std::string key, float valueIfNone) : _key(std::move(key)) {
    auto& prefs = platform::Prefs();
    SetValue(prefs.HasKey(_key) ? static_cast<float>(prefs.GetFloat(_key, valueIfNone)) : valueIfNone);
}

void PrefsFloat::SetValue(float value) {
    const float old = _value;
    _value = value;
    if (value == old) return;
    auto& prefs = platform::Prefs();
    prefs.SetFloat(_key, value);
    prefs.Flush();
    OnChanged.Invoke(value);
}

// ---- PrefsBool ----

PrefsBool::PrefsBool(std::string key, bool valueIfNone) : _key(std::move(key)) {
    auto& prefs = platform::Prefs();
    SetValue(prefs.HasKey(_key) ? prefs.GetInt(_key, valueIfNone ? 1 : 0) != 0 : valueIfNone);
}

void PrefsBool::SetValue(bool value) {
    const bool old = _value;
    _value = value;
    if (value == old) return;
    auto& prefs = platform::Prefs();
    prefs.SetInt(_key, value ? 1 : 0);
    prefs.Flush();
    OnChanged.Invoke(value);
}

// ---- PrefsString ----

PrefsString::PrefsString(std::string key) : _key(std::move(key)) {
    auto& prefs = platform::Prefs();
    SetValue(prefs.HasKey(_key) ? prefs.GetString(_key) : std::string());
}

PrefsString::PrefsString(std::string key, std::string valueIfNone) : _key(std::move(key)) {
    auto& prefs = platform::Prefs();
    const bool had = prefs.HasKey(_key);
    SetValue(had ? prefs.GetString(_key, valueIfNone) : valueIfNone);
    if (!had) {
        prefs.SetString(_key, valueIfNone);
        prefs.Flush();
    }
}

const std::string& PrefsString::Value() const {
    static const std::string empty;
    return _value ? *_value : empty;
}

void PrefsString::SetValue(std::string value) {
    // An unset _value matches nothing, so the first assignment is stored even when the string is
    // empty.
    if (_value && *_value == value) return;
    _value = std::move(value);
    auto& prefs = platform::Prefs();
    prefs.SetString(_key, *_value);
    prefs.Flush();
    OnChanged.Invoke(*_value);
}

// ---- PrefsIntArray ----

PrefsIntArray::PrefsIntArray(std::string key) : _key(std::move(key)) {
    auto& prefs = platform::Prefs();
    if (!prefs.HasKey(_key)) return;
    // A damaged value must not stop the game from starting: anything but {"Array":[ints]} reads as empty.
    const nlohmann::json doc = nlohmann::json::parse(prefs.GetString(_key), nullptr, false);
    if (!doc.is_object()) return;
    auto it = doc.find("Array");
    if (it == doc.end() || !it->is_array()) return;
    // Collected in a local, so one bad element leaves _value empty: [1, 2, "x"] gives no values,
    // not two.
    std::vector<int> values;
    values.reserve(it->size());
    for (const auto& e : *it) {
        if (!e.is_number_integer()) return;
        // Must come before the signed read, where 18446744073709551615 would turn into -1 and pass
        // the range test.
        if (e.is_number_unsigned() && e.get<uint64_t>() > uint64_t{std::numeric_limits<int>::max()}) return;
        const auto v = e.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return;
        values.push_back(static_cast<int>(v));
    }
    _value = std::move(values);
}

}  // namespace swarmline
