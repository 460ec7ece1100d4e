#pragma once
// The IAB consent strings that a consent platform leaves in the app's preferences: the TCF v2 core
// segment (purpose consents) and the GPP string with its US National section (sale and sharing
// opt-outs). Decoding never throws: a truncated or garbled string gives an error text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The preference keys the platform writes, as the IAB names them.
namespace IabKeys {
inline constexpr std::string_view TcString = "IABTCF_TCString";
inline constexpr std::string_view AddtlConsent = "IABTCF_AddtlConsent";
inline constexpr std::string_view GdprApplies = "IABTCF_gdprApplies";
inline constexpr std::string_view GppString = "IABGPP_HDR_GppString";
inline constexpr std::string_view GppSid = "IABGPP_GppSID";
}  // namespace IabKeys

/// The GPP section id of the US National privacy section.
inline constexpr int kGppUsNationalSection = 7;

struct TcfDecodeResult {
    std::vector<int> PurposesConsent;  ///< Granted purposes, 1-based, ascending.
    std::string Error;                 ///< Empty when the string decoded.
    bool Ok() const { return Error.empty(); }
};

/// The US National section's opt-out fields: 0 not applicable, 1 opted out, 2 not opted out.
struct UsNationalOptOuts {
    int SaleOptOut = 0;
    int SharingOptOut = 0;
};

struct GppDecodeResult {
    std::vector<int> SectionIds;                  ///< In the header's order.
    std::optional<UsNationalOptOuts> UsNational;  ///< None when the string lacks the section.
    std::string Error;                            ///< Empty when the string decoded.
    bool Ok() const { return Error.empty(); }
};

TcfDecodeResult DecodeTcf(std::string_view text);
GppDecodeResult DecodeGpp(std::string_view text);

struct TcfEncodeInput {
    int64_t CreatedDeciseconds = 0;  ///< Tenths of a second since 1970.
    int CmpId = 0;
    int CmpVersion = 1;
    int VendorListVersion = 1;
    std::vector<int> PurposesConsent;  ///< 1 to 24.
};
/// A TCF v2.2 core segment, service-specific, with no vendors.
std::string EncodeTcf(const TcfEncodeInput& input);
/// A GPP string with the US National section alone (version 2, notices given, GPC off).
std::string EncodeGppUsNational(UsNationalOptOuts optOuts);
/// A GPP string carrying the TCF EU section (id 2) alone, with the given TCF string.
std::string EncodeGppTcfEu(const std::string& tcString);
/// The section-id list as the platform stores it ("7", "2_7").
std::string JoinSectionIds(const std::vector<int>& ids);

}  // namespace platform
