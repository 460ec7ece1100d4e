/*
 * Adapts the hub to the GameAnalytics SDK, which takes typed progression, ad, design and business
 * events in place of free-form ones. Generic events therefore end in an error log, and callers use
 * the typed methods, which pass the fields on as JSON. Each typed method also writes a local log
 * line, whether or not a vendor back end is present. Initialize must have run for the vendor to be
 * set up, and the installer adds the purchase reporter.
 */
#include "sdk/analytics/gameanalytics/GameAnalytics.h"

#include <fmt/core.h>

#include <limits>

#include "engine/core/Template.h"
#include "platform/GameAnalyticsSdk.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/Json.h"
#include "sdk/core/LoggingSettings.h"

namespace velkora {

namespace {
// The vendor's object under the analytics manager; the desktop vendor needs nothing on it.
const engine::Template kGameAnalyticsObject{"GameAnalytics", [](engine::GameObject&) {}};

// Absent fields give an empty string, not an empty JSON object; a dictionary that is present goes
// through ToJson even when it has no entries.
std::string FieldsJson(const std::optional<Dictionary>& fields) { return fields ? ToJson(*fields) : std::string(); }
}  // namespace

void GameAnalyticsConfiguration::Configure() {
    Velkora::ServiceLocator().AddInstaller(std::make_shared<GameAnalyticsInstaller>());
}

void GAAnalyticsService::ResolveDependencies(IServiceLocator&) {}

// Reports Failed and stops before creating anything if there is no back end. Otherwise the whole
// start-up happens within this call, and Success is reported last.
void GAAnalyticsService::Initialize(bool isTrackingEnabled) {
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    ILogger& log = Velkora::Logger();
    log.LogInfo("Initialize GameAnalytics");
    platform::IGameAnalyticsSdk* sdk = platform::GameAnalyticsSdk();
    if (!sdk) {
        log.LogError("GameAnalytics: no vendor back end");
        InvokeOnServiceInitialized(InitializationStatus::Failed);
        return;
    }
    auto settings = ServiceLocator().Resolve<IAnalyticsManagerSettings>();
    // Without manager settings or a parent object the template is created with no parent.
    engine::GameObject* parent = settings ? settings->ParentObject() : nullptr;
    ResourcesUtility::LoadAndInstantiateTemplate(kGameAnalyticsObject.Name(), parent ? &parent->transform() : nullptr);
    // Set ahead of Initialize so the logging choice already holds during the vendor's start-up;
    // the impression listener is attached only after it.
    sdk->SetInfoLog(LoggingSettings::Instance().IsExternalSdkInfoLogEnabled());
    sdk->Initialize();
    sdk->SubscribeImpressionListener();
    InvokeOnServiceInitialized(InitializationStatus::Success);
}

// Replaces the base class's SendEvent and goes straight to SendEventToService, which refuses the
// event whatever its name, parameters or force flag.
void GAAnalyticsService::SendEvent(std::string_view eventName, std::optional<Dictionary> properties,
                                   std::optional<Dictionary>, bool force) {
    SendEventToService(eventName, AttachGlobalParameters(std::move(properties)), force);
}

void GAAnalyticsService::SendEventToService(std::string_view, const std::optional<Dictionary>&, bool) {
    Velkora::Logger().LogError("GameAnalytics event sending not supported");
}

// Global parameters are merged in first, so the vendor and the local log receive the same fields.
void GAAnalyticsService::SendGameEvent(std::string_view status, std::string_view progression01,
                                       std::optional<Dictionary> properties) {
    std::optional<Dictionary> fields = AttachGlobalParameters(std::move(properties));
    if (auto* sdk = platform::GameAnalyticsSdk()) sdk->ProgressionEvent(status, progression01, FieldsJson(fields));
    Velkora::Logger().LogEvent(ServiceName(), fmt::format("{} - {}", status, progression01),
                               fields.value_or(Dictionary{}));
}

// Unlike SendGameEvent, this adds no global parameters: the properties go out just as the caller
// gave them.
void GAAnalyticsService::SendAdEvent(std::string_view adAction, std::string_view adType, std::string_view sdkName,
                                     std::string_view placement, std::optional<Dictionary> properties) {
    if (auto* sdk = platform::GameAnalyticsSdk())
        sdk->AdEvent(adAction, adType, sdkName, placement, FieldsJson(properties));
    Velkora::Logger().LogEvent(ServiceName(), fmt::format("{} {} {} {}", adAction, adType, sdkName, placement),
                               properties.value_or(Dictionary{}));
}

// Sends the fields as given, so any enrichment must be done by the caller. With no fields the
// vendor gets an empty second argument instead of JSON, and the log takes its text form.
void GAAnalyticsService::SendEnrichedDesignEvent(std::string_view eventName, const Dictionary& fields) {
    platform::IGameAnalyticsSdk* sdk = platform::GameAnalyticsSdk();
    if (!fields.Empty()) {
        if (sdk) sdk->DesignEvent(eventName, ToJson(fields));
        Velkora::Logger().LogEvent(AnalyticsServiceNames::GameAnalytics, eventName, fields);
    } else {
        if (sdk) sdk->DesignEvent(eventName, {});
        Velkora::Logger().LogEvent(AnalyticsServiceNames::GameAnalytics, eventName, std::string_view{});
    }
}

// Joins all the digits of the price text and drops everything else, including separators, so
// "$4.99" gives 499 and "1,234.50" gives 123450. The scale follows the decimals shown: "$5" gives
// 5, not 500. Text without digits gives 0.
int GAInAppPurchasesAnalytics::AmountOf(std::string_view localizedPrice) {
    int64_t amount = 0;
    bool any = false;
    for (char ch : localizedPrice) {
        if (ch < '0' || ch > '9') continue;
        any = true;
        amount = amount * 10 + (ch - '0');
        // Checked after each digit, so the 64-bit total cannot overflow however long the text is.
        // A value above 2147483647, such as 3000000000, gives 0 and is not cut down to the limit.
        if (amount > std::numeric_limits<int32_t>::max()) return 0;
    }
    return any ? int(amount) : 0;
}

// The custom parameters reach only the local log line; the vendor's business event is built from
// the purchase data alone. The receipt and signature go to the vendor and are not put in that
// line.
void GAInAppPurchasesAnalytics::LogPurchaseSuccess(const PurchaseAnalyticsParams& p, Custom c) {
    if (auto* sdk = platform::GameAnalyticsSdk())
        sdk->BusinessEventGooglePlay(p.CurrencyCode, AmountOf(p.LocalizedPrice), p.ProductType, p.ProductId,
                                     p.Placement, p.Receipt, p.AndroidPurchaseSignature);
    std::optional<Dictionary> enriched = AnalyticsEventPropertiesEnricher::Enrich(ServiceName(), std::nullopt, c);
    Velkora::Logger().LogEvent(ServiceName(), "Item purchased (productId: " + p.ProductId + ")",
                               enriched.value_or(Dictionary{}));
}

// The settings are bound before the base installation, so they can already be resolved while it
// runs.
void GameAnalyticsInstaller::Install() {
    ServiceLocator().Bind<GAAnalyticsSettings>().FromInstance(GAAnalyticsSettings::Instance());
    AbstractAnalyticsInstaller::Install();
}

void GameAnalyticsInstaller::InstallIAPAnalytics(IInAppPurchasesAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallIAPAnalytics(service);
    AddReporter<IInAppPurchasesAnalytics>(std::make_shared<GAInAppPurchasesAnalytics>());
}

}  // namespace velkora
