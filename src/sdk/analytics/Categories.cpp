/*
 * Passes analytics calls of each category on to the vendor services that ForEachVendor reaches
 * through the service locator for the matching interface. UserAnalyticsService also listens to
 * SDK, application and id events, so its handlers have to come off in Dispose before it goes away.
 * Ads take another path: reporters are registered with MediationAnalyticsService first, and an ad
 * event then reaches the reporters held for its ad type. The Common classes sit at the vendor end
 * and turn a call into a named event on one IAnalytics.
 */
#include "sdk/analytics/Categories.h"

#include <fmt/core.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "platform/Locale.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/analytics/Reporters.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/Initialization.h"
#include "sdk/core/ValueUtility.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/consent/ConsentManager.h"

namespace velkora {

namespace {
IServiceLocator& L() { return Velkora::ServiceLocator(); }

/// The first value of a "key : value" line of /proc/cpuinfo, or empty text.
std::string CpuInfoField(std::string_view key) {
    // If the file cannot be opened, the first getline fails and the result is empty text, the same
    // as for a missing key.
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        // Only the start of the line is compared, so the key has to be the full label: "model"
        // alone would also accept a "model name" line. For "model name : X" the result is "X" once
        // the blanks are trimmed.
        if (line.compare(0, key.size(), key) != 0) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        return ValueUtility::Trim(std::string_view(line).substr(colon + 1));
    }
    return {};
}

/// A frequency limit of the first core in MHz (the kernel gives kHz), or empty text.
std::string CpuFrequencyMhz(const char* file) {
    std::ifstream in(std::string("/sys/devices/system/cpu/cpu0/cpufreq/") + file);
    long long khz = 0;
    // A missing file, text that is not a number and a value of zero or less all give empty text.
    // The division drops the remainder: 3600000 kHz gives 3600 and 2999999 kHz gives 2999.
    if (!(in >> khz) || khz <= 0) return {};
    return std::to_string(khz / 1000);
}

// Spelled like the fixed "False" texts in Collect, so computed and constant flags look the same to
// a receiver.
std::string Flag(bool value) { return value ? "True" : "False"; }

std::string_view ReachabilityName(NetworkReachability r) {
    // There is no default label, so a compiler can warn when a new enumerator is not handled.
    // Whatever matches no case falls out to the last return and is reported as not reachable.
    switch (r) {
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
        case NetworkReachability::NotReachable:
            break;
    }
    return "NotReachable";
}
/// The engine version reported with the device information.
constexpr std::string_view kEngineVersion = "Swarmline 0.1";
#if defined(__x86_64__)
// Chosen when compiling, so it tells what the program was built for; an x86_64 build run through
// emulation on another processor still reports x86_64.
constexpr std::string_view kCpuType = "x86_64";
#elif defined(__aarch64__)
constexpr std::string_view kCpuType = "arm64";
#else
constexpr std::string_view kCpuType = "";
#endif
}  // namespace

