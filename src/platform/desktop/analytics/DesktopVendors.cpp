// The desktop back ends of the analytics vendors. They answer every call at once and record it in the
// vendor's outbox. Keys and tokens handed to them are never written: a line only says one was given.
// The attribution vendor's conversion data and deep link can be fed from attribution/appsflyer.json in
// the data folder: {"conversion": {...}, "deep_link": {"status": "found", "deferred": true, "data": {...}}}.
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "platform/AppMetricaSdk.h"
#include "platform/AppStore.h"
#include "platform/AppsFlyerSdk.h"
#include "platform/FacebookSdk.h"
#include "platform/Files.h"
#include "platform/FirebaseSdk.h"
#include "platform/GameAnalyticsSdk.h"
#include "platform/OrvantaPlatform.h"
#include "platform/desktop/analytics/Outbox.h"

namespace platform::desktop {

namespace {

using Json = nlohmann::ordered_json;

/// A JSON object text as a value; text that is not JSON is kept as text.
Json Embedded(std::string_view text) {
    // Empty text becomes {}, so a line still has the field as an object. The parse runs with
    // exceptions off and marks bad input as discarded: {"a":1} is nested as an object, while the
    // broken text {a is kept as the string "{a". Valid JSON of another kind, such as 5, stays that
    // kind.
    if (text.empty()) return Json::object();
    Json j = Json::parse(text, nullptr, false);
    return j.is_discarded() ? Json(std::string(text)) : j;
}

// Starting from Json::object() makes an empty map come out as {} and not null. The source is a
// std::map, so the keys are written in sorted order and equal input gives equal text.
Json Map(const std::map<std::string, std::string>& values) {
    Json j = Json::object();
    for (const auto& [k, v] : values) j[k] = v;
    return j;
}

// Turns one vendor call into one flat JSON object and hands it to that vendor's Outbox. Neither
// class takes a lock, so calls for one vendor must not overlap across threads.
class Recorder {
public:
    explicit Recorder(std::string vendor) : _outbox(std::move(vendor)) {}
    void Record(std::string_view call, Json args = Json::object()) {
        Json line = Json::object();
        // Set first because ordered_json keeps insertion order, so each line begins with the call
        // name. The arguments are then copied to the same level, which means that an argument
        // named "call" would replace it; no caller here uses that key.
        line["call"] = call;
        for (auto& [k, v] : args.items()) line[k] = v;
        // dump without an indent gives a single line and escapes line breaks inside strings, which
        // the one-object-per-line file depends on. It throws on strings that are not valid UTF-8,
        // so callers must pass UTF-8 text.
        _outbox.Write(line.dump());
    }

private:
    Outbox _outbox;
};

// Each method maps to one outbox line. The event methods take their extra fields as JSON text,
// which Embedded nests as a value, so that the line can be searched without parsing a string
// inside a string.
class DesktopGameAnalytics final : public IGameAnalyticsSdk {
public:
    void SetInfoLog(bool enabled) override { _r.Record("setInfoLog", {{"enabled", enabled}}); }
    void Initialize() override { _r.Record("initialize"); }
    void SubscribeImpressionListener() override { _r.Record("subscribeImpressionListener"); }
    void ProgressionEvent(std::string_view status, std::string_view progression01, std::string_view fields) override {
        // fields is written even when the text is empty, as {}. DesignEvent differs: it leaves the
        // key out.
        _r.Record("progressionEvent",
                  {{"status", status}, {"progression01", progression01}, {"fields", Embedded(fields)}});
    }
    void AdEvent(std::string_view action, std::string_view adType, std::string_view sdkName, std::string_view placement,
                 std::string_view fields) override {
        _r.Record("adEvent", {{"action", action},
                              {"adType", adType},
                              {"sdkName", sdkName},
                              {"placement", placement},
                              {"fields", Embedded(fields)}});
    }
    void BusinessEventGooglePlay(std::string_view currency, int amount, std::string_view itemType,
                                 std::string_view itemId, std::string_view cartType, std::string_view receipt,
                                 std::string_view signature) override {
        // Receipts and signatures are the store's proof of a purchase: recorded only as present.
        _r.Record("businessEventGooglePlay", {{"currency", currency},
                                              {"amount", amount},
                                              {"itemType", itemType},
                                              {"itemId", itemId},
                                              {"cartType", cartType},
                                              {"hasReceipt", !receipt.empty()},
                                              {"hasSignature", !signature.empty()}});
    }
    void DesignEvent(std::string_view eventName, std::string_view fields) override {
        Json args = {{"event", eventName}};
        // An event without fields is recorded as just {"call":"designEvent","event":...}, so a
        // missing key means that the caller passed no text at all.
        if (!fields.empty()) args["fields"] = Embedded(fields);
        _r.Record("designEvent", args);
    }

private:
    Recorder _r{"gameanalytics"};
};

// Two methods here take a callback, and both record the call first and then run the callback
// before they return. Callers must therefore be ready for the answer while still inside their own
// call.
class DesktopFirebase final : public IFirebaseSdk {
public:
    void CheckAndFixDependencies(DependencyCallback done) override {
        _r.Record("checkAndFixDependencies");
        // Reports Available with no error text, so start-up code that waits for this check goes
        // straight on. An empty callback is allowed.
        if (done) done(FirebaseDependencyStatus::Available, std::nullopt);
    }
    void SetLogLevel(FirebaseLogLevel level) override {
        // Indexed by the enum's numeric value, so 0 gives "Debug" and 2 gives "Error". The order
        // must match the enum, and a new level needs a new entry, or the lookup reads past the
        // table.
        static constexpr const char* kNames[] = {"Debug", "Warning", "Error"};
        _r.Record("setLogLevel", {{"level", kNames[int(level)]}});
    }
    void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) override {
        Json p = Json::object();
        // A parameter holds one of several types; visiting it stores the value with its own JSON
        // type, so a number is not turned into text. If a name occurs twice, the later value
        // replaces the earlier one.
        for (const auto& parameter : parameters)
            std::visit([&](const auto& v) { p[parameter.Name] = v; }, parameter.Value);
        Json args = {{"name", name}};
        if (!parameters.empty()) args["parameters"] = p;
        _r.Record("logEvent", args);
    }
    void SetConsent(const std::vector<std::pair<FirebaseConsentType, FirebaseConsentStatus>>& consent) override {
        // Indexed by the consent type's numeric value, under the same rule as the level names
        // above: same order as the enum, one entry for each type.
        static constexpr const char* kTypes[] = {"AnalyticsStorage", "AdStorage", "AdUserData", "AdPersonalization"};
        Json c = Json::object();
        // Only the types passed in are written, so a type absent from the line was not part of
        // this call. A type listed twice keeps its last status.
        for (auto [type, status] : consent)
            c[kTypes[int(type)]] = status == FirebaseConsentStatus::Granted ? "Granted" : "Denied";
        _r.Record("setConsent", {{"consent", c}});
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        _r.Record("setAnalyticsCollectionEnabled", {{"enabled", enabled}});
    }
    void GetAnalyticsInstanceId(IdCallback done) override {
        _r.Record("getAnalyticsInstanceId");
        // The id is a constant, so runs and machines cannot be told apart by it. The empty second
        // argument tells the caller that there was no error.
        if (done) done(std::string("desktop-app-instance"), std::nullopt);
    }
    void CrashSetCustomKey(std::string_view key, std::string_view value) override {
        _r.Record("crashSetCustomKey", {{"key", key}, {"value", value}});
    }
    void CrashLog(std::string_view line) override { _r.Record("crashLog", {{"line", line}}); }

private:
    Recorder _r{"firebase"};
};

// Both ReportEvent overloads record the same call name; the one with JSON adds "parameters", and
// it does so even for empty text, which becomes {}.
class DesktopAppMetrica final : public IAppMetricaSdk {
public:
    void Activate(std::string_view apiKey, bool logs) override {
        _r.Record("activate", {{"hasApiKey", !apiKey.empty()}, {"logs", logs}});
    }
    void ReportEvent(std::string_view name) override { _r.Record("reportEvent", {{"name", name}}); }
    void ReportEvent(std::string_view name, std::string_view json) override {
        _r.Record("reportEvent", {{"name", name}, {"parameters", Embedded(json)}});
    }
    void SendEventsBuffer() override { _r.Record("sendEventsBuffer"); }

private:
    Recorder _r{"appmetrica"};
};

// Every method takes an instance name and writes it into the line, because all instances share
// this one object and one outbox file. Without it their calls could not be told apart.
class DesktopOrvanta final : public IOrvantaPlatform {
public:
    // One call leaves two lines: the init itself and then enableForegroundTracking for the same
    // instance. Anyone counting lines or comparing them in order has to expect the pair.
    void Init(std::string_view instance, std::string_view apiKey) override {
        _r.Record("init", {{"instance", instance}, {"hasApiKey", !apiKey.empty()}});
        _r.Record("enableForegroundTracking", {{"instance", instance}});
    }
    void EnableLog(std::string_view instance, bool isDebug) override {
        _r.Record("setDebug", {{"instance", instance}, {"value", isDebug}});
    }
    void SetTrackingOptions(std::string_view instance, std::string_view json) override {
        _r.Record("setTrackingOptions", {{"instance", instance}, {"options", Embedded(json)}});
    }
    // The three overloads share the call name "logEvent" and differ in their keys: this one has
    // neither "properties" nor "outOfSession", the next adds the first, and the last adds both.
    // The flag is written even when false, so its presence shows which overload was used.
    void LogEvent(std::string_view instance, std::string_view evt) override {
        _r.Record("logEvent", {{"instance", instance}, {"event", evt}});
    }
    void LogEvent(std::string_view instance, std::string_view evt, std::string_view json) override {
        _r.Record("logEvent", {{"instance", instance}, {"event", evt}, {"properties", Embedded(json)}});
    }
    void LogEvent(std::string_view instance, std::string_view evt, std::string_view json, bool outOfSession) override {
        _r.Record(
            "logEvent",
            {{"instance", instance}, {"event", evt}, {"properties", Embedded(json)}, {"outOfSession", outOfSession}});
    }
    // The abbreviation is recorded under the key "service", not under its parameter name.
    void SetAbProperties(std::string_view instance, std::string_view abbreviation, std::string_view json) override {
        _r.Record("setAbProperties",
                  {{"instance", instance}, {"service", abbreviation}, {"properties", Embedded(json)}});
    }
    void ClearAbProperties(std::string_view instance) override {
        _r.Record("clearAbProperties", {{"instance", instance}});
    }
    void SetServer(std::string_view instance, std::string_view value) override {
        _r.Record("setServer", {{"instance", instance}, {"value", value}});
    }
    void SetMinTimeBetweenSessionsMillis(std::string_view instance, int64_t millis) override {
        _r.Record("setMinTimeBetweenSessionsMillis", {{"instance", instance}, {"value", millis}});
    }
    void SetLibraryName(std::string_view instance, std::string_view name) override {
        _r.Record("setLibraryName", {{"instance", instance}, {"value", name}});
    }
    // The answer is a fixed string and the same for each instance; the query itself is recorded
    // like any other call.
    std::string GetLibraryVersion(std::string_view instance) override {
        _r.Record("getLibraryVersion", {{"instance", instance}});
        return "1.12.0";
    }
    void SetCoppaEnabled(std::string_view instance, bool isEnabled) override {
        // The flag picks the call name and is not written as a value, so a search for COPPA
        // changes has to look for both names.
        _r.Record(isEnabled ? "enableCoppaControl" : "disableCoppaControl", {{"instance", instance}});
    }
    void SetAppsFlyerId(std::string_view instance, std::string_view id) override {
        _r.Record("setAppsFlyerId", {{"instance", instance}, {"value", id}});
    }
    void ForceSendEvents(std::string_view instance) override { _r.Record("forceSendEvents", {{"instance", instance}}); }
    void SetGameLevelNumber(std::string_view instance, int level, std::optional<int> stage) override {
        Json args = {{"instance", instance}, {"level", level}};
        // Tests whether a stage was given, not its value, so stage 0 is written. Level 3 without a
        // stage gives "level":3 and no "stage" key.
        if (stage) args["stage"] = *stage;
        _r.Record("setGameLevelNumber", args);
    }

private:
    Recorder _r{"orvanta"};
};

// The only state is whether Init has run. The other methods do not check it, so calls made before
// Init are recorded too, and their place in the file shows the order in which the app made them.
class DesktopFacebook final : public IFacebookSdk {
public:
    void Init(std::function<void()> done) override {
        _r.Record("init");
        // Set before the callback, so that code run from done already sees IsInitialized() return
        // true.
        _initialized = true;
        if (done) done();
    }
    bool IsInitialized() const override { return _initialized; }
    void ActivateApp() override { _r.Record("activateApp"); }
    void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override {
        // The options become a JSON array of strings; an empty list is written as [] and so still
        // shows that the call was made.
        _r.Record("setDataProcessingOptions", {{"options", options}, {"country", country}, {"state", state}});
    }
    void SetAdvertiserTrackingEnabled(bool enabled) override {
        _r.Record("setAdvertiserTrackingEnabled", {{"enabled", enabled}});
    }
    void SetAdvertiserIdCollectionEnabled(bool enabled) override {
        _r.Record("setAdvertiserIdCollectionEnabled", {{"enabled", enabled}});
    }
    void SetAutoLogAppEventsEnabled(bool enabled) override {
        _r.Record("setAutoLogAppEventsEnabled", {{"enabled", enabled}});
    }
    void LogAppEvent(std::string_view name, std::optional<double> valueToSum) override {
        Json args = {{"name", name}};
        // Written only when a value was given, so an event with the sum 0 differs from an event
        // without one.
        if (valueToSum) args["valueToSum"] = *valueToSum;
        _r.Record("logAppEvent", args);
    }

private:
    Recorder _r{"facebook"};
    bool _initialized = false;
};

// Besides recording, this back end talks back to the app: StartSdk reports a successful request
// and then delivers the conversion data and deep link from the local file. SetCallbacks has to
// come before StartSdk, because nothing is kept for callbacks that are set later.
class DesktopAppsFlyer final : public IAppsFlyerSdk {
public:
    void SetCallbacks(AppsFlyerCallbacks callbacks) override { _callbacks = std::move(callbacks); }
    void SetIsDebug(bool isDebug) override { _r.Record("setIsDebug", {{"value", isDebug}}); }
    void InitSdk(std::string_view devKey, std::string_view iosAppId) override {
        _r.Record("initSDK", {{"hasDevKey", !devKey.empty()}, {"hasAppId", !iosAppId.empty()}});
    }
    void EnableTcfDataCollection(bool enabled) override { _r.Record("enableTCFDataCollection", {{"value", enabled}}); }
    void SetConsentData(const AppsFlyerConsent& c) override {
        // Keeps three answers apart: true, false and not given, which is written as null. Writing
        // an unset value as false would look like a refusal.
        auto opt = [](std::optional<bool> b) { return b ? Json(*b) : Json(nullptr); };
        _r.Record("setConsentData", {{"isUserSubjectToGDPR", c.IsUserSubjectToGdpr},
                                     {"dataUsage", opt(c.DataUsage)},
                                     {"adsPersonalization", opt(c.AdsPersonalization)},
                                     {"adStorage", opt(c.AdStorage)}});
    }
    void StartSdk() override {
        _r.Record("startSDK");
        // The request is reported as successful (200) before Feed runs, so the app hears of the
        // start before any conversion data. All of it happens on the caller's thread, before
        // StartSdk returns.
        if (_callbacks.requestResponse) _callbacks.requestResponse(200, "");
        Feed();
    }
    // A constant, and the call leaves no line in the outbox.
    std::string GetAppsFlyerId() override { return "desktop-attribution-id"; }
    void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) override {
        _r.Record("sendEvent", {{"name", name}, {"values", Map(values)}});
    }
    void LogAdRevenue(std::string_view network, int mediation, std::string_view currency, double revenue,
                      const std::map<std::string, std::string>& additional) override {
        _r.Record("logAdRevenue", {{"monetizationNetwork", network},
                                   {"mediationNetwork", mediation},
                                   {"currency", currency},
                                   {"revenue", revenue},
                                   {"additional", Map(additional)}});
    }
    void ValidateAndSendInAppPurchase(bool isSubscription, std::string_view token, std::string_view productId,
                                      const std::map<std::string, std::string>& additional) override {
        // The type is written as a word, Subscription for true and OneTimePurchase for false. Only
        // the presence of the purchase token is recorded, as with the keys in InitSdk.
        _r.Record("validateAndSendInAppPurchase", {{"type", isSubscription ? "Subscription" : "OneTimePurchase"},
                                                   {"hasPurchaseToken", !token.empty()},
                                                   {"productId", productId},
                                                   {"additional", Map(additional)}});
    }
    void RecordCrossPromoteImpression(std::string_view appId, std::string_view campaign,
                                      const std::map<std::string, std::string>& parameters) override {
        // Has the same arguments as AttributeAndOpenStore, but raises no store events: an
        // impression opens no page.
        _r.Record("recordCrossPromoteImpression",
                  {{"appId", appId}, {"campaign", campaign}, {"parameters", Map(parameters)}});
    }
    void AttributeAndOpenStore(std::string_view appId, std::string_view campaign,
                               const std::map<std::string, std::string>& parameters) override {
        _r.Record("attributeAndOpenStore", {{"appId", appId}, {"campaign", campaign}, {"parameters", Map(parameters)}});
        // A desktop has no store app: the page is closed as soon as it starts loading.
        AppStoreLoadingStarted().Invoke();
        // Raised after the loading event, so that code waiting for the store page to go away is
        // released. Without it such code would wait for a page that never existed.
        AppStoreClosed().Invoke();
    }
    void PurchaseConnectorInit(bool isSandbox) override {
        // The inner list holds two plain strings, not key and value pairs, so the library makes
        // "autoLog" an array of both. The store and the listeners flag are fixed; only sandbox
        // comes from the caller.
        _r.Record("purchaseConnectorInit", {{"store", "GOOGLE"},
                                            {"sandbox", isSandbox},
                                            {"autoLog", {"autoRenewableSubscriptions", "inAppPurchases"}},
                                            {"validationListeners", true}});
    }
    void PurchaseConnectorStartObservingTransactions() override { _r.Record("startObservingTransactions"); }
    /// A desktop stand-in never leaves the machine: the link is recorded, not opened.
    void OpenUrl(std::string_view url) override { _r.Record("openUrl", {{"url", url}}); }

private:
    /// Delivers what the local attribution file holds, once per start.
    void Feed() {
        // The file is optional: without it no conversion or link callback runs, and nothing is
        // logged. It is read again on each StartSdk, so an edit takes effect at the next start
        // without a rebuild.
        std::optional<std::string> text = ReadTextFile(DataFolder() / "attribution" / "appsflyer.json");
        if (!text) return;
        Json j = Json::parse(*text, nullptr, false);
        // Catches broken JSON as well as valid JSON of another kind, since a discarded parse
        // result is not an object either.
        if (!j.is_object()) {
            engine::Log::Warn("attribution/appsflyer.json is not a JSON object; ignored");
            return;
        }
        // Conversion data is passed on as JSON text whatever its kind, while deep_link must be an
        // object. The two are independent: a file with only one of them triggers only that
        // callback.
        if (j.contains("conversion") && _callbacks.conversionDataSuccess)
            _callbacks.conversionDataSuccess(j["conversion"].dump());
        if (j.contains("deep_link") && j["deep_link"].is_object() && _callbacks.deepLinkReceived) {
            const Json& d = j["deep_link"];
            AppsFlyerDeepLink link;
            // A missing status counts as found, so the shortest useful entry is {"deep_link":
            // {"data": {...}}}. Any text other than "found" and "not_found" becomes Error, which
            // is how a failure can be tried out, with "error" supplying its message.
            const std::string status = d.value("status", "found");
            link.Status = status == "found"       ? AppsFlyerDeepLinkStatus::Found
                          : status == "not_found" ? AppsFlyerDeepLinkStatus::NotFound
                                                  : AppsFlyerDeepLinkStatus::Error;
            link.Error = d.value("error", "");
            link.IsDeferred = d.value("deferred", false);
            // Without data the app still gets a parsable empty object and not empty text.
            link.DeepLinkJson = d.contains("data") ? d["data"].dump() : "{}";
            _callbacks.deepLinkReceived(link);
        }
    }

