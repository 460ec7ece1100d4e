/*
 * Turns the hub's analytics calls into calls on one Orvanta client. Configure registers the
 * installer, the installer binds the settings and adds a reporter per event family, and the
 * reporters build a dictionary of parameters and send it through the shared OrvantaService. That
 * service creates the client in Initialize; until then most client calls are skipped with a
 * warning, while the game level is held and handed over later. SendEventToService is the one place
 * where an event reaches the client. Several reporters drop or enrich what the hub gives them, for
 * example with bid floors, replacement reasons or performance data.
 */
#include "sdk/analytics/orvanta/Orvanta.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "platform/ConsentStrings.h"
#include "platform/Preferences.h"
#include "sdk/analytics/Performance.h"
#include "sdk/analytics/TextHash.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/core/ValueUtility.h"

namespace velkora {

namespace {

namespace Param = OrvantaConstants::ParameterName;

// Compares lengths before std::equal, which would otherwise read past the end of a shorter b. The
// lambda takes unsigned char because std::tolower has undefined behaviour for negative char
// values. "AppsFlyer" and "appsflyer" match; "appsflyer2" fails on length alone.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Accepts the text only if all of it is one number. "0.25" gives 0.25, while "", " 0.25", "0,25"
// and "0.25usd" give nullopt, since from_chars skips no leading space and uses a point whatever
// the locale is.
std::optional<double> ParseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The first test catches text that is no number or lies outside the range of double, such as
    // "1e999"; the second catches trailing characters after a valid number.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

/// Seconds as text with exactly two decimals and a point (12.3456 gives "12.35").
std::string TwoDecimals(double seconds) { return fmt::format("{:.2f}", ValueUtility::RoundToDecimal(seconds, 2)); }

}  // namespace

// Only registers the installer; the client itself comes into being later, in
// OrvantaService::Initialize.
void OrvantaConfiguration::Configure() { Velkora::ServiceLocator().AddInstaller(std::make_shared<OrvantaInstaller>()); }

// Gives the text sent as the replacement reason by both the interstitial reporter and
// OrvAdReplaceAnalytics, so changing a string here changes both kinds of event.
std::string OrvantaConstants::GetReplacementReasonStringValue(AdReplacementType replacementType) {
    switch (replacementType) {
        case AdReplacementType::None:
            Velkora::Logger().LogError("None replacement type");
            return "none";
        case AdReplacementType::NoFill:
            return "no_fill";
        case AdReplacementType::Revenue:
            return "higher_ecpm";
    }
    // Reached only by a value that matches no case, because each case returns. Having no default
    // label lets the compiler warn when a new enumerator is left out of the switch.
    Velkora::Logger().LogError(fmt::format("Unknown replacement type: {}", int(replacementType)));
    return "Unknown";
}

// ---- service ----

void OrvantaService::Initialize(bool isTrackingEnabled) {
    // The base class runs its own set-up first; the client is created and configured after it.
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    Velkora::Logger().LogInfo("Initialize Orvanta");
    const OrvantaSettings& settings = OrvantaSettings::Instance();
    _orvanta = std::make_unique<Orvanta>();
    // Logging, server and the COPPA flag are set on the client before Init, so that it starts with
    // them in place. Init is given only the API key.
    _orvanta->EnableLog(LoggingSettings::Instance().IsExternalSdkInfoLogEnabled());
    _orvanta->SetServer(settings.PlatformServerName());
    _orvanta->SetPrivacyRestrictionCoppa(false);
    _orvanta->Init(settings.PlatformApiKey());
    // Hands over the level that SetGameLevelNumber kept while there was no client, then clears it.
    // If levels 3 and 4 were both set early, only 4 arrives here.
    if (_heldLevel) {
        _orvanta->SetGameLevelNumber(_heldLevel->first, _heldLevel->second);
        _heldLevel.reset();
    }
    // Comes last, so whoever is told of the success finds a client that has been through Init and
    // knows the held level.
    InvokeOnServiceInitialized(InitializationStatus::Success);
}

// Gate for the calls that need the client. The caller passes its own name for the warning and must
// test the result for null. The pointer stays owned by the service, so callers use it at once and
// don't keep it.
Orvanta* OrvantaService::Client(std::string_view call) {
    if (!_orvanta)
        Velkora::Logger().LogWarning(fmt::format("{}: {} before initialisation; skipped", ServiceName(), call));
    return _orvanta.get();
}

// Passes a null pointer to the client when the event has no properties, whereas the log gets an
// empty dictionary. Without a client it returns before the log line, so the event log lists only
// events that were handed to the client.
void OrvantaService::SendEventToService(std::string_view eventName, const std::optional<Dictionary>& properties,
                                        bool force) {
    Orvanta* client = Client("SendEvent");
    if (!client) return;
    client->SendEvent(eventName, properties ? &*properties : nullptr);
    Velkora::Logger().LogEvent(ServiceName(), eventName, properties.value_or(Dictionary{}));
    // The flush has to follow SendEvent; done earlier, it would miss the event that asked for it.
    if (force) ForceSendEvents();
}

void OrvantaService::ForceSendEvents() {
    if (Orvanta* client = Client("ForceSendEvents")) {
        client->ForceSendEvents();
        Velkora::Logger().LogInfo(std::string(ServiceName()) + ": Force Send Events");
    }
}

// An early id is not kept here: before Initialize the call ends in a warning, and the caller has
// to pass the id again.
void OrvantaService::SetAppsFlyerId(std::string_view userId) {
    if (Orvanta* client = Client("SetAppsFlyerId")) client->SetAppsFlyerId(userId);
}

// Needs no Client() check, as a call before Initialize is expected here and gives no warning. Each
// early call replaces the level and the stage together, so (4, stage 2) followed by (5, no stage)
// leaves 5 without a stage.
void OrvantaService::SetGameLevelNumber(int gameLevel, std::optional<int> levelStage) {
    if (_orvanta)
        _orvanta->SetGameLevelNumber(gameLevel, levelStage);
    else
        _heldLevel.emplace(gameLevel, levelStage);
}

void OrvantaService::SetMinTimeBetweenSessionsMillis(int64_t millis) {
    if (Orvanta* client = Client("SetMinTimeBetweenSessionsMillis")) client->SetMinTimeBetweenSessionsMillis(millis);
}

// Turns every value into text, since the client takes a map of strings. The client receives a
// pointer to a local map, which is gone once this method returns. Properties given before
// Initialize are dropped with a warning.
void OrvantaService::SetAbProperties(std::string_view abbreviation, const Dictionary& properties) {
    std::map<std::string, std::string> texts;
    for (const auto& [k, v] : properties) texts[k] = v.ToText();
    if (Orvanta* client = Client("SetAbProperties")) client->SetAbProperties(abbreviation, &texts);
}

void OrvantaService::RemoveAbProperties() {
    if (Orvanta* client = Client("RemoveAbProperties")) client->RemoveAbProperties();
}

// ---- user ----

OrvantaUser::OrvantaUser(std::shared_ptr<OrvantaService> orvanta)
    : AbstractUserAnalytics(orvanta), _orvanta(std::move(orvanta)) {
    // Runs before the object can receive an id, so the first change check already works on the
    // values carried over from the old keys.
    MigrateOldKeysIfNeeded();
}

// Copies the two old id entries to the keys that GetPrefsKey builds, once per installation. A
// missing old entry is passed over, and the old entries themselves stay in the preferences.
void OrvantaUser::MigrateOldKeysIfNeeded() {
    platform::IPreferences& prefs = platform::Prefs();
    // Without this marker each start would copy the old values again and overwrite ids stored
    // since then.
    if (prefs.HasKey(OrvantaConstants::SaveKeys::OldPrefsMigration)) return;
    if (prefs.HasKey(OrvantaConstants::SaveKeys::LegacyAppsFlyerUserId))
        prefs.SetInt(GetPrefsKey(UserInfoConstants::SaveKeys::AppsFlyerUserId),
                     prefs.GetInt(OrvantaConstants::SaveKeys::LegacyAppsFlyerUserId));
    if (prefs.HasKey(OrvantaConstants::SaveKeys::LegacyFirebaseUserId))
        prefs.SetInt(GetPrefsKey(UserInfoConstants::SaveKeys::FirebaseUserId),
                     prefs.GetInt(OrvantaConstants::SaveKeys::LegacyFirebaseUserId));
    // The marker is written after the copies. If the process ends before it is stored, the next
    // start repeats the copying from the old entries, which are still there.
    prefs.SetInt(OrvantaConstants::SaveKeys::OldPrefsMigration, 1);
    prefs.Flush();
}

// Gives the client the id on every call, even an unchanged one, because the client is a new object
// in each run. Only the event depends on the comparison with the stored id: New sends
// "sdk_appsflyer_id", a different id sends "sdk_appsflyer_id_changed", and NoChanges sends
// nothing.
void OrvantaUser::SendAppsFlyerID(std::string_view id) {
    _orvanta->SetAppsFlyerId(id);
    DataStatus s = CheckDataForChanges(id, UserInfoConstants::SaveKeys::AppsFlyerUserId);
    if (s == DataStatus::NoChanges) return;
    _orvanta->SendEvent(s == DataStatus::New ? OrvantaConstants::EventName::AppsFlyerId
                                             : OrvantaConstants::EventName::AppsFlyerIdChanged,
                        Dictionary{{std::string(Param::AppsFlayerId), std::string(id)}}, std::nullopt, true);
}

// Same choice of event as for the AppsFlyer id, but this id travels only inside the event; there
// is no matching setter call on the client.
void OrvantaUser::SendFirebaseID(std::string_view id) {
    DataStatus s = CheckDataForChanges(id, UserInfoConstants::SaveKeys::FirebaseUserId);
    if (s == DataStatus::NoChanges) return;
    _orvanta->SendEvent(s == DataStatus::New ? OrvantaConstants::EventName::FirebaseAppInstanceId
                                             : OrvantaConstants::EventName::FirebaseAppInstanceIdChanged,
                        Dictionary{{std::string(Param::FirebaseAppInstanceId), std::string(id)}}, std::nullopt, true);
}

// Reads the consent strings and the duration from the form's loose dictionary by key, so these key
// texts must match those used by whoever fills info.Data. The event is forced, which makes the
// service flush right after sending it.
void OrvantaUser::SendCmpClosed(const CmpFormInfo& info) {
    Dictionary p{{std::string(Param::Num), info.FormNumber},
                 {std::string(Param::TcfString), info.Data.Get("tcf_string").ToText()},
                 {std::string(Param::AdditionalConsents), info.Data.Get("additional_consents").ToText()},
                 {std::string(Param::Time), TwoDecimals(info.Data.Get("time").AsFloat())}};
    _orvanta->SendEvent(OrvantaConstants::EventName::CmpChoice, std::move(p), std::nullopt, true);
}

void OrvantaUser::SendUsPrivacyClosed(const UsPrivacyFormInfo& info) {
    // Keeps three states apart: true, false and not known. An unset opt-out becomes an empty Value
    // instead of false, which would read as a decision by the user.
    auto optional = [](const std::optional<bool>& v) { return v ? Value(*v) : Value(); };
    Dictionary p{{std::string(Param::Num), info.FormNumber},
                 {std::string(Param::Time), TwoDecimals(info.Time)},
                 {std::string(Param::GppString), info.GppString},
                 {std::string(Param::GppSegmentsIds), info.GppSegmentsIds},
                 {std::string(Param::SaleOptOut), optional(info.SaleOptOut)},
                 {std::string(Param::SharingOptOut), optional(info.SharingOptOut)}};
    // Limits the error text to its first 1024 chars: a text of 1500 is cut to 1024 and a shorter
    // one stays whole. The parameter is left out when there was no parse error.
    if (info.ParseError) p.Set(Param::ParseError, info.ParseError->substr(0, 1024));
    _orvanta->SendEvent(OrvantaConstants::EventName::UsPrivacyChoice, std::move(p), std::nullopt, true);
}

// Reports start-up times with and without the part that depended on the user. Say the whole start
// took 2.5, module A took 1.5 with 0.5 user-dependent, and module B took 0.5 with none. A then
// gets init_time 1.5 and init_time_no_user 1.0, B gets only init_time 0.5, and the event gets
// sdk_init_time_no_user 2.0.
void OrvantaUser::SendVelkoraSdkInitialized(const IVelkoraInitInfo& initInfo) {
    Dictionary p{{std::string(Param::TimeSinceStartup), initInfo.TimeSinceStartup()},
                 {std::string(Param::SdkInitTime), initInfo.InitTime()}};
    Dictionary modules;
    float userTime = 0;
    for (const auto& [type, info] : initInfo.ModuleInfos()) {
        Dictionary m;
        for (const TimeRecord& r : info.Records) m.Set(r.Name, r.Time);
        m.Set(Param::InitTime, info.InitTime);
        const float dependent = info.UserDependentTime();
        // Written only when there was user-dependent time, so a module without this parameter has
        // nothing to subtract from its init_time.
        if (dependent > 0) m.Set(Param::WithoutUserInitTime, info.InitTime - dependent);
        userTime += dependent;
        modules.Set(info.Name, std::move(m));
    }
    // Uses the sum over all modules. With no user-dependent time the parameter is absent, and
    // modules_info is likewise absent when no module was recorded.
    if (userTime > 0) p.Set(Param::WithoutUserSdkInitTime, initInfo.InitTime() - userTime);
    if (!modules.Empty()) p.Set(Param::ModulesInfo, std::move(modules));
    _orvanta->SendEvent(OrvantaConstants::EventName::VlSdkInit, std::move(p), std::nullopt, true);
}

// ---- other families ----

OrvGameEventsAnalytics::OrvGameEventsAnalytics(std::shared_ptr<IGameEventsAnalyticsService> service,
                                               std::shared_ptr<IAnalytics> analytics,
                                               std::shared_ptr<IGameEventsConstants> constants)
    : DeepGameEventsAnalytics(std::move(service), analytics, std::move(constants)),
      _orvanta(std::dynamic_pointer_cast<IOrvanta>(analytics)) {}

// Parameters for the game-ready event, which TransformEventData then leaves without performance
// data. The start-up time excludes time spent in the background and is narrowed to float.
void OrvGameEventsAnalytics::FillGameReadyEventData(Dictionary& properties) {
    properties.Set(_constants->TimeSinceStartupParameter(), float(AppState::RealTimeSinceStartupWithoutBackground()));
    properties.Set("fps_drop_threshold", PerformanceAnalyticsSettings::Instance()._fpsDropThreshold);
}

// Passes the level on through IOrvanta. An event without a level changes nothing, so the client
// keeps the level it was last given.
void OrvGameEventsAnalytics::BeforeProcessEvent(GameEventsMask, std::optional<int> level, std::optional<int> stage,
                                                std::string_view) {
    if (level && _orvanta) _orvanta->SetGameLevelNumber(*level, stage);
}

// Only warns and never stops or alters the event. A "win" screen shown without a level logs
// "SendScreenShow: Please pass level argument for win screen!", whereas a "menu" screen, or a call
// that has a level, logs nothing.
void OrvGameEventsAnalytics::BeforeFillEventData(GameEventsMask e, std::optional<int> level, std::optional<int>,
                                                 std::string_view screen) {
    if ((e != GameEventsMask::ScreenShow && e != GameEventsMask::ScreenAction) || level) return;
    if (screen != "game" && screen != "win" && screen != "lose") return;
    Velkora::Logger().LogWarning(std::string(e == GameEventsMask::ScreenShow ? "SendScreenShow" : "SendScreenAction") +
                                 ": Please pass level argument for " + std::string(screen) + " screen!");
}

// Adds performance data to a copy, as the input is const. Game-ready data comes back unchanged,
// and the same content is returned when no performance service can be resolved.
Dictionary OrvGameEventsAnalytics::TransformEventData(GameEventsMask e, const Dictionary& data) {
    if (e == GameEventsMask::GameReady) return data;
    Dictionary copy = data;
    if (auto perf = Velkora::ServiceLocator().Resolve<IPerformanceAnalyticsService>())
        perf->AddPerformanceDataToEventProperties(copy);
    return copy;
}

// BidFloor arrives as text and is sent as a number. Empty or malformed text leaves the parameter
// out, so it is never sent as a misleading 0.
void OrvMediationAdsAnalyticsHelper::AddBidFloorParameter(Dictionary& parameters, const AdActionParams& p) {
    if (std::optional<double> floor = ParseDouble(p.BidFloor))
        parameters.Set(AdAnalyticsEvents::Parameters::BidFloor, *floor);
}

// Takes the dictionary by value, so callers can pass the result of CreateParameters directly. An
// empty ad unit id is left out; the other three parameters are set in every case.
Dictionary OrvDestroyParameters(Dictionary d, const AdActionParams& p) {
    d.Set("num", p.ShowInSessionCount);
    if (!p.AdUnitId.empty()) d.Set("adUnitId", p.AdUnitId);
    d.Set("creative_id", p.CreativeId);
    d.Set("revenue", p.Revenue);
    return d;
}

// Extends the base class's parameters. The reason is looked up only for a replaced ad, because
// GetReplacementReasonStringValue logs an error for None.
Dictionary OrvMediationInterstitialAdsAnalytics::CreateParameters(const AdActionParams& p, bool impression,
                                                                  bool mediation, bool network) const {
    Dictionary d =
        AbstractMediationInterstitialAdsAnalyticsWithCounters::CreateParameters(p, impression, mediation, network);
    if (p.Replacement.IsReplaced())
        d.Set(Param::REPLACEMENT_REASON,
              OrvantaConstants::GetReplacementReasonStringValue(p.Replacement.ReplacementType));
    OrvMediationAdsAnalyticsHelper::AddBidFloorParameter(d, p);
    return d;
}
// The three destroy events ask for mediation and network data but not for impression data, and get
// their revenue from OrvDestroyParameters instead.
void OrvMediationInterstitialAdsAnalytics::SendAdTryDestroy(const AdActionParams& p) {
    Send(TryDestroyEventName(), OrvDestroyParameters(CreateParameters(p, false, true, true), p), false);
}
void OrvMediationInterstitialAdsAnalytics::SendAdDestroy(const AdActionParams& p) {
    Send(DestroyEventName(), OrvDestroyParameters(CreateParameters(p, false, true, true), p), false);
}
void OrvMediationInterstitialAdsAnalytics::SendAdDestroyFailed(const AdActionParams& p) {
    Dictionary d = OrvDestroyParameters(CreateParameters(p, false, true, true), p);
    d.Set("errcode", p.ErrorCode);
    d.Set("errtext", p.ErrorMessage);
    Send(DestroyFailedEventName(), std::move(d), false);
}

// As for interstitials, but without a replacement reason: here the rewarded video is the ad being
// replaced, and OrvAdReplaceAnalytics reports that case.
Dictionary OrvMediationRewardedAdsAnalytics::CreateParameters(const AdActionParams& p, bool impression, bool mediation,
                                                              bool network) const {
    Dictionary d =
        AbstractMediationRewardedAdsAnalyticsWithCounters::CreateParameters(p, impression, mediation, network);
    OrvMediationAdsAnalyticsHelper::AddBidFloorParameter(d, p);
    return d;
}
void OrvMediationRewardedAdsAnalytics::SendAdTryDestroy(const AdActionParams& p) {
    Send(TryDestroyEventName(), OrvDestroyParameters(CreateParameters(p, false, true, true), p), false);
}
void OrvMediationRewardedAdsAnalytics::SendAdDestroy(const AdActionParams& p) {
    Send(DestroyEventName(), OrvDestroyParameters(CreateParameters(p, false, true, true), p), false);
}
void OrvMediationRewardedAdsAnalytics::SendAdDestroyFailed(const AdActionParams& p) {
    Dictionary d = OrvDestroyParameters(CreateParameters(p, false, true, true), p);
    d.Set("errcode", p.ErrorCode);
    d.Set("errtext", p.ErrorMessage);
    Send(DestroyFailedEventName(), std::move(d), false);
}

void OrvMediationInitializationAnalytics::SendDynamicBidFloorError(std::string_view countryCode,
                                                                   std::string_view errorType,
                                                                   std::string_view adFormat) {
    namespace Ad = AdAnalyticsEvents;
    analytics->SendEvent(Ad::DynamicBidFloor::Error,
                         Dictionary{{std::string(Ad::Parameters::ErrorType), std::string(errorType)},
                                    {std::string(Ad::Parameters::CountryCode), std::string(countryCode)},
                                    {std::string(Ad::Parameters::AdFormat), std::string(adFormat)}},
                         std::nullopt, false);
}

// Reports one direction only, a rewarded video replaced by an interstitial; any other pair returns
// without an event.
void OrvAdReplaceAnalytics::SendAdReplaced(const AdReplacementData& data) {
    if (data.OriginalAdType != AdType::RewardedVideo || data.ReplacementAdType != AdType::Interstitial) return;
    // Without parameters for the shown ad, the network name and revenue come from a
    // default-constructed AdActionParams, so both keys are still sent.
    const AdActionParams shown = data.ReplacementAdParams ? *data.ReplacementAdParams : AdActionParams{};
    Dictionary d{
        {std::string(AdNetworkParameter()), shown.AdNetworkName},
        {std::string(PlacementParameter()), data.Placement},
        {std::string(ReasonParameter()), OrvantaConstants::GetReplacementReasonStringValue(data.ReplacementType)},
        {std::string(InterstitialRevenueParameter()), shown.Revenue}};
    // The rewarded revenue is left out when the original ad is unknown, unlike the interstitial
    // revenue, which is always present.
    if (data.OriginalAdParams) d.Set(RewardedRevenueParameter(), data.OriginalAdParams->Revenue);
    Analytics->SendEvent(RewarderReplacedByInterstitialEventName(), std::move(d), std::nullopt, false);
}

// Ignores links from other sources; the comparison disregards case, so "AppsFlyer" passes. The
// link's dictionary becomes the event's properties as it is.
void OrvantaDeepLinkAnalytics::SendDeepLinkReceived(std::string_view sourceServiceName, const Dictionary& deepLink) {
    if (!EqualsIgnoreCase(sourceServiceName, "appsflyer")) return;
    _analytics->SendEvent(OrvantaConstants::EventName::DeepLinkReceived, deepLink, std::nullopt, false);
}

// ---- installer ----

void OrvantaInstaller::Install() {
    // Binds the settings before the base class installs the service, so they can already be
    // resolved during that step.
    ServiceLocator().Bind<OrvantaSettings>().FromInstance(OrvantaSettings::Instance());
    AbstractAnalyticsInstaller::Install();
}

void OrvantaInstaller::InstallAbTestsAnalytics(IAbTestsAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallAbTestsAnalytics(service);
    // The service registers itself, since it implements IAbTestsAnalytics and passes the
    // properties straight to the client.
    AddReporter<IAbTestsAnalytics>(Service());
}
void OrvantaInstaller::InstallAnalyticsCrossPromoAds(ICrossPromoAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallAnalyticsCrossPromoAds(service);
    InstallAnalyticsCrossPromoAds(std::make_shared<OrvCrossPromoBannerAdsAnalytics>(Service()), AdType::Banner);
}
void OrvantaInstaller::InstallAnalyticsMediationAds(IMediationAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallAnalyticsMediationAds(service);
    service.AddMediationInitializationAnalytics(std::make_shared<OrvMediationInitializationAnalytics>(Service()));
    InstallAnalyticsMediationAds(std::make_shared<OrvMediationBannerAdsAnalytics>(Service()), AdType::Banner);
    InstallAnalyticsMediationAds(std::make_shared<OrvMediationInterstitialAdsAnalytics>(Service()),
                                 AdType::Interstitial);
    InstallAnalyticsMediationAds(std::make_shared<OrvMediationRewardedAdsAnalytics>(Service()), AdType::RewardedVideo);
    InstallAnalyticsReplaceAds(std::make_shared<OrvAdReplaceAnalytics>(Service()));
}
void OrvantaInstaller::InstallAnalyticsUser(IUserAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallAnalyticsUser(service);
    // One object serves both interfaces. Two separate ones would each run the key migration and
    // work on the same stored ids.
    auto user = std::make_shared<OrvantaUser>(Service());
    AddReporter<IUserAnalytics>(user);
    AddReporter<IUserIdAnalytics>(user);
    AddReporter<IConversionAnalytics>(std::make_shared<OrvConversionAnalytics>(Service()));
}
void OrvantaInstaller::InstallApplicationHealthAnalytics(IApplicationHealthAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallApplicationHealthAnalytics(service);
    AddReporter<IApplicationHealthAnalytics>(std::make_shared<OrvantaApplicationHealth>(Service()));
}
void OrvantaInstaller::InstallRemotesAnalytics(IRemoteConfigAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallRemotesAnalytics(service);
    AddReporter<IRemoteConfigAnalytics>(std::make_shared<OrvantaRemoteConfigAnalytics>(Service()));
}
void OrvantaInstaller::InstallServiceResponseAnalytics(IServiceResponseAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallServiceResponseAnalytics(service);
    AddReporter<IServiceResponseAnalytics>(std::make_shared<OrvServicesResponseAnalytics>(Service()));
}
void OrvantaInstaller::InstallDeepLinkAnalytics(IDeepLinkAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallDeepLinkAnalytics(service);
    AddReporter<IDeepLinkAnalytics>(std::make_shared<OrvantaDeepLinkAnalytics>(Service()));
}
void OrvantaInstaller::InstallEconomicsAnalytics(IEconomicsAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallEconomicsAnalytics(service);
    AddReporter<IEconomicsAnalytics>(std::make_shared<OrvEconomicsAnalytics>(Service()));
}
// The only Install override here that doesn't call the base version. The service is resolved from
// the locator because the reporter takes a shared_ptr, which the reference parameter can't supply.
// The same reporter is then added under both game-event interfaces.
void OrvantaInstaller::InstallGameEventsAnalytics(IGameEventsAnalyticsService&) {
    auto reporter = MakeGameEventsAnalytics<OrvGameEventsAnalytics>(
        ServiceLocator().Resolve<IGameEventsAnalyticsService>(), Service(), std::make_shared<GameEventsConstants>());
    AddReporter<ICoreProgressionAnalytics>(reporter);
    AddReporter<IDeepGameEventsAnalytics>(reporter);
}
void OrvantaInstaller::InstallIAPAnalytics(IInAppPurchasesAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallIAPAnalytics(service);
    AddReporter<IInAppPurchasesAnalytics>(std::make_shared<OrvInAppPurchasesAnalytics>(Service()));
}
void OrvantaInstaller::InstallRateUsAnalytics(IRateUsAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallRateUsAnalytics(service);
    // Uses the common reporter directly, as the tutorial family does below; neither needs a class
    // of its own for Orvanta.
    AddReporter<IRateUsAnalytics>(std::make_shared<CommonRateUsAnalytics>(Service()));
}
void OrvantaInstaller::InstallTutorialAnalytics(ITutorialAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallTutorialAnalytics(service);
    AddReporter<ITutorialAnalytics>(std::make_shared<CommonTutorialAnalytics>(Service()));
}

}  // namespace velkora