Dictionary UserAnalyticsInfo::Collect() const {
    // A desktop has no battery, carrier or removable storage, and the SDK does not ask the graphics
    // driver or the display: those keys are sent empty, as a device that cannot tell would send them.
    const unsigned cores = std::thread::hardware_concurrency();
    // Both filesystem calls report through ec instead of throwing. current_path runs first and
    // space sets ec again, so the tests below see the outcome of space. If current_path fails it
    // returns an empty path, on which space fails too.
    std::error_code ec;
    const std::filesystem::space_info disk = std::filesystem::space(std::filesystem::current_path(ec), ec);
    const std::time_t now = std::time(nullptr);
    // The service may be absent; the connection is then reported as NotReachable.
    const auto reachability = L().Resolve<IInternetReachabilityService>();
    std::tm local{};
    // The reentrant form fills the tm of this call, where plain localtime would return storage
    // shared by the whole process.
    localtime_r(&now, &local);
    char time[32];
    // With a four-digit year the text takes 19 characters and a terminator, so the 32 bytes are
    // enough.
    std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &local);
    // Numbers go in as text too. A value that cannot be read can then be empty text under the same
    // key without a change of type.
    Dictionary d;
    d.Set("model", "desktop");
    d.Set("battery_level", "");
    d.Set("battery_status", "Unknown");
    d.Set("is_rooted", "False");
    d.Set("is_emulator", "False");
    d.Set("gpu_name", "");
    d.Set("gpu_vendor", "");
    d.Set("graphics_api", "OpenGLES3");
    d.Set("gpu_is_multithreaded", "False");
    d.Set("gpu_size", "");
    d.Set("cpu_info", "system");
    d.Set("cpu_name", CpuInfoField("model name"));
    d.Set("cpu_type", std::string(kCpuType));
    d.Set("cpu_vendor", CpuInfoField("vendor_id"));
    // hardware_concurrency gives 0 when the count is unknown, and that is sent as "0", not as
    // empty text.
    d.Set("cpu_cores", std::to_string(cores));
    d.Set("cpu_frequency_min", CpuFrequencyMhz("cpuinfo_min_freq"));
    d.Set("cpu_frequency_max", CpuFrequencyMhz("cpuinfo_max_freq"));
    d.Set("ram_free", "");
    d.Set("ram_total", "");
    d.Set("screen_orientation", "Portrait");
    d.Set("dpi", "");
    // This is the size of the window, not of the display, although the keys speak of the screen.
    d.Set("screen_width", std::to_string(engine::Screen::WindowWidth()));
    d.Set("screen_height", std::to_string(engine::Screen::WindowHeight()));
    d.Set("brightness", "");
    // Bytes become whole mebibytes, so 5 GiB is sent as 5120. available counts what an
    // unprivileged process may use and can be smaller than the free space of the disk.
    d.Set("storage_main_free", ec ? std::string() : std::to_string(disk.available / (1024 * 1024)));
    d.Set("storage_main_total", ec ? std::string() : std::to_string(disk.capacity / (1024 * 1024)));
    d.Set("storage_sd_free", "");
    d.Set("storage_sd_total", "");
    d.Set("locale", platform::SystemLanguage());
    d.Set("time", std::string(time));
    d.Set("conn_type", std::string(ReachabilityName(reachability ? reachability->Reachability()
                                                                 : NetworkReachability::NotReachable)));
    d.Set("conn_carrier", "");
    d.Set("headphones_plugged", "False");
    // Without a consent manager the key is left out altogether, which differs from a "False".
    if (auto consent = L().Resolve<IConsentManager>())
        d.Set("is_gdpr_zone", Flag(consent->FormType() == ConsentFormType::Cmp));
    d.Set("engine_version", std::string(kEngineVersion));
    d.Set("sdk_version", Velkora::SDK_VERSION);
    d.Set("volume_music_value", ValueUtility::ToStringInvariant(
                                    AbstractMediationFullScreenAdsAnalyticsWithCounters::DeviceVolume(), 2, true));
    d.Set("volume_music_muted", Flag(AbstractMediationFullScreenAdsAnalyticsWithCounters::DeviceMuted()));
    return d;
}

// ---- user ----

UserAnalyticsService::UserAnalyticsService() {
    // Subscribed in the constructor, so the init event is heard even before ResolveDependencies
    // has run. The observer has to be registered with the locator by now, as it is not looked up
    // again later.
    _initObserver = L().Resolve<IInitObserver>();
    // The handler captures this and is filed under this as its owner, which is how Dispose finds
    // it again.
    if (_initObserver)
        _initObserver->OnInitDataReady().Add(Handler<const IVelkoraInitInfo&>(
            this, [this](const IVelkoraInitInfo& info) { SendVelkoraSdkInitialized(info); }));
}

// Works after an explicit Dispose too: the pointers are null and the source list is empty by then,
// so nothing is removed twice.
UserAnalyticsService::~UserAnalyticsService() { Dispose(); }

// Each dependency may be missing. Without a collector a default one is made; without the
// dispatcher or the user information the events they would raise are simply not forwarded.
void UserAnalyticsService::ResolveDependencies(IServiceLocator& locator) {
    _userAnalyticsInfo = locator.Resolve<IUserAnalyticsInfo>();
    // The namespace is spelled out because inside this class the plain name UserAnalyticsInfo
    // means the member function.
    if (!_userAnalyticsInfo) _userAnalyticsInfo = std::make_shared<velkora::UserAnalyticsInfo>();
    _appEvents = locator.Resolve<IAppEventsDispatcher>();
    if (_appEvents) {
        _appEvents->OnPause().Add(Handler<bool>(this, [this](bool paused) {
            if (paused)
                SendAppBackground();
            else
                SendAppForeground();
        }));
        // The dispatcher is a component of the SDK's object and can go first.
        _appEvents->OnDispatcherDestroy().Add(Handler<>(this, [this] { _appEvents.reset(); }));
    }
    _userInfo = locator.Resolve<UserInfo>();
    if (_userInfo) {
        _userInfo->FirebaseIDChanged().Add(
            Handler<std::string_view>(this, [this](std::string_view id) { OnFirebaseIdChanged(id); }));
        _userInfo->AppsFlyerIDChanged().Add(
            Handler<std::string_view>(this, [this](std::string_view id) { OnAppsFlyerIdChanged(id); }));
    }
}