    Recorder _r{"appsflyer"};
    AppsFlyerCallbacks _callbacks;
};

// Owns all six back ends, so they are created and destroyed together. The setters below receive
// raw pointers into this struct, which is why it lives on the heap and stays in place until
// removal.
struct BackEnds {
    DesktopGameAnalytics gameAnalytics;
    DesktopFirebase firebase;
    DesktopAppMetrica appMetrica;
    DesktopOrvanta orvanta;
    DesktopFacebook facebook;
    DesktopAppsFlyer appsFlyer;
};
std::unique_ptr<BackEnds> gBackEnds;
// Only the initializer matters: it registers the removal with the process reset while static
// objects are being set up. The value itself is not read.
[[maybe_unused]] const bool kReset =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { RemoveDesktopAnalyticsBackEnds(); });

}  // namespace

void InstallDesktopAnalyticsBackEnds() {
    gBackEnds = std::make_unique<BackEnds>();
    // The setters take plain addresses; ownership stays with gBackEnds, so these pointers hold
    // only until RemoveDesktopAnalyticsBackEnds.
    SetGameAnalyticsSdk(&gBackEnds->gameAnalytics);
    SetFirebaseSdk(&gBackEnds->firebase);
    SetAppMetricaSdk(&gBackEnds->appMetrica);
    SetOrvantaPlatform(&gBackEnds->orvanta);
    SetFacebookSdk(&gBackEnds->facebook);
    SetAppsFlyerSdk(&gBackEnds->appsFlyer);
}

void RemoveDesktopAnalyticsBackEnds() {
    // All pointers are cleared before the objects are destroyed, so none is left pointing at a
    // dead back end. Calling this when nothing is installed does no harm: the pointers become null
    // again and the reset does nothing.
    SetGameAnalyticsSdk(nullptr);
    SetFirebaseSdk(nullptr);
    SetAppMetricaSdk(nullptr);
    SetOrvantaPlatform(nullptr);
    SetFacebookSdk(nullptr);
    SetAppsFlyerSdk(nullptr);
    gBackEnds.reset();
}

}  // namespace platform::desktop
