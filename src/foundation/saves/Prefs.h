#pragma once
// Typed entries of the preferences store. Each holds its key and a cached value; reads never touch the
// store; a write of a different value stores it, flushes the whole store and then raises OnChanged.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"

namespace swarmline {

class PrefsInt {
public:
    explicit PrefsInt(std::string key, int valueIfNone = 0);
    int Value() const { return _value; }
    void SetValue(int value);
    /// Saturates at the int range instead of overflowing.
    void Add(int n);
    const std::string& Key() const { return _key; }
    engine::Event<int> OnChanged;

private:
    std::string _key;
    int _value = 0;
};

class PrefsFloat {
public:
    PrefsFloat(std::string key, float valueIfNone);
    float Value() const { return _value; }
    void SetValue(float value);
    void Add(float x) { SetValue(_value + x); }
    const std::string& Key() const { return _key; }
    engine::Event<float> OnChanged;

private:
    std::string _key;
    float _value = 0;
};

/// Stored as an integer: 1 for true, 0 for false; any non-zero integer reads as true.
class PrefsBool {
public:
    PrefsBool(std::string key, bool valueIfNone);
    bool Value() const { return _value; }
    void SetValue(bool value);
    const std::string& Key() const { return _key; }
    engine::Event<bool> OnChanged;

private:
    std::string _key;
    bool _value = false;
};

class PrefsString {
public:
    /// Absent key: the empty string.
    explicit PrefsString(std::string key);
    /// Absent key: valueIfNone, written under the key at once.
    PrefsString(std::string key, std::string valueIfNone);
    const std::string& Value() const;
    void SetValue(std::string value);
    const std::string& Key() const { return _key; }
    engine::Event<const std::string&> OnChanged;

private:
    std::string _key;
    std::optional<std::string> _value;  ///< No string until the first assignment.
};

/// A read-only array stored as the JSON text {"Array":[...]}. A missing key, text that is not that
/// object, or an element that is not a 32-bit integer reads as an empty array.
class PrefsIntArray {
public:
    explicit PrefsIntArray(std::string key);
    const std::vector<int>& Value() const { return _value; }
    const std::string& Key() const { return _key; }

private:
    std::string _key;
    std::vector<int> _value;
};

}  // namespace swarmline