void UserAnalyticsService::Dispose() {
    // Handlers come off before the pointers are dropped, since the pointers are the way to reach
    // the events. The sources are shared and can outlive this object, and a handler left behind
    // would call into a destroyed service.
    if (_initObserver) _initObserver->OnInitDataReady().Remove(HandlerKeyOf(this));
    if (_appEvents) {
        _appEvents->OnPause().Remove(HandlerKeyOf(this));
        _appEvents->OnDispatcherDestroy().Remove(HandlerKeyOf(this));
    }
    if (_userInfo) {
        _userInfo->FirebaseIDChanged().Remove(HandlerKeyOf(this));
        _userInfo->AppsFlyerIDChanged().Remove(HandlerKeyOf(this));
    }
    for (const auto& source : _conversionSources) source->OnConversionDataReceived().Remove(HandlerKeyOf(this));
    // Gives up the shared ownership taken in RegisterConversionSource. A source registered again
    // after this is no longer a duplicate and is subscribed anew.
    _conversionSources.clear();
    // _userAnalyticsInfo is not reset with the others, so UserAnalyticsInfo keeps returning the
    // same collector after Dispose.
    _initObserver.reset();
    _appEvents.reset();
    _userInfo.reset();
}

const IUserAnalyticsInfo& UserAnalyticsService::UserAnalyticsInfo() const {
    // Serves calls made before ResolveDependencies has set a collector. It is static so that the
    // returned reference stays valid after the function ends.
    static const velkora::UserAnalyticsInfo fallback;
    if (_userAnalyticsInfo) return *_userAnalyticsInfo;
    return fallback;
}

void UserAnalyticsService::SendUserInfo() {
    // Posted from another thread, this runs later and holds only the plain pointer this, so the
    // service has to live until the posted call is done.
    auto send = [this] {
        // Collected inside the lambda, and so on the thread that sends. It is done once for all
        // vendors, since each Collect reads /proc, the CPU frequency files and the disk state
        // again.
        const Dictionary data = UserAnalyticsInfo().Collect();
        ForEachVendor<IUserAnalytics>(L(), [&](IUserAnalytics& v) { v.SendUserInfo(UserAnalyticsInfo(), data); });
    };
    // The work is posted only when a dispatcher is there and says that this is another thread.
    // Without a dispatcher the thread cannot be told, and the information is sent at once by the
    // caller.
    if (auto dispatcher = L().Resolve<MainThreadDispatcher>(); dispatcher && !dispatcher->IsMainThread())
        engine::Engine::Post(send);
    else
        send();
}
void UserAnalyticsService::SendAppBackground() {
    ForEachVendor<IUserAnalytics>(L(), [](IUserAnalytics& v) { v.SendAppBackground(); });
}
void UserAnalyticsService::SendAppForeground() {
    ForEachVendor<IUserAnalytics>(L(), [](IUserAnalytics& v) { v.SendAppForeground(); });
}
void UserAnalyticsService::SendVelkoraSdkInitialized(const IVelkoraInitInfo& initInfo) {
    ForEachVendor<IUserAnalytics>(L(), [&](IUserAnalytics& v) { v.SendVelkoraSdkInitialized(initInfo); });
}
void UserAnalyticsService::SendCmpClosed(const CmpFormInfo& info) {
    ForEachVendor<IUserAnalytics>(L(), [&](IUserAnalytics& v) { v.SendCmpClosed(info); });
}
void UserAnalyticsService::SendUsPrivacyClosed(const UsPrivacyFormInfo& info) {
    ForEachVendor<IUserAnalytics>(L(), [&](IUserAnalytics& v) { v.SendUsPrivacyClosed(info); });
}
void UserAnalyticsService::SendTryShowUpdateCmp(int formNumber) {
    ForEachVendor<IUserAnalytics>(L(), [&](IUserAnalytics& v) { v.SendTryShowUpdateCmp(formNumber); });
}
void UserAnalyticsService::SendTryShowUpdateUsPrivacy(int formNumber) {
    ForEachVendor<IUserAnalytics>(L(), [&](IUserAnalytics& v) { v.SendTryShowUpdateUsPrivacy(formNumber); });
}
void UserAnalyticsService::RegisterConversionSource(std::shared_ptr<IConversionSource> source) {
    // A source already in the list is left alone; a second handler would send each of its
    // conversions to the vendors twice.
    if (!source || std::find(_conversionSources.begin(), _conversionSources.end(), source) != _conversionSources.end())
        return;
    // The list shares ownership of the source, so it is still there when Dispose has to take the
    // handler off.
    _conversionSources.push_back(source);
    source->OnConversionDataReceived().Add(Handler<IConversionSource&, const Dictionary&>(
        this, [this](IConversionSource& s, const Dictionary& data) { OnConversion(s, data); }));
}
void UserAnalyticsService::OnConversion(IConversionSource& source, const Dictionary& data) {
    // The name of the source goes along with the data, because several sources can be registered
    // and the data alone need not tell them apart.
    ForEachVendor<IConversionAnalytics>(L(),
                                        [&](IConversionAnalytics& v) { v.SendConversion(source.ServiceName(), data); });
}
void UserAnalyticsService::OnFirebaseIdChanged(std::string_view id) {
    // Ids have an interface of their own, IUserIdAnalytics, separate from the one that carries the
    // other user events.
    ForEachVendor<IUserIdAnalytics>(L(), [&](IUserIdAnalytics& v) { v.SendFirebaseID(id); });
}
void UserAnalyticsService::OnAppsFlyerIdChanged(std::string_view id) {
    ForEachVendor<IUserIdAnalytics>(L(), [&](IUserIdAnalytics& v) { v.SendAppsFlyerID(id); });
}

