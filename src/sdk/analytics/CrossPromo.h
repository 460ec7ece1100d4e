/*
 * Declares one reporting interface that both the dispatching service and the reporters behind it
 * implement, so an event is handed to the service in the same form as the service hands it on.
 * Reporters are first registered under an ad type, and an event then reaches those whose type
 * equals the one in its parameters. Concrete reporters can start from the do-nothing base or from
 * the banner base, which sends through an IAnalytics object. Clicks also take a second path,
 * through ICrossPromoClickProcessor.
 */
#pragma once
// Cross-promotion ad reports: the category service keyed by ad type, the reporter bases, and the
// cross-promotion settings that decide which ad types take part.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/analytics/Categories.h"
#include "sdk/core/Settings.h"

namespace velkora {

/// An ad of the studio's own cross-promotion.
struct CrossPromoAdActionParams : AdActionParams {
    // The banner base sends SourceType as "source". The creative id, placement, mediation name,
    // error text and ad type it also reads are inherited.
    std::string CreativeName, AppName, CampaignName, PlatformAppId, SourceType;
    int Retry = 0;
    float Timeout = 0;  ///< Seconds.
};
using ICrossPromoAdActionParams = CrossPromoAdActionParams;

// Parameters arrive by reference, so a reporter that needs them after the call returns has to take
// a copy.
class ICrossPromoAdsAnalytics {
public:
    virtual ~ICrossPromoAdsAnalytics() = default;
    virtual void SendAdVisibilityChanged(const CrossPromoAdActionParams& p, bool isVisible) = 0;
    virtual void SendAdClicked(const CrossPromoAdActionParams& p) = 0;
    virtual void SendAdShow(const CrossPromoAdActionParams& p) = 0;
    virtual void SendAdImpressionReceived(const CrossPromoAdActionParams& p) = 0;
    virtual void SendAdClosed(const CrossPromoAdActionParams& p) = 0;
    virtual void SendAdPlayError(const CrossPromoAdActionParams& p) = 0;
    virtual void SendAdLoadingTimeout(const CrossPromoAdActionParams& p) = 0;
};

/// What a click on a cross-promotion ad does besides its report (opening the promoted app's page).
class ICrossPromoClickProcessor {
public:
    virtual ~ICrossPromoClickProcessor() = default;
    // Called by the service before the click reaches the reporters, so slow work here delays the
    // reports.
    virtual void OnClick(const CrossPromoAdActionParams& p) = 0;
};

// Being a reporter itself, a service can be used wherever one is expected.
class ICrossPromoAnalyticsService : public ICrossPromoAdsAnalytics {
public:
    virtual void AddCrossPromoAdsAnalytics(std::shared_ptr<ICrossPromoAdsAnalytics> reporter, AdType adType) = 0;
    // The mediation calls have empty bodies rather than being pure, so a service may leave them
    // out; CrossPromoAnalyticsService does.
    virtual void SendMediationInit(std::string_view, std::string_view) {}
    virtual void SendMediationInitSuccess(std::string_view, std::string_view) {}
    virtual void SendMediationInitFail(std::string_view, std::string_view) {}
};

class CrossPromoAnalyticsService final : public ICrossPromoAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "CrossPromoAnalyticsService";
    void AddCrossPromoAdsAnalytics(std::shared_ptr<ICrossPromoAdsAnalytics> reporter, AdType adType) override;
    void SendAdVisibilityChanged(const CrossPromoAdActionParams& p, bool isVisible) override;
    void SendAdClicked(const CrossPromoAdActionParams& p) override;
    void SendAdShow(const CrossPromoAdActionParams& p) override;
    void SendAdImpressionReceived(const CrossPromoAdActionParams& p) override;
    void SendAdClosed(const CrossPromoAdActionParams& p) override;
    void SendAdPlayError(const CrossPromoAdActionParams& p) override;
    void SendAdLoadingTimeout(const CrossPromoAdActionParams& p) override;

private:
    // Defined in the source file, so it can be used only there.
    template <class F>
    void ToReporters(AdType type, F&& f);
    // Holds one entry per ad type, in order of first registration, with its reporters in the order
    // they were added. The service shares ownership, so a registered reporter lives at least as
    // long as its entry.
    std::vector<std::pair<AdType, std::vector<std::shared_ptr<ICrossPromoAdsAnalytics>>>> _reporters;
};

/// A cross-promotion reporter that reports nothing until a vendor overrides an operation.
class AbstractCrossPromoAdsAnalytics : public ICrossPromoAdsAnalytics {
public:
    void SendAdVisibilityChanged(const CrossPromoAdActionParams&, bool) override {}
    void SendAdClicked(const CrossPromoAdActionParams&) override {}
    void SendAdShow(const CrossPromoAdActionParams&) override {}
    void SendAdImpressionReceived(const CrossPromoAdActionParams&) override {}
    void SendAdClosed(const CrossPromoAdActionParams&) override {}
    void SendAdPlayError(const CrossPromoAdActionParams&) override {}
    void SendAdLoadingTimeout(const CrossPromoAdActionParams&) override {}
};

/// The cross-promotion banner's events, numbered by its own show counter.
class AbstractCrossPromoBannerAdsAnalyticsWithCounters : public AbstractCrossPromoAdsAnalytics {
public:
    // The analytics object must not be null, since the Send methods use it unchecked.
    explicit AbstractCrossPromoBannerAdsAnalyticsWithCounters(std::shared_ptr<IAnalytics> analytics)
        : Analytics(std::move(analytics)) {}
    // Vendors override these names to rename events. They return views, so an override must point
    // at text that outlives the call, such as a literal, and not at a local string.
    virtual std::string_view OnVisibilityEvent() const { return "ad_banner_visible"; }
    virtual std::string_view OnShowEvent() const { return "ad_banner_show_cp"; }
    virtual std::string_view OnClickedEvent() const { return "ad_banner_click"; }
    virtual std::string_view OnClosedEvent() const { return "ad_banner_hide_cp"; }
    virtual std::string_view OnPlayErrorEvent() const { return "ad_banner_show_error_cp"; }

    // Impressions and loading timeouts are not overridden here, so they stay silent unless a
    // subclass handles them.
    void SendAdShow(const CrossPromoAdActionParams& p) override;
    void SendAdClicked(const CrossPromoAdActionParams& p) override;
    void SendAdVisibilityChanged(const CrossPromoAdActionParams& p, bool isVisible) override;
    void SendAdClosed(const CrossPromoAdActionParams& p) override;
    void SendAdPlayError(const CrossPromoAdActionParams& p) override;
    // Stays 0 until the first show.
    int Number() const { return _number; }

protected:
    std::shared_ptr<IAnalytics> Analytics;

private:
    // Belongs to this object alone and is not saved, so a new reporter counts from 1 again.
    int _number = 0;
};

/// Which ad types the cross-promotion module serves.
class CrossPromoSettings final : public SettingsAsset<CrossPromoSettings> {
public:
    static constexpr std::string_view kTypeName = "CrossPromoSettings";
    static constexpr std::string_view kAssetName = "CrossPromoSettings";
    static constexpr std::string_view kSettingsFolderName = "CrossPromo";
    // Starts as None, so no type takes part until Read finds a usable value.
    AdType _supportedAdModules = AdType::None;
    bool IsAdTypeEnabled(AdType type) const { return HasAny(_supportedAdModules, type); }
    // May be called again: a list or number replaces the earlier mask, and other input leaves it
    // as it was.
    void Read(const Dictionary& d);
};

}  // namespace velkora
