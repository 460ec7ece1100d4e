/*
 * Reads and writes consent strings by treating base64 text as a run of bits made of fixed-width
 * and Fibonacci-coded fields. The decoders split the text at its separators, expand a part with
 * ToBits and walk it with a BitReader; the encoders append fields to a BitWriter and take its
 * text. Fields carry no markers, so the order and width of the reads and writes are the format
 * itself. A decoder reports trouble through Error in its result, and calls share no mutable state.
 */
#include "platform/ConsentStrings.h"

namespace platform {
namespace {

// Takes both base64 alphabets, so '-' and '+' both give 62. The values must match the positions in
// kAlphabet, or encoded text would not decode to the same bits.
int Base64Index(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-' || c == '+') return 62;
    if (c == '_' || c == '/') return 63;
    return -1;
}
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

/// Web-safe base64 as a bit string, six bits a character; false on a character outside the alphabet.
bool ToBits(std::string_view text, std::vector<bool>& bits) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    bits.clear();
    bits.reserve(text.size() * 6);
    for (char c : text) {
        int v = Base64Index(c);
        // The bits gathered so far stay in the output here, so callers must go by the return
        // value.
        if (v < 0) return false;
        for (int b = 5; b >= 0; --b) bits.push_back(((v >> b) & 1) != 0);
    }
    return true;
}

// Reads from the front, most significant bit first. It keeps only a reference, so the vector must
// outlive the reader; once set, the overrun flag stays set, which lets a caller check after
// several reads.
class BitReader {
public:
    explicit BitReader(const std::vector<bool>& bits) : _bits(bits) {}
    /// The next n bits as an unsigned number; sets the overrun flag and gives 0 past the end.
    uint64_t Read(int n) {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (_pos >= _bits.size()) {
                _overrun = true;
                return 0;
            }
            v = (v << 1) | (_bits[_pos++] ? 1u : 0u);
        }
        return v;
    }
    /// A Fibonacci-coded integer ending in "11"; 0 with the overrun flag when it never ends.
    uint64_t ReadFibonacci() {
        // The weights run 1, 2, 3, 5, 8 and on, and the second of two adjacent ones ends the
        // number without adding to it: 01011 gives 2 + 5 = 7. Stopping after 64 bits keeps the sum
        // from overflowing.
        uint64_t a = 1, b = 2, value = 0;
        bool previous = false;
        for (int i = 0; i < 64; ++i) {
            if (_pos >= _bits.size()) break;
            bool bit = _bits[_pos++];
            if (bit && previous) return value;
            if (bit) value += a;
            previous = bit;
            uint64_t next = a + b;
            a = b;
            b = next;
        }
        _overrun = true;
        return 0;
    }
    bool Overrun() const { return _overrun; }

private:
    const std::vector<bool>& _bits;
    size_t _pos = 0;
    bool _overrun = false;
};

class BitWriter {
public:
    void Write(uint64_t value, int n) {
        for (int b = n - 1; b >= 0; --b) _bits.push_back(((value >> b) & 1) != 0);
    }
    std::string Text() const {
        std::string out;
        for (size_t i = 0; i < _bits.size(); i += 6) {
            int v = 0;
            // Bits missing from the last character count as zero: 010 becomes 010000, which is
            // index 16, 'Q'.
            for (size_t j = i; j < i + 6; ++j) v = (v << 1) | (j < _bits.size() && _bits[j] ? 1 : 0);
            out.push_back(kAlphabet[v]);
        }
        return out;
    }

private:
    std::vector<bool> _bits;
};

// Gives at least one part even for empty text, so callers may take the first unchecked. The parts
// are views into the caller's text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

constexpr int kTcfPurposesOffset = 152;
// 176 bits, so a core needs at least 30 characters; past this check the reads in DecodeTcf cannot
// overrun.
constexpr int kTcfCoreMinBits = kTcfPurposesOffset + 24;
constexpr int kUsNationalMinBits = 22;

}  // namespace