// ---- economy ----

Dictionary VirtualCurrencyAnalyticsParams::CreateProperties() const {
    // The cast makes the amount under "value" a 64-bit integer whatever the type of the field.
    // current_value is stored with the type its field has.
    return Dictionary{{"name", Name},
                      {"category", Category},
                      {"placement", Placement},
                      {"current_value", CurrentValue},
                      {"value", static_cast<int64_t>(Value)},
                      {"type", Type}};
}

void EconomicsAnalyticsService::SendVirtualCurrencySpend(const VirtualCurrencyAnalyticsParams& p,
                                                         const AnalyticsEventCustomParameters* c) {
    // The custom parameters go on unresolved: each entry has its own vendor mask, which can be
    // applied only where the vendor is known.
    ForEachVendor<IEconomicsAnalytics>(L(), [&](IEconomicsAnalytics& v) { v.SendVirtualCurrencySpend(p, c); });
}
void EconomicsAnalyticsService::SendVirtualCurrencyEarn(const VirtualCurrencyAnalyticsParams& p,
                                                        const AnalyticsEventCustomParameters* c) {
    ForEachVendor<IEconomicsAnalytics>(L(), [&](IEconomicsAnalytics& v) { v.SendVirtualCurrencyEarn(p, c); });
}
void EconomicsAnalyticsService::SetCurrenciesBalance(const Dictionary* balance) {
    // The new balance replaces the old one instead of being merged. After gold 5 and gems 2, a
    // call with gold 7 leaves gold alone, and null leaves an empty balance. The old content goes
    // first, so the argument must not point to the stored dictionary itself.
    _currenciesBalance = Dictionary{};
    if (balance)
        for (const auto& [name, amount] : *balance) _currenciesBalance.Set(name, amount);
}

// ---- tutorial, rate us ----

