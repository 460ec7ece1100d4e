/*
 * Decodes UTF-8 to UTF-16 units and hashes them; CheckDataForChanges stores the result, so a
 * changed algorithm would make known ids look changed.
 */
#include "sdk/analytics/TextHash.h"

#include <vector>

namespace velkora {

namespace {
/// The UTF-16 code units of UTF-8 text; a malformed byte stands for itself as one unit.
std::vector<uint16_t> Utf16Units(std::string_view s) {
    std::vector<uint16_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0) {
            n = 4;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            n = 3;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            n = 2;
            cp = c & 0x1F;
        }
        // Plain ASCII has n = 1 and so also takes the single-unit path below. The length test
        // keeps the loop inside the text.
        bool ok = n > 1 && i + n <= s.size();
        for (size_t k = 1; ok && k < n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // U+1F600 leaves 0xF600 after the subtraction, giving the pair 0xD83D, 0xDE00.
            out.push_back(uint16_t(0xD800 + (cp >> 10)));
            out.push_back(uint16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(uint16_t(cp));
        }
        i += n;
    }
    return out;
}
}  // namespace

int32_t StableTextHash(std::string_view utf8) {
    // Unsigned lanes wrap on overflow, where signed ones would be undefined. For "a", lane1
    // becomes 177573 XOR 97 = 177604 and lane2 stays 5381.
    uint32_t lane1 = 5381, lane2 = 5381;
    const std::vector<uint16_t> units = Utf16Units(utf8);
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] == 0) break;
        uint32_t& lane = i % 2 == 0 ? lane1 : lane2;
        lane = (lane * 33u) ^ units[i];
    }
    return int32_t(lane1 + lane2 * 1566083941u);
}

}  // namespace velkora
