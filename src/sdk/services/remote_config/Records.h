#pragma once
// The SDK's own remote data records and what reads them: the active A/B tests with their reporting, and
// the analytics event block lists with the control that turns them into the hub's filters.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/core/Initialization.h"
#include "sdk/core/RemoteData.h"
#include "sdk/services/remote_config/FirebaseRemoteConfigWrapper.h"
#include "sdk/services/remote_config/RemoteConfig.h"

namespace velkora {

class IAbTestsAnalyticsService;
class IAnalyticsFilter;

struct ABTest {
    std::string Name;
    std::string Group;
};

/// The active A/B tests. Its array is no remote key: the tests come from the back end's prefixed keys.
class AbTestData final : public AbstractRemoteData<AbTestData> {
public:
    static constexpr std::string_view kTypeName = "AbTestData";
    static constexpr bool kIsPermanent = false;
    static const FieldTable<AbTestData>& Fields();

    const std::vector<ABTest>& ABTests() const { return _tests; }
    int ActiveABTestsCount() const { return static_cast<int>(_tests.size()); }
    bool ActiveABTestsExist() const { return !_tests.empty(); }
    /// A list with a test lacking its name or group is ignored whole; otherwise it replaces the tests
    /// (an empty list too) and notifies.
    void SetAbTestData(std::vector<ABTest> tests);

private:
    std::vector<ABTest> _tests;
};

/// Reports the active tests to the analytics hub as name-to-group properties.
class AbTestControl {
public:
    static constexpr std::string_view kTypeName = "AbTestControl";
    AbTestControl();
    ~AbTestControl();
    void OnAbTestDataUpdated(AbTestData& data);
    /// "FBS" for Firebase, "GMA" for GameAnalytics, "Unknown" otherwise.
    static std::string_view Abbreviation(RemoteConfigServiceType type);

private:
    void OnRemotesInitialize();
    std::shared_ptr<IAbTestsAnalyticsService> _abTestsAnalyticsService;
    RemoteConfigSettings& _configSettings;
    std::shared_ptr<AbTestData> _abTestData;
};

/// Rebuilds the test list from the back end at every status other than NotInitialized.
class AbTestInstallerBase : public AbstractServiceInstaller {
public:
    InstallerPriority Priority() const override { return InstallerPriority::Default; }
    std::shared_ptr<IRemoteConfig> RemoteConfig;
    virtual void UpdateABTestData() = 0;

protected:
    void Install() override;
};

/// Tests as key pairs "AbTestName<id>" and "AbTestGroup<id>" among the back end's keys.
class FirebaseAbTestInstaller final : public AbTestInstallerBase {
public:
    static constexpr std::string_view kTypeName = "FirebaseAbTestInstaller";
    static constexpr std::string_view AbTestNamePrefix = "AbTestName";
    static constexpr std::string_view AbTestGroupPrefix = "AbTestGroup";
    static constexpr std::string_view LogLabel = "[RemoteConfig] [Firebase]";
    std::string_view TypeName() const override { return kTypeName; }
    /// The remote-config library whose keys name the tests; set by the configurator.
    std::shared_ptr<firebase::IFirebaseRemoteConfig> RemoteConfigLibrary;
    void UpdateABTestData() override;
};

/// The four analytics block lists, as JSON texts {"BlockedEvents":[...]}.
class FilterData final : public AbstractRemoteData<FilterData> {
public:
    static constexpr std::string_view kTypeName = "FilterData";
    static constexpr bool kIsPermanent = false;
    static constexpr std::string_view DefaultValue = R"({"BlockedEvents":[""]})";
    static const std::string& OrvDefaultFilter();
    static const FieldTable<FilterData>& Fields();

    std::string AppMetricaAnalyticsFilter{DefaultValue};
    std::string AppsFlyerAnalyticsFilter{DefaultValue};
    std::string FirebaseAnalyticsFilter{DefaultValue};
    std::string OrvantaFilter = OrvDefaultFilter();
};

class IEventConfig {
public:
    virtual ~IEventConfig() = default;
    virtual bool IsEventBlocked(std::string_view name) const = 0;
    virtual const std::vector<std::string>& BlockedEvents() const = 0;
};

class EventConfig final : public IEventConfig {
public:
    std::vector<std::string> Blocked;
    /// Exact, case-sensitive; the lookup set is built on first use.
    bool IsEventBlocked(std::string_view name) const override;
    const std::vector<std::string>& BlockedEvents() const override { return Blocked; }

private:
    mutable std::unique_ptr<std::set<std::string, std::less<>>> _set;
};

class EventFilter final : public IEventFilter {
public:
    explicit EventFilter(std::shared_ptr<IEventConfig> config);
    bool CanSendEvent(std::string_view eventName) const override;
    std::vector<std::string> GetBlockedEvents() const override;

private:
    std::shared_ptr<IEventConfig> _eventConfig;
};

/// Turns FilterData into the hub's filters: at creation, at full initialisation and at every update.
class RemoteEventControl {
public:
    static constexpr std::string_view kTypeName = "RemoteEventControl";
    RemoteEventControl();
    RemoteEventControl(IServiceLocator& locator, ILogger& logger);
    ~RemoteEventControl();
    void OnFilterUpdated(FilterData& record);
    /// None for a text that does not parse or has no "BlockedEvents".
    std::shared_ptr<IEventFilter> CreateFilter(std::string_view service, std::string_view text);

private:
    /// The record's initial texts, with the remote defaults over them, become the filters at once.
    void SetDefaultFilter();
    /// Asks the remote configuration to apply the record again once it is fully initialised.
    void Initialize();
    void OnRemotesInitialized();
    IServiceLocator& _serviceLocator;
    std::shared_ptr<IAnalyticsFilter> _analyticsFilter;
    ILogger& _logger;
    std::shared_ptr<IRemoteConfig> _remoteConfig;
    std::shared_ptr<FilterData> _subscribed;
};

}  // namespace velkora
