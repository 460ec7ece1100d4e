/*
 * Feeds remote data to analytics in two ways: it reports the active A/B tests and builds the event
 * block lists. The installer pairs prefixed library keys into tests and stores them in AbTestData,
 * whose update makes AbTestControl send them on as properties. RemoteEventControl turns the JSON
 * texts of FilterData into one filter per analytics service. Both controls apply the record once
 * the remote configuration is fully initialised, then subscribe to its updates, and unsubscribe in
 * their destructors.
 */
#include "sdk/services/remote_config/Records.h"

#include <fmt/core.h>

#include "sdk/analytics/Categories.h"
#include "sdk/core/Json.h"
#include "sdk/core/Velkora.h"

namespace velkora {

// ---- A/B tests ----

const FieldTable<AbTestData>& AbTestData::Fields() {
    // Empty because no field is filled from a remote key; SetAbTestData is the way tests get in.
    static const FieldTable<AbTestData> table{};
    return table;
}

void AbTestData::SetAbTestData(std::vector<ABTest> tests) {
    // The whole list is checked before anything changes, so a refused list leaves the earlier
    // tests in place and raises no notification. An empty list passes the loop and clears them.
    for (const ABTest& t : tests)
        if (t.Name.empty() || t.Group.empty()) return;
    _tests = std::move(tests);
    UpdateNotify();
}

std::string_view AbTestControl::Abbreviation(RemoteConfigServiceType type) {
    switch (type) {
        case RemoteConfigServiceType::Firebase:
            return "FBS";
        case RemoteConfigServiceType::GameAnalytics:
            return "GMA";
    }
    return "Unknown";
}

AbTestControl::AbTestControl()
    : _abTestsAnalyticsService(Velkora::ServiceLocator().Resolve<IAbTestsAnalyticsService>()),
      _configSettings(RemoteConfigSettings::Instance()) {
    // Done in the constructor body, when the members are already set, so the callback may use them
    // however soon it runs.
    if (auto config = Velkora::ServiceLocator().Resolve<IRemoteConfig>())
        config->InvokeOnFullyInitialized([this] { OnRemotesInitialize(); });
}

AbTestControl::~AbTestControl() {
    // The record is null until OnRemotesInitialize has run, and then there is no handler to
    // remove.
    if (_abTestData) _abTestData->Updated.Remove(HandlerKeyOf(this));
}

void AbTestControl::OnRemotesInitialize() {
    _abTestData = Velkora::ServiceLocator().Resolve<AbTestData>();
    if (!_abTestData) return;
    // Tests stored before this point raised their notification with no handler here, so the
    // current list is reported once before subscribing.
    OnAbTestDataUpdated(*_abTestData);
    _abTestData->Updated.Add(Handler<AbTestData&>(this, [this](AbTestData& d) { OnAbTestDataUpdated(d); }));
}

void AbTestControl::OnAbTestDataUpdated(AbTestData& data) {
    // An empty list sends nothing, so clearing the tests does not send an empty property set.
    if (data.ABTests().empty() || !_abTestsAnalyticsService) return;
    Dictionary properties;
    for (const ABTest& t : data.ABTests()) {
        // Of two tests with one name the first wins; the second would silently replace it.
        if (!properties.TryAdd(t.Name, t.Group))
            Velkora::Logger().LogWarning(fmt::format("[AbTestControl] A/B test {} is listed twice; keeping group {}",
                                                     t.Name, properties.Get(t.Name).AsString()));
    }
    _abTestsAnalyticsService->SetAbProperties(Abbreviation(_configSettings.PreferredRemoteConfigService()), properties);
}

void AbTestInstallerBase::Install() {
    RemoteConfig = ServiceLocator().Resolve<IRemoteConfig>();
    if (!RemoteConfig) return;
    // The handler filters on the status it is given, while UpdateABTestData asks for the current
    // status again. Without a remote configuration no handler is added and the tests are not built
    // from here.
    RemoteConfig->StatusChanged().Add(Handler<RemoteConfigStatus>(this, [this](RemoteConfigStatus s) {
        if (s != RemoteConfigStatus::NotInitialized) UpdateABTestData();
    }));
}

void FirebaseAbTestInstaller::UpdateABTestData() {
    auto data = ServiceLocator().Resolve<AbTestData>();
    if (!data || !RemoteConfig) return;
    RemoteConfigStatus status = RemoteConfig->Status();
    // With only defaults in force there are no tests, so any list from an earlier status is
    // cleared.
    if (status == RemoteConfigStatus::Defaults || status == RemoteConfigStatus::NotInitialized) {
        data->SetAbTestData({});
        return;
    }
    Velkora::Logger().LogInfo(std::string(LogLabel) + " Ab test check");
    std::vector<std::string> nameKeys, groupKeys;
    try {
        // A missing library is thrown into the handler just below, so it ends like a lookup that
        // found nothing: an information line and an empty list.
        if (!RemoteConfigLibrary) throw std::logic_error("Object reference not set to an instance of an object.");
        nameKeys = RemoteConfigLibrary->GetKeysByPrefix(AbTestNamePrefix);
        groupKeys = RemoteConfigLibrary->GetKeysByPrefix(AbTestGroupPrefix);
    } catch (const std::logic_error& e) {
        Velkora::Logger().LogInfo(fmt::format("{} No AB test name/group detected : {}", LogLabel, e.what()));
        data->SetAbTestData({});
        return;
    } catch (const std::exception& e) {
        Velkora::Logger().LogError(fmt::format("{} Error occurs during name/group request {}", LogLabel, e.what()));
        data->SetAbTestData({});
        return;
    }
    // The flags tell a key that is absent from one whose value is empty; the two cases are treated
    // differently below.
    struct Entry {
        std::string id, name, group;
        bool hasName = false, hasGroup = false;
    };
    std::vector<Entry> entries;  // in the order first seen, name keys first
    // Finds the entry for an id or adds it. The reference points into the vector and may dangle
    // after the next addition, so use it before calling this again.
    auto entry = [&](const std::string& id) -> Entry& {
        for (Entry& e : entries)
            if (e.id == id) return e;
        entries.push_back({id});
        return entries.back();
    };
    // What follows the prefix is the id that joins the two halves. "AbTestName7" with value
    // "color" and "AbTestGroup7" with value "B" share the id "7" and become the test color in
    // group B.
    for (const std::string& k : nameKeys) {
        Entry& e = entry(k.substr(AbTestNamePrefix.size()));
        e.name = RemoteConfig->GetString(k);
        e.hasName = true;
    }
    for (const std::string& k : groupKeys) {
        Entry& e = entry(k.substr(AbTestGroupPrefix.size()));
        e.group = RemoteConfig->GetString(k);
        e.hasGroup = true;
    }
    std::vector<ABTest> tests;
    for (const Entry& e : entries) {
        // Half a pair is dropped without a message, while an empty name or group logs a warning.
        // Both must be kept out here, because SetAbTestData refuses the entire list over one
        // incomplete test.
        if (!e.hasName || !e.hasGroup) continue;
        if (e.name.empty())
            Velkora::Logger().LogWarning(fmt::format("{} Test name for id {} is null or empty", LogLabel, e.id));
        else if (e.group.empty())
            Velkora::Logger().LogWarning(fmt::format("{} Test group for id {} is null or empty", LogLabel, e.id));
        else
            tests.push_back({e.name, e.group});
    }
    data->SetAbTestData(std::move(tests));
}

// ---- block lists ----

const std::string& FilterData::OrvDefaultFilter() {
    // Built once, on first use, so the text is ready whenever a FilterData is constructed, even
    // during static initialisation. The key set below must stay the one CreateFilter looks up.
    static const std::string text = [] {
        static constexpr std::string_view names[] = {
            "ad_banner_request",
            "ad_inter_request",
            "ad_inter_response",
            "ad_inter_try_show",
            "ad_inter_needed",
            "ad_reward_request",
            "ad_reward_response",
            "ad_reward_try_show",
            "custom_ad_banner_request",
            "custom_ad_banner_response",
            "custom_ad_reward_request",
            "custom_ad_reward_response",
            "custom_ad_inter_request",
            "custom_ad_inter_response",
            "screen_show",
            "screen_action",
            "cmp_choice",
            "anr_detected",
            "anr_false_positive_detected",
            "remote_config_request",
            "remote_config_response",
            "remote_config_response_error",
            "remote_config_update",
        };
        List list;
        for (std::string_view n : names) list.emplace_back(n);
        Dictionary d;
        d.Set("BlockedEvents", std::move(list));
        return ToJson(d);
    }();
    return text;
}

const FieldTable<FilterData>& FilterData::Fields() {
    // Ties each remote key to the member it fills. The strings are the names used on the remote
    // side, so renaming a member must not change them.
    static const FieldTable<FilterData> table{
        RemoteField("AppMetricaAnalyticsFilter", &FilterData::AppMetricaAnalyticsFilter),
        RemoteField("AppsFlyerAnalyticsFilter", &FilterData::AppsFlyerAnalyticsFilter),
        RemoteField("FirebaseAnalyticsFilter", &FilterData::FirebaseAnalyticsFilter),
        RemoteField("OrvantaFilter", &FilterData::OrvantaFilter),
    };
    return table;
}

bool EventConfig::IsEventBlocked(std::string_view name) const {
    // The set is a copy of Blocked taken at the first lookup; names added later are not seen, so
    // Blocked must be filled before that. The transparent std::less<> allows a search by
    // string_view without building a string.
    if (!_set) _set = std::make_unique<std::set<std::string, std::less<>>>(Blocked.begin(), Blocked.end());
    return _set->contains(name);
}

EventFilter::EventFilter(std::shared_ptr<IEventConfig> config) : _eventConfig(std::move(config)) {
    // A filter without a configuration still works: it lets every event through and lists none as
    // blocked.
    if (!_eventConfig) Velkora::Logger().LogError("Events config is null. You should not create empty filter");
}

bool EventFilter::CanSendEvent(std::string_view eventName) const {
    return !_eventConfig || !_eventConfig->IsEventBlocked(eventName);
}

std::vector<std::string> EventFilter::GetBlockedEvents() const {
    return _eventConfig ? _eventConfig->BlockedEvents() : std::vector<std::string>{};
}

RemoteEventControl::RemoteEventControl() : RemoteEventControl(Velkora::ServiceLocator(), Velkora::Logger()) {}

RemoteEventControl::RemoteEventControl(IServiceLocator& locator, ILogger& logger)
    : _serviceLocator(locator), _analyticsFilter(locator.Resolve<IAnalyticsFilter>()), _logger(logger) {
    // The order matters: the record's present texts go in first, so filters from the
    // initialisation callback replace them and not the reverse.
    SetDefaultFilter();
    Initialize();
}

void RemoteEventControl::SetDefaultFilter() {
    if (auto record = _serviceLocator.Resolve<FilterData>()) OnFilterUpdated(*record);
}

void RemoteEventControl::Initialize() {
    _remoteConfig = _serviceLocator.Resolve<IRemoteConfig>();
    if (_remoteConfig) _remoteConfig->InvokeOnFullyInitialized([this] { OnRemotesInitialized(); });
}

RemoteEventControl::~RemoteEventControl() {
    // Set only once the handler is about to be added. Holding the record by shared pointer keeps
    // it alive until the handler is removed here.
    if (_subscribed) _subscribed->Updated.Remove(HandlerKeyOf(this));
}

void RemoteEventControl::OnRemotesInitialized() {
    auto record = _serviceLocator.Resolve<FilterData>();
    if (!record) return;
    // Applied before subscribing, to pick up changes made to the record since the constructor read
    // it.
    OnFilterUpdated(*record);
    _subscribed = record;
    record->Updated.Add(Handler<FilterData&>(this, [this](FilterData& d) { OnFilterUpdated(d); }));
}

void RemoteEventControl::OnFilterUpdated(FilterData& record) {
    // The hub's filter may not have been registered when the constructor looked, so each update
    // tries again until it is found.
    if (!_analyticsFilter) _analyticsFilter = _serviceLocator.Resolve<IAnalyticsFilter>();
    if (!_analyticsFilter) return;
    // The short tags serve only the log line in CreateFilter. A text that yields no filter passes
    // null to its setter, and the other three are still set.
    _analyticsFilter->SetOrvantaFilter(CreateFilter("Orv", record.OrvantaFilter));
    _analyticsFilter->SetAppMetricaAnalyticsFilter(CreateFilter("AM", record.AppMetricaAnalyticsFilter));
    _analyticsFilter->SetFirebaseAnalyticsFilter(CreateFilter("FBS", record.FirebaseAnalyticsFilter));
    _analyticsFilter->SetAppsFlyerAnalyticsFilter(CreateFilter("AF", record.AppsFlyerAnalyticsFilter));
}

std::shared_ptr<IEventFilter> RemoteEventControl::CreateFilter(std::string_view service, std::string_view text) {
    std::string error;
    std::optional<Value> parsed = ParseJson(text, &error);
    if (!parsed) {
        _logger.LogError(fmt::format("Error during {} parsing. Please check filter's json format.\n{}", text, error));
        return nullptr;
    }
    // The pointer looks into the parsed value, which must stay alive through the loop below. A
    // missing or non-list entry gives null without a message, unlike a parse error.
    const Value* blocked = parsed->IsDictionary() ? parsed->AsDictionary().Find("BlockedEvents") : nullptr;
    if (!blocked || !blocked->IsList()) return nullptr;
    auto config = std::make_shared<EventConfig>();
    std::string joined;
    // For the names "a" and "b" the log text becomes " a; b;". An empty list still produces a
    // filter, one that blocks nothing, and not null.
    for (const Value& v : blocked->AsList()) {
        config->Blocked.push_back(v.AsString());
        joined += " " + v.AsString() + ";";
    }
    _logger.LogInfo(fmt::format("Set filter for {} from {} with events {}", service, text, joined));
    return std::make_shared<EventFilter>(config);
}

}  // namespace velkora