TcfDecodeResult DecodeTcf(std::string_view text) {
    TcfDecodeResult r;
    std::string_view core = Split(text, '.').front();
    std::vector<bool> bits;
    if (core.empty()) {
        r.Error = "TCF string is empty";
    } else if (!ToBits(core, bits)) {
        r.Error = "TCF string is not web-safe base64";
    } else if (bits.size() < kTcfCoreMinBits) {
        r.Error = "TCF core segment is truncated";
    } else {
        BitReader reader(bits);
        uint64_t version = reader.Read(6);
        if (version != 2) {
            r.Error = "TCF version " + std::to_string(version) + " is not supported";
            return r;
        }
        // Skips 146 bits; the returned value is useless because the earliest bits have been
        // shifted out of it.
        reader.Read(kTcfPurposesOffset - 6);
        uint64_t purposes = reader.Read(24);
        // The first bit read stands for purpose 1, so 0xA00000 gives purposes 1 and 3.
        for (int i = 0; i < 24; ++i)
            if ((purposes >> (23 - i)) & 1) r.PurposesConsent.push_back(i + 1);
    }
    return r;
}

GppDecodeResult DecodeGpp(std::string_view text) {
    GppDecodeResult r;
    if (text.empty()) {
        r.Error = "GPP string is empty";
        return r;
    }
    std::vector<std::string_view> parts = Split(text, '~');
    std::vector<bool> bits;
    if (!ToBits(parts[0], bits)) {
        r.Error = "GPP header is not web-safe base64";
        return r;
    }
    BitReader header(bits);
    uint64_t type = header.Read(6);
    header.Read(6);  // version
    uint64_t entries = header.Read(12);
    if (header.Overrun()) {
        r.Error = "GPP header is truncated";
        return r;
    }
    if (type != 3) {
        r.Error = "GPP header has type " + std::to_string(type) + ", not 3";
        return r;
    }
    // Each entry is coded as a distance from the last id, and a range adds the distance to its
    // end. A single 2 followed by a range of 5 and 3 gives 2, then 7 to 10.
    uint64_t last = 0;
    for (uint64_t e = 0; e < entries && !header.Overrun(); ++e) {
        bool isRange = header.Read(1) != 0;
        uint64_t start = last + header.ReadFibonacci();
        uint64_t end = isRange ? start + header.ReadFibonacci() : start;
        // Bounding the span and the highest id keeps a garbled number from flooding the list.
        if (header.Overrun() || end - start > 64 || end > 1000) break;
        for (uint64_t id = start; id <= end; ++id) r.SectionIds.push_back(static_cast<int>(id));
        last = end;
    }
    if (header.Overrun() || r.SectionIds.size() < entries) {
        r.SectionIds.clear();
        r.Error = "GPP header's section list is truncated";
        return r;
    }
    // The extra one is the header, which is parts[0]. The ids stay in the result on this error.
    if (parts.size() != r.SectionIds.size() + 1) {
        r.Error = "GPP string has " + std::to_string(parts.size() - 1) + " sections, its header lists " +
                  std::to_string(r.SectionIds.size());
        return r;
    }
    for (size_t i = 0; i < r.SectionIds.size(); ++i) {
        if (r.SectionIds[i] != kGppUsNationalSection) continue;
        // Sections follow in the order of the header's ids, hence i + 1; anything after the first
        // dot, such as a GPC subsection, is ignored.
        std::string_view core = Split(parts[i + 1], '.').front();
        std::vector<bool> sectionBits;
        if (!ToBits(core, sectionBits) || sectionBits.size() < kUsNationalMinBits) {
            r.Error = "GPP US National section is truncated or garbled";
            return r;
        }
        BitReader reader(sectionBits);
        reader.Read(18);  // version and the six notices
        UsNationalOptOuts o;
        o.SaleOptOut = static_cast<int>(reader.Read(2));
        o.SharingOptOut = static_cast<int>(reader.Read(2));
        r.UsNational = o;
    }
    return r;
}