void TutorialAnalyticsService::NotifyTutorialStepCompleted(std::string_view step,
                                                           const AnalyticsEventCustomParameters* c) {
    // Only passes the step on; the event name and the property are chosen at the vendor end, as
    // CommonTutorialAnalytics does below.
    ForEachVendor<ITutorialAnalytics>(L(), [&](ITutorialAnalytics& v) { v.NotifyTutorialStepCompleted(step, c); });
}
void TutorialAnalyticsService::NotifyTutorialStepSkipped(std::string_view step,
                                                         const AnalyticsEventCustomParameters* c) {
    ForEachVendor<ITutorialAnalytics>(L(), [&](ITutorialAnalytics& v) { v.NotifyTutorialStepSkipped(step, c); });
}
void RateUsAnalyticsService::NotifyRateUs(std::string_view placement, std::string_view rateResult,
                                          const AnalyticsEventCustomParameters* c) {
    ForEachVendor<IRateUsAnalytics>(L(), [&](IRateUsAnalytics& v) { v.NotifyRateUs(placement, rateResult, c); });
}

namespace {
// Picks the custom parameters meant for this vendor. A null pointer, an empty set and a set whose
// entries all go to other vendors give the same result, no dictionary, so SendEvent has one form
// of "nothing" to deal with. An entry with the mask Firebase alone gives none for AppsFlyer.
std::optional<Dictionary> Resolve(const IAnalytics& a, const AnalyticsEventCustomParameters* c) {
    if (!c) return std::nullopt;
    Dictionary d;
    c->ResolveFor(a.ServiceName(), d);
    return d.Empty() ? std::nullopt : std::optional<Dictionary>(std::move(d));
}
}  // namespace

void CommonTutorialAnalytics::NotifyTutorialStepCompleted(std::string_view step,
                                                          const AnalyticsEventCustomParameters* c) {
    // The step and the custom parameters travel in separate arguments, so a custom key also called
    // "step" does not overwrite the real one here. _analytics has to be set before any of these
    // calls.
    _analytics->SendEvent("tutorial", Dictionary{{"step", std::string(step)}}, Resolve(*_analytics, c), false);
}
void CommonTutorialAnalytics::NotifyTutorialStepSkipped(std::string_view step,
                                                        const AnalyticsEventCustomParameters* c) {
    // A skipped step has an event name of its own; its properties have the same form as those of a
    // completed step.
    _analytics->SendEvent("tutorial_skip", Dictionary{{"step", std::string(step)}}, Resolve(*_analytics, c), false);
}
void CommonRateUsAnalytics::NotifyRateUs(std::string_view placement, std::string_view rateResult,
                                         const AnalyticsEventCustomParameters* c) {
    _analytics->SendEvent("rate_us",
                          Dictionary{{"placement", std::string(placement)}, {"rate_result", std::string(rateResult)}},
                          Resolve(*_analytics, c), false);
}

// ---- health, responses, deep links ----

void ApplicationHealthAnalyticsService::LogLowMemoryEvent(const Dictionary& p) {
    // The verbosity level does not apply to low memory; it governs only the three hang reports
    // that follow.
    ForEachVendor<IApplicationHealthAnalytics>(L(), [&](IApplicationHealthAnalytics& v) { v.LogLowMemoryEvent(p); });
}
void ApplicationHealthAnalyticsService::LogAnrDetected(const Dictionary& p) {
    // A detected hang is sent at All only, so Minimal stops it just as None does.
    if (_analyticsSendingVerbosityLevel != AnrCheckerAnalyticsVerbosityLevel::All) return;
    ForEachVendor<IApplicationHealthAnalytics>(L(), [&](IApplicationHealthAnalytics& v) { v.LogAnrDetected(p); });
}
void ApplicationHealthAnalyticsService::LogAnrFalsePositive(const Dictionary& p) {
    // Uses the same level as LogAnrDetected, so a receiver that gets the detected hangs also gets
    // the reports that take them back.
    if (_analyticsSendingVerbosityLevel != AnrCheckerAnalyticsVerbosityLevel::All) return;
    ForEachVendor<IApplicationHealthAnalytics>(L(), [&](IApplicationHealthAnalytics& v) { v.LogAnrFalsePositive(p); });
}
void ApplicationHealthAnalyticsService::LogAnrPreviousSession(const Dictionary& p) {
    // The one hang report that Minimal lets through. At Minimal a hang of the previous session is
    // sent while those detected in this one are not; None stops it too.
    if (_analyticsSendingVerbosityLevel == AnrCheckerAnalyticsVerbosityLevel::None) return;
    ForEachVendor<IApplicationHealthAnalytics>(L(),
                                               [&](IApplicationHealthAnalytics& v) { v.LogAnrPreviousSession(p); });
}

