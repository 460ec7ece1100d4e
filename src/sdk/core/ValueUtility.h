#pragma once
// Invariant-culture number text and typed reads from loosely typed dictionaries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "sdk/core/Value.h"

namespace velkora::ValueUtility {

/// The value with exactly `decimals` digits after a point ("0" pattern when decimals < 1); rounded
/// to that many places first when `round` is set, else truncated. Never depends on the locale.
std::string ToStringInvariant(float value, int decimals, bool round);
double RoundToDecimal(double value, int decimals);
float RoundToDecimal(float value, int decimals);
/// The shortest text that reads back as the same double.
std::string ToStringRoundTrip(double value);

std::string Trim(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Parses by type: integers (white space and a leading sign allowed), decimal numbers (also a point and
/// an exponent), bool as "true"/"false" in any case. Whitespace-only text fails.
bool TryParseValue(std::string_view text, int& value);
bool TryParseValue(std::string_view text, int64_t& value);
bool TryParseValue(std::string_view text, float& value);
bool TryParseValue(std::string_view text, double& value);
bool TryParseValue(std::string_view text, bool& value);
bool TryParseValue(std::string_view text, std::string& value);

/// A stored value of the type itself is returned unchanged, a stored text is parsed; otherwise false.
template <class T>
bool TryGetTypedValue(const Dictionary& dictionary, std::string_view key, T& value) {
    const Value* v = dictionary.Find(key);
    if (!v) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (v->IsBool()) return value = v->AsBool(), true;
    } else if constexpr (std::is_integral_v<T>) {
        if (v->IsInt()) return value = static_cast<T>(v->AsInt()), true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v->IsFloat()) return value = static_cast<T>(v->AsFloat()), true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v->IsString()) return value = v->AsString(), true;
    }
    if (v->IsString()) {
        if constexpr (std::is_same_v<T, std::string>)
            return false;
        else
            return TryParseValue(v->AsString(), value);
    }
    return false;
}

/// Copies the pairs of `addition` into `destination`; existing keys are replaced only when `overwrite`.
void Add(Dictionary& destination, const Dictionary& addition, bool overwrite);

}  // namespace velkora::ValueUtility
