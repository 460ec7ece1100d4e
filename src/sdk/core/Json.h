#pragma once
// The SDK's JSON writer and reader. Writing keeps dictionary order and adds no white space.
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/Value.h"

namespace velkora {

/// One JSON text for the value: members in insertion order, texts escaped, integers as integers.
std::string ToJson(const Value& value);
std::string ToJson(const Dictionary& dictionary);

/// The writer under the name the game calls it by.
struct JsonUtility {
    static std::string Serialize(const Value& value) { return ToJson(value); }
    static std::string Serialize(const Dictionary& dictionary) { return ToJson(dictionary); }
};

/// The text with backslash, double quote and every control character escaped, so that it can stand
/// between double quotes in JSON. Empty text stays as is.
std::string EscapeJsonString(std::string_view text);

/// Parses a JSON text. On failure returns nothing and, when asked, the reader's message.
std::optional<Value> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace velkora
