#pragma once
// Invariant-culture number text and typed reads from loosely typed dictionaries.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "sdk/core/Value.h"

namespace velkora::ValueUtility {

/// The value with exactly `decimals` digits after a point ("0" pattern when decimals < 1), as the pattern
/// writes it (which rounds); rounded to that many places first as well when `round` is set. Never
/// depends on the locale.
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

/// The value under the key; a null value when there is no dictionary or no such key.
Value GetValueOrDefaultIfNotFound(const Dictionary* dictionary, std::string_view key);
/// The same for any map: the mapped type's default when the map or the key is missing.
template <class Map, class Key>
typename Map::mapped_type GetValueOrDefaultIfNotFound(const Map* dictionary, const Key& key) {
    if (!dictionary || dictionary->empty()) return {};
    auto it = dictionary->find(key);
    return it == dictionary->end() ? typename Map::mapped_type{} : it->second;
}

using KeyValuePairs = std::vector<std::pair<std::string, Value>>;
/// A copy of the pairs in their order; a later pair with the same key replaces an earlier one.
Dictionary ToDictionary(const KeyValuePairs& keyValuePairs);
/// A copy of the pairs ordered by `comparer`; a later pair with the same key replaces an earlier one.
template <class Compare>
std::map<std::string, Value, Compare> ToSortedDictionary(const KeyValuePairs& keyValuePairs, Compare comparer) {
    std::map<std::string, Value, Compare> sorted(comparer);
    for (const auto& [key, value] : keyValuePairs) sorted.insert_or_assign(key, value);
    return sorted;
}

}  // namespace velkora::ValueUtility