void ServiceResponseAnalyticsService::SendResponseFromService(std::string_view serviceName,
                                                              std::string_view requestName, int code,
                                                              std::string_view message) {
    // Only the exact code 200 counts as success. Another code of the 2xx range, such as 204, is
    // passed to the vendors like a failure.
    if (code == 200) {
        Velkora::Logger().LogInfo(
            fmt::format("Ignore response from {} because it was successful (code 200)", serviceName));
        return;
    }
    ForEachVendor<IServiceResponseAnalytics>(
        L(), [&](IServiceResponseAnalytics& v) { v.SendServiceResponse(serviceName, requestName, code, message); });
}

void DeepLinkAnalyticsService::SendDeepLinkReceived(std::string_view source, const Dictionary& deepLink) {
    ForEachVendor<IDeepLinkAnalytics>(L(), [&](IDeepLinkAnalytics& v) { v.SendDeepLinkReceived(source, deepLink); });
}

// ---- remote configuration, A/B ----

void RemoteConfigAnalyticsService::SendRemotesRequested(std::string_view s) {
    ForEachVendor<IRemoteConfigAnalytics>(L(), [&](IRemoteConfigAnalytics& v) { v.SendRemotesRequested(s); });
}
void RemoteConfigAnalyticsService::SendRemotesResponse(std::string_view s, const Dictionary& kv) {
    ForEachVendor<IRemoteConfigAnalytics>(L(), [&](IRemoteConfigAnalytics& v) { v.SendRemotesResponse(s, kv); });
}
void RemoteConfigAnalyticsService::SendRemotesResponseError(std::string_view s, std::string_view e) {
    ForEachVendor<IRemoteConfigAnalytics>(L(), [&](IRemoteConfigAnalytics& v) { v.SendRemotesResponseError(s, e); });
}
void RemoteConfigAnalyticsService::SendRemotesUpdate(std::string_view s, const Dictionary& values) {
    ForEachVendor<IRemoteConfigAnalytics>(L(), [&](IRemoteConfigAnalytics& v) { v.SendRemotesUpdate(s, values); });
}

void AbTestsAnalyticsService::SetAbProperties(std::string_view abbreviation, const Dictionary& properties) {
    ForEachVendor<IAbTestsAnalytics>(L(), [&](IAbTestsAnalytics& v) { v.SetAbProperties(abbreviation, properties); });
}
void AbTestsAnalyticsService::RemoveAbProperties() {
    // No abbreviation is passed, unlike in SetAbProperties, so a vendor is not told of one test to
    // limit the removal to.
    ForEachVendor<IAbTestsAnalytics>(L(), [](IAbTestsAnalytics& v) { v.RemoveAbProperties(); });
}

// ---- ads ----

void MediationAnalyticsService::AddMediationInitializationAnalytics(
    std::shared_ptr<IMediationInitializationAnalytics> reporter) {
    // Reporters are compared by pointer, so the same object is not told twice, while two objects
    // of the same class both stay.
    if (!reporter || std::find(_init.begin(), _init.end(), reporter) != _init.end()) return;
    _init.push_back(reporter);
    // A reporter that can also handle custom adapters goes into a second list that shares
    // ownership. The cast is done once here, so the sending methods need none, and the duplicate
    // check above covers both lists.
    if (auto custom = std::dynamic_pointer_cast<IMediationInitializationAnalyticsWithCustomAdapters>(reporter))
        _custom.push_back(custom);
}

void MediationAnalyticsService::AddAnalyticsAds(std::shared_ptr<IMediationAdsAnalytics> reporter, AdType adType) {
    if (!reporter) return;
    // Reporters are grouped by ad type in a plain sequence of pairs, searched from the front; the
    // group is made when its type is first registered.
    auto it = std::find_if(_ads.begin(), _ads.end(), [&](const auto& e) { return e.first == adType; });
    // insert returns the position of the new group, so the next line can use the iterator in both
    // cases. The old end iterator would no longer be valid after the insertion.
    if (it == _ads.end()) it = _ads.insert(_ads.end(), {adType, {}});
    // The duplicate check looks at one ad type only, so one reporter can serve several types but
    // is called once for each event.
    if (std::find(it->second.begin(), it->second.end(), reporter) == it->second.end()) it->second.push_back(reporter);
}

