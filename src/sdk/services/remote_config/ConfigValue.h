#pragma once
// One remote value as text with typed readings that never fail: a reading that does not parse gives the
// type's neutral value. Integers accept every locale-independent number style (so "1,5" reads as
// 15, the comma being a thousands separator); decimals first turn every comma into a point.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/RemoteData.h"
#include "sdk/core/Value.h"

namespace velkora {

class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(std::string text) : _value(text), _stringValue(std::move(text)) {}
    explicit ConfigValue(const Value& value) : _value(value), _stringValue(value.ToText()) {}

    const Value& GetValue() const { return _value; }
    const std::string& StringValue() const { return _stringValue; }
    bool BoolValue() const;
    int IntValue() const;
    int64_t LongValue() const;
    float FloatValue() const;
    double DoubleValue() const;
    /// Standard Base64; text that is not Base64 logs an error and gives an empty sequence.
    std::vector<uint8_t> BytesValue() const;
    /// The member the text names (letter case as written), or none.
    std::optional<int> GetEnum(const EnumMembers& members) const { return ParseEnum(_stringValue, members); }

    bool operator==(const ConfigValue& o) const { return _stringValue == o._stringValue; }

private:
    Value _value;
    std::string _stringValue;
};

/// Parses a number with every invariant number style; thousands separators only when allowed.
std::optional<long double> ParseAnyNumber(std::string_view text, bool allowThousands);

}  // namespace velkora
