/*
 * Turns the text of one remote value into a flag, numbers or bytes. The numeric readings go
 * through two templates that share ParseAnyNumber: Integral lets it skip commas, while Decimal
 * rewrites commas to points and then forbids separators. A failed parse comes back as no value,
 * which the templates turn into 0. The Base64 reading has its own decoder and the flag is left to
 * ValueUtility. Results are not cached, so each call parses the text again.
 */
#include "sdk/services/remote_config/ConfigValue.h"

#include <fmt/core.h>

#include <cmath>
#include <limits>

#include "sdk/core/ValueUtility.h"
#include "sdk/core/Velkora.h"

namespace velkora {

// Peels the text from the outside in (parentheses, currency sign, plus or minus) and copies the
// rest into a plain buffer for strtold. With separators allowed, "(1,200)" becomes "1200" and then
// -1200. Any character left unread fails the whole text.
std::optional<long double> ParseAnyNumber(std::string_view text, bool allowThousands) {
    std::string s = ValueUtility::Trim(text);
    bool negative = false;
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = ValueUtility::Trim(s.substr(1, s.size() - 2));
    }
    // The generic currency sign, before or after the number.
    static const std::string kCurrency = "\u00a4";
    if (s.starts_with(kCurrency)) s = ValueUtility::Trim(s.substr(kCurrency.size()));
    if (s.ends_with(kCurrency)) s = ValueUtility::Trim(s.substr(0, s.size() - kCurrency.size()));
    int signs = 0;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative ^= s.front() == '-';
        s.erase(0, 1);
        ++signs;
    }
    if (!s.empty() && (s.back() == '+' || s.back() == '-')) {
        negative ^= s.back() == '-';
        s.pop_back();
        ++signs;
    }
    // A sign at both ends, as in "-5-", is refused.
    if (signs > 1 || s.empty()) return std::nullopt;

    std::string digits;
    size_t i = 0;
    bool any = false;
    for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || (allowThousands && s[i] == ',')); ++i)
        if (s[i] != ',') digits += s[i], any = true;
    if (i < s.size() && s[i] == '.') {
        digits += s[i++];
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) digits += s[i], any = true;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (!any) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        digits += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) digits += s[i++];
        size_t start = i;
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) digits += s[i];
        // An exponent mark without digits, as in "1e+", fails instead of reading as 1.
        if (i == start) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    long double v = std::strtold(digits.c_str(), nullptr);
    return negative ? -v : v;
}

namespace {
template <class T>
T Integral(const std::string& text) {
    auto v = ParseAnyNumber(text, true);
    // A fraction is refused, not rounded: "1.5" gives 0, while "1e3" gives 1000.
    if (!v || std::floor(*v) != *v) return 0;
    // The range check must precede the cast, since converting an out-of-range floating value to an
    // integer is undefined. As an int, "3000000000" gives 0.
    if (*v < static_cast<long double>(std::numeric_limits<T>::min()) ||
        *v > static_cast<long double>(std::numeric_limits<T>::max()))
        return 0;
    return static_cast<T>(*v);
}
template <class T>
T Decimal(const std::string& text) {
    if (text.empty()) return 0;
    std::string t = text;
    // "1,5" becomes 1.5, but "1,234.5" becomes "1.234.5", whose second point stays unread, so the
    // reading is 0.
    for (char& c : t)
        if (c == ',') c = '.';
    auto v = ParseAnyNumber(t, false);
    return v ? static_cast<T>(*v) : 0;
}
}  // namespace

bool ConfigValue::BoolValue() const {
    bool b = false;
    return ValueUtility::TryParseValue(_stringValue, b) && b;
}
int ConfigValue::IntValue() const { return Integral<int>(_stringValue); }
int64_t ConfigValue::LongValue() const { return Integral<int64_t>(_stringValue); }
float ConfigValue::FloatValue() const { return Decimal<float>(_stringValue); }
double ConfigValue::DoubleValue() const { return Decimal<double>(_stringValue); }

std::vector<uint8_t> ConfigValue::BytesValue() const {
    if (_stringValue.empty()) return {};
    auto index = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    // Whitespace goes first, so Base64 wrapped over several lines still passes the
    // multiple-of-four check.
    std::string s;
    for (char c : _stringValue)
        if (!std::isspace(static_cast<unsigned char>(c))) s += c;
    bool ok = !s.empty() && s.size() % 4 == 0;
    std::vector<uint8_t> out;
    for (size_t i = 0; ok && i < s.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = s[i + k];
            // Padding counts only in the last two places of the final group, and nothing else may
            // follow it: "TQ=A" is refused.
            if (c == '=' && i + 4 == s.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else if (pad || (v[k] = index(c)) < 0) {
                ok = false;
                break;
            }
        }
        if (!ok) break;
        // Four 6-bit values make 24 bits, or three bytes, less one per padding sign. "TQ==" gives
        // 19 and 16, n is 5046272, and the single byte is 77.
        uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(uint8_t(n >> 16));
        if (pad < 2) out.push_back(uint8_t(n >> 8));
        if (pad < 1) out.push_back(uint8_t(n));
    }
    if (!ok) {
        Velkora::Logger().LogError(
            fmt::format("\"{}\" cannot be parsed to BytesArray, returning empty array", _stringValue));
        return {};
    }
    return out;
}

}  // namespace velkora