void MediationAnalyticsService::AddAdReplaceAnalytics(std::shared_ptr<IAdReplaceAnalytics> reporter) {
    if (!reporter) return;
    // A duplicate is refused here too, but with an error in the log, where the other two Add
    // methods skip it silently.
    if (std::find(_replace.begin(), _replace.end(), reporter) != _replace.end()) {
        // fmt prints an address for void pointers only, hence the cast; the address is what
        // identifies the reporter in the log.
        Velkora::Logger().LogError(fmt::format("[MediationAnalyticsService]: AddAdReplaceAnalytics: {} already present",
                                               static_cast<const void*>(reporter.get())));
        return;
    }
    _replace.push_back(std::move(reporter));
}

// The common path of the ad events: logs the operation, then calls f with each reporter registered
// for the ad type of p. An event whose type has no reporters is logged and goes no further.
template <class F>
void MediationAnalyticsService::ToReporters(std::string_view operation, const AdActionParams& p, F&& f) {
    Velkora::Logger().LogInfo([&] {
        return fmt::format("MediationAnalyticsService: {}: Mediation: {}, AdType: {}", operation, p.MediationName,
                           AdTypeName(p.Type));
    });
    // The inner loop walks a copy of the type's reporters. A reporter registered for this type
    // during a call therefore does not disturb the walk and first hears the next event, and the
    // copied shared pointers keep the current ones alive until the loop ends.
    for (auto& [type, reporters] : _ads)
        if (type == p.Type)
            for (auto& r : std::vector(reporters)) f(*r);
}

// This method and those down to SendAdDestroyFailed differ only in the operation. Its name appears
// twice, as text for the log and as the method called, and the compiler does not check that the
// two agree.
void MediationAnalyticsService::SendAdRequested(const AdActionParams& p) {
    ToReporters("SendAdRequested", p, [&](IMediationAdsAnalytics& r) { r.SendAdRequested(p); });
}
void MediationAnalyticsService::SendAdLoaded(const AdActionParams& p) {
    ToReporters("SendAdLoaded", p, [&](IMediationAdsAnalytics& r) { r.SendAdLoaded(p); });
}
void MediationAnalyticsService::SendAdLoadFailed(const AdActionParams& p) {
    ToReporters("SendAdLoadFailed", p, [&](IMediationAdsAnalytics& r) { r.SendAdLoadFailed(p); });
}
void MediationAnalyticsService::SendAdTryShow(const AdActionParams& p) {
    ToReporters("SendAdTryShow", p, [&](IMediationAdsAnalytics& r) { r.SendAdTryShow(p); });
}
void MediationAnalyticsService::SendAdShow(const AdActionParams& p) {
    ToReporters("SendAdShow", p, [&](IMediationAdsAnalytics& r) { r.SendAdShow(p); });
}
void MediationAnalyticsService::SendAdShowFailed(const AdActionParams& p) {
    ToReporters("SendAdShowFailed", p, [&](IMediationAdsAnalytics& r) { r.SendAdShowFailed(p); });
}
void MediationAnalyticsService::SendAdFullyWatched(const AdActionParams& p) {
    ToReporters("SendAdFullyWatched", p, [&](IMediationAdsAnalytics& r) { r.SendAdFullyWatched(p); });
}
void MediationAnalyticsService::SendAdClosed(const AdActionParams& p) {
    ToReporters("SendAdClosed", p, [&](IMediationAdsAnalytics& r) { r.SendAdClosed(p); });
}
void MediationAnalyticsService::SendAdClicked(const AdActionParams& p) {
    ToReporters("SendAdClicked", p, [&](IMediationAdsAnalytics& r) { r.SendAdClicked(p); });
}
void MediationAnalyticsService::SendAdImpressionReceived(const AdActionParams& p) {
    ToReporters("SendAdImpressionReceived", p, [&](IMediationAdsAnalytics& r) { r.SendAdImpressionReceived(p); });
}
void MediationAnalyticsService::SendAdTryDestroy(const AdActionParams& p) {
    ToReporters("SendAdTryDestroy", p, [&](IMediationAdsAnalytics& r) { r.SendAdTryDestroy(p); });
}
void MediationAnalyticsService::SendAdDestroy(const AdActionParams& p) {
    ToReporters("SendAdDestroy", p, [&](IMediationAdsAnalytics& r) { r.SendAdDestroy(p); });
}
void MediationAnalyticsService::SendAdDestroyFailed(const AdActionParams& p) {
    ToReporters("SendAdDestroyFailed", p, [&](IMediationAdsAnalytics& r) { r.SendAdDestroyFailed(p); });
}

