#pragma once
// Ad kinds, results and the description of one ad action that the advertising manager reports.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/Value.h"

namespace velkora {

/// Flags.
enum class AdType { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4 };
constexpr AdType operator|(AdType a, AdType b) { return AdType(int(a) | int(b)); }
constexpr AdType operator&(AdType a, AdType b) { return AdType(int(a) & int(b)); }
constexpr bool HasAny(AdType flags, AdType bits) { return (int(flags) & int(bits)) != 0; }
std::string_view AdTypeName(AdType type);
/// The short name used in event names: "banner", "inter", "reward", else "unknown".
std::string_view AdTypeShortName(AdType type);

enum class AdActionResultType { Error = 0, Success = 1, Skip = 2, NoInternet = 3, NotAvailable = 4, Unknown = -1 };
std::string_view AdActionResultName(AdActionResultType result);

/// Why an ad stood in for another.
enum class AdReplacementType { None = 0, NoFill = 1, Revenue = 2 };
std::string_view AdReplacementTypeName(AdReplacementType type);

/// How an ad stood in for another (an interstitial shown for an unavailable rewarded video).
struct AdActionParams;
struct AdReplacementData {
    AdType OriginalAdType = AdType::None;
    AdType ReplacementAdType = AdType::None;
    std::string Placement;
    AdReplacementType ReplacementType = AdReplacementType::None;
    /// The ad that was asked for, when its parameters are known (it had loaded); else none.
    std::shared_ptr<const AdActionParams> OriginalAdParams;
    /// The ad that was shown instead, once it plays; else none.
    std::shared_ptr<const AdActionParams> ReplacementAdParams;
    bool IsReplaced() const { return ReplacementAdType != AdType::None; }
};

/// One ad action as the advertising manager reports it to the facade and to ad analytics.
struct AdActionParams {
    AdType Type = AdType::None;
    AdActionResultType ActionResultType = AdActionResultType::Unknown;
    int ErrorCode = 0;
    std::string ErrorMessage;
    std::string MediationName;
    std::string AdNetworkName;
    std::string Placement;
    std::string CreativeId;
    int RetryCount = 0;
    int ShowInSessionCount = 0;   ///< Shows of this ad type in this run of the app.
    int ShowInLifetimeCount = 0;  ///< Shows of this ad type on this device, across runs.
    AdReplacementData Replacement;
    // Mediated form.
    std::string AdUnitId;
    std::string AdFormatName;
    std::string CountryCode;
    double Revenue = 0;
    std::string BidFloor;
    Dictionary ImpressionParameters;
};
using IAdActionParams = AdActionParams;
/// The mediated form: the same record, its mediated fields filled.
using IMediationAdActionParams = AdActionParams;

}  // namespace velkora