// The widths written before the purposes add up to 152 and must stay equal to kTcfPurposesOffset
// for DecodeTcf to find them. The whole is 259 bits, giving 44 characters.
std::string EncodeTcf(const TcfEncodeInput& in) {
    BitWriter w;
    w.Write(2, 6);  // version
    w.Write(static_cast<uint64_t>(in.CreatedDeciseconds), 36);
    w.Write(static_cast<uint64_t>(in.CreatedDeciseconds), 36);  // last updated
    w.Write(static_cast<uint64_t>(in.CmpId), 12);
    w.Write(static_cast<uint64_t>(in.CmpVersion), 12);
    w.Write(1, 6);                                // consent screen
    // Each letter takes six bits and the field starts at bit 108, a character boundary, so "EN" is
    // readable in the encoded text itself.
    w.Write(('E' - 'A') << 6 | ('N' - 'A'), 12);  // consent language "EN"
    w.Write(static_cast<uint64_t>(in.VendorListVersion), 12);
    w.Write(4, 6);   // policy version
    w.Write(1, 1);   // service-specific
    w.Write(0, 1);   // standard texts
    w.Write(0, 12);  // special features
    // Mirrors the decoder: purposes 1 and 3 give 0xA00000. Numbers outside 1 to 24 are skipped,
    // and duplicates change nothing.
    uint64_t purposes = 0;
    for (int p : in.PurposesConsent)
        if (p >= 1 && p <= 24) purposes |= uint64_t{1} << (24 - p);
    w.Write(purposes, 24);
    w.Write(0, 24);                               // legitimate interests
    w.Write(0, 1);                                // purpose one treatment
    w.Write(('A' - 'A') << 6 | ('A' - 'A'), 12);  // publisher country "AA"
    w.Write(0, 16);                               // vendor consents: none
    w.Write(0, 1);
    w.Write(0, 16);  // vendor legitimate interests: none
    w.Write(0, 1);
    w.Write(0, 12);  // publisher restrictions: none
    return w.Text();
}

std::string EncodeGppUsNational(UsNationalOptOuts o) {
    BitWriter h;
    h.Write(3, 6);        // type
    h.Write(1, 6);        // version
    h.Write(1, 12);       // one entry
    h.Write(0, 1);        // not a range
    // Weights 2 and 5 plus the closing one; this fills the header to 30 bits, exactly five
    // characters, "DBABL".
    h.Write(0b01011, 5);  // Fibonacci 7
    BitWriter s;
    s.Write(2, 6);  // section version
    for (int notice : {1, 1, 1, 1, 0, 0}) s.Write(static_cast<uint64_t>(notice), 2);
    s.Write(static_cast<uint64_t>(o.SaleOptOut & 3), 2);
    s.Write(static_cast<uint64_t>(o.SharingOptOut & 3), 2);
    s.Write(0, 2);   // targeted advertising opt-out
    s.Write(0, 32);  // sensitive data processing
    s.Write(0, 6);   // known child
    s.Write(0, 2);   // personal data consents
    s.Write(2, 2);   // MSPA covered transaction: no
    s.Write(0, 2);   // MSPA opt-out option mode
    s.Write(0, 2);   // MSPA service provider mode
    // Needs its own writer because text after the dot starts on a fresh character.
    BitWriter gpc;
    gpc.Write(1, 2);  // subsection type GPC
    gpc.Write(0, 1);
    return h.Text() + "~" + s.Text() + "." + gpc.Text();
}

std::string EncodeGppTcfEu(const std::string& tcString) {
    BitWriter h;
    h.Write(3, 6);      // type
    h.Write(1, 6);      // version
    h.Write(1, 12);     // one entry
    h.Write(0, 1);      // not a range
    // Weight 2 plus the closing one. The header's 28 bits are padded to "DBABM"; with one entry
    // listed, DecodeGpp never reads the padding.
    h.Write(0b011, 3);  // Fibonacci 2
    return h.Text() + "~" + tcString;
}

// Ids 2 and 7 give "2_7"; an empty list gives an empty text.
std::string JoinSectionIds(const std::vector<int>& ids) {
    std::string out;
    for (int id : ids) {
        if (!out.empty()) out += '_';
        out += std::to_string(id);
    }
    return out;
}

}  // namespace platform