// A replacement concerns two ad types, the original and the one shown instead, so these reporters
// are not grouped by type and each gets all replacements.
void MediationAnalyticsService::SendAdReplaced(const AdReplacementData& data) {
    Velkora::Logger().LogInfo(fmt::format("{}: {}: {} -> {} ({})", "MediationAnalyticsService", "SendAdReplaced",
                                          AdTypeName(data.OriginalAdType), AdTypeName(data.ReplacementAdType),
                                          AdReplacementTypeName(data.ReplacementType)));
    // With a vector as its argument, std::vector(...) makes a copy and not a vector of vectors.
    // The temporary lives as long as the loop, so reporters added meanwhile are left for the next
    // call.
    for (auto& r : std::vector(_replace)) r->SendAdReplaced(data);
}

void MediationAnalyticsService::SendMediationInit(std::string_view m, std::string_view v) {
    // The log line carries the first argument only; the reporters get both.
    Velkora::Logger().LogInfo(fmt::format("MediationAnalyticsService: SendMediationInit: {}", m));
    // These events belong to the mediation as a whole and have no ad type, so the whole list is
    // told, including the reporters that are also in _custom.
    for (auto& r : std::vector(_init)) r->SendMediationInit(m, v);
}
void MediationAnalyticsService::SendMediationInitSuccess(std::string_view m, std::string_view v) {
    Velkora::Logger().LogInfo(fmt::format("MediationAnalyticsService: SendMediationInitSuccess: {}", m));
    for (auto& r : std::vector(_init)) r->SendMediationInitSuccess(m, v);
}
void MediationAnalyticsService::SendMediationInitFail(std::string_view m, std::string_view v) {
    Velkora::Logger().LogInfo(fmt::format("MediationAnalyticsService: SendMediationInitFail: {}", m));
    for (auto& r : std::vector(_init)) r->SendMediationInitFail(m, v);
}
void MediationAnalyticsService::SendDynamicBidFloorError(std::string_view c, std::string_view e, std::string_view f) {
    // Uses the initialization reporters although it is not an initialization step, and writes no
    // log line, unlike the three methods before it.
    for (auto& r : std::vector(_init)) r->SendDynamicBidFloorError(c, e, f);
}

namespace {
void LogCustom(std::string_view operation, const CustomAdapterRequestAdData& d) {
    // The text is handed over as a callable that refers to the arguments of this function, so the
    // logger has to run it before LogInfo returns.
    Velkora::Logger().LogInfo([&] {
        return fmt::format("MediationAnalyticsService: {}: Mediation: {}, Adapter: {}, AdType: {}", operation,
                           d.Mediation, d.Adapter, AdTypeName(d.Type));
    });
}
}  // namespace

void MediationAnalyticsService::SendCustomAdapterAdRequestStart(const CustomAdapterRequestAdData& d) {
    LogCustom("SendCustomAdapterAdRequestStart", d);
    // Only reporters that passed the cast in AddMediationInitializationAnalytics are in this list.
    // They are not grouped by ad type; the type is part of the data they get.
    for (auto& r : std::vector(_custom)) r->SendCustomAdapterAdRequestStart(d);
}
void MediationAnalyticsService::SendCustomAdapterAdRequestSuccess(const CustomAdapterRequestAdData& d) {
    LogCustom("SendCustomAdapterAdRequestSuccess", d);
    for (auto& r : std::vector(_custom)) r->SendCustomAdapterAdRequestSuccess(d);
}
void MediationAnalyticsService::SendCustomAdapterAdRequestFail(const CustomAdapterRequestAdData& d) {
    LogCustom("SendCustomAdapterAdRequestFail", d);
    for (auto& r : std::vector(_custom)) r->SendCustomAdapterAdRequestFail(d);
}
void MediationAnalyticsService::SendCustomAdapterAdRequestTimeout(const CustomAdapterRequestAdData& d) {
    LogCustom("SendCustomAdapterAdRequestTimeout", d);
    // A timeout is reported by this call alone. SendCustomAdapterAdRequestFail is not called as
    // well, so a reporter that counts failed requests has to add the timeouts itself.
    for (auto& r : std::vector(_custom)) r->SendCustomAdapterAdRequestTimeout(d);
}

}  // namespace velkora
