/*
 * Converts between numbers and text independently of the locale, and merges or builds
 * dictionaries. The TryParseValue overloads for numbers share two templates that trim the text,
 * parse it and demand that all of it is used up. When parsing fails they return false and leave
 * the caller's value as it was, so a default set beforehand survives.
 */
#include "sdk/core/ValueUtility.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

namespace velkora::ValueUtility {

double RoundToDecimal(double value, int decimals) {
    // Negative decimals count as 0, so this never rounds to tens. Halves go away from zero: 2.5 at
    // 0 places gives 3, and -2.5 gives -3.
    double scale = std::pow(10.0, std::max(decimals, 0));
    return std::round(value * scale) / scale;
}

float RoundToDecimal(float value, int decimals) {
    return static_cast<float>(RoundToDecimal(static_cast<double>(value), decimals));
}

std::string ToStringInvariant(float value, int decimals, bool round) {
    int places = std::max(decimals, 0);
    double v = value;
    // Settles halves by RoundToDecimal's rule before fmt sees the number; 2.5 at 0 places is
    // written as "3".
    if (round) v = RoundToDecimal(v, places);
    // fmt formats without the locale unless asked, so the point is always a point.
    return fmt::format("{:.{}f}", v, places);
}

std::string ToStringRoundTrip(double value) {
    // Far more than the shortest form of a double needs. 0.1 gives "0.1", and 1.0 gives "1"
    // without a point.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

std::string Trim(std::string_view text) {
    // The casts to unsigned char below matter because isspace is undefined for negative char
    // values, which bytes above 127 can be. Text of white space alone ends with b equal to e and
    // gives an empty result.
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths are also what makes b[i] valid in the loop.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {

template <class T>
bool ParseInteger(std::string_view text, T& value) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    std::string_view s = t;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // Parse the magnitude as unsigned so that the most negative value still fits.
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // Trailing characters fail, as in "12px", and so does a second sign, since an unsigned parse
    // takes none.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    using Limits = std::numeric_limits<T>;
    if (negative) {
        // The negative range reaches one further than the positive: for int, "-2147483648" passes
        // and "-2147483649" fails.
        if (magnitude > static_cast<uint64_t>(Limits::max()) + 1) return false;
        // Unsigned subtraction wraps without overflow, and the cast turns the result into the
        // negative number: 5 becomes 2^64 - 5, then -5.
        value = static_cast<T>(0 - magnitude);
    } else {
        if (magnitude > static_cast<uint64_t>(Limits::max())) return false;
        value = static_cast<T>(magnitude);
    }
    return true;
}

template <class T>
bool ParseDecimal(std::string_view text, T& value) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    std::string_view s = t;
    // from_chars does not accept a leading plus, so it is taken off by hand.
    if (s[0] == '+') s.remove_prefix(1);
    if (s.empty() || s[0] == '+') return false;
    // Parsed into a local so that a half-read text such as "1.5x" or an out-of-range one never
    // reaches value.
    T parsed{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    value = parsed;
    return true;
}

}  // namespace

bool TryParseValue(std::string_view text, int& value) { return ParseInteger(text, value); }
bool TryParseValue(std::string_view text, int64_t& value) { return ParseInteger(text, value); }
bool TryParseValue(std::string_view text, float& value) { return ParseDecimal(text, value); }
bool TryParseValue(std::string_view text, double& value) { return ParseDecimal(text, value); }

bool TryParseValue(std::string_view text, bool& value) {
    std::string t = Trim(text);
    // Only the two words count; "1" and "yes" fail.
    if (EqualsIgnoreCase(t, "true")) return value = true, true;
    if (EqualsIgnoreCase(t, "false")) return value = false, true;
    return false;
}

bool TryParseValue(std::string_view text, std::string& value) {
    if (Trim(text).empty()) return false;
    // Keeps the surrounding spaces; trimming only serves the check for blank text.
    value = std::string(text);
    return true;
}

void Add(Dictionary& destination, const Dictionary& addition, bool overwrite) {
    for (const auto& [key, value] : addition)
        if (overwrite || !destination.Contains(key)) destination.Set(key, value);
}

Value GetValueOrDefaultIfNotFound(const Dictionary* dictionary, std::string_view key) {
    if (!dictionary || dictionary->Empty()) return Value();
    const Value* v = dictionary->Find(key);
    // Returns a copy, which stays valid after the dictionary changes or goes away.
    return v ? *v : Value();
}

Dictionary ToDictionary(const KeyValuePairs& keyValuePairs) {
    Dictionary d;
    // A repeated key keeps its first position: a=1, b=2, a=3 becomes a=3, b=2.
    for (const auto& [key, value] : keyValuePairs) d.Set(key, value);
    return d;
}

}  // namespace velkora::ValueUtility
