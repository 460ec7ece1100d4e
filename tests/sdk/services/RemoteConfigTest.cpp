/*
 * Runs remote configuration from a back end up to the game's record. A test writes a remote file
 * or replaces the defaults, then starts the SDK through its hooks, and finally reads the typed
 * configuration, the record's fields, the status and the log. Files and bindings have to be in
 * place before the start, since start-up fetches and fills the records. The file-based back end
 * and the configurator share one test clock, so fetch times and statuses are repeatable. Back ends
 * are registered as raw pointers, so the services have to be disposed before them.
 */
#include <filesystem>
#include <fstream>
#include <thread>

#include "../SdkHarness.h"
#include "platform/desktop/ads/PlaceholderAds.h"
#include "platform/desktop/remote/LocalRemoteConfig.h"
#include "sdk/analytics/AnalyticsModule.h"
#include "sdk/core/Json.h"
#include "sdk/core/ads/AdvertisingModule.h"
#include "sdk/core/ads/AdvertisingSettings.h"
#include "sdk/services/SdkStartupHooks.h"
#include "sdk/services/remote_config/Records.h"
#include "sdk/services/remote_config/RemoteConfigModule.h"
#include "sdk/services/remote_config/RemoteConfigService.h"
#include "sdk/services/remote_config/VelkoraRemoteConfig.h"

using namespace velkora;
namespace fs = std::filesystem;

namespace {

// The numbers have to agree with the name table given to the Tempo field below, which is what
// turns a remote name into one of these.
enum class Mode { Calm = 0, Wild = 1 };

/// Stands for the game's record of the boost offer.
class RemoteConfigGame final : public AbstractRemoteData<RemoteConfigGame> {
public:
    static constexpr std::string_view kTypeName = "RemoteConfigGame";
    static constexpr bool kIsPermanent = false;
    // Starts false while the shipped defaults say true, so a test that reads true knows the record
    // was really filled.
    bool BoostShow = false;
    bool BoostFirstAd = true;
    // This 20 does not survive a missing key: the field is then overwritten with 0. Tempo differs,
    // because an enumeration without data fails and keeps its initial Wild.
    int BoostAmount = 20;
    Mode Tempo = Mode::Wild;
    std::string Renamed = "initial";
    // Pairs each remote key with the member it fills. The table is built once, on the first call,
    // and shared by all instances. Tempo brings its own names, as C++ cannot list those of an
    // enumeration, and Renamed is looked up under RenamedKey only.
    static const FieldTable<RemoteConfigGame>& Fields() {
        static const FieldTable<RemoteConfigGame> t{
            RemoteField("BoostShow", &RemoteConfigGame::BoostShow),
            RemoteField("BoostFirstAd", &RemoteConfigGame::BoostFirstAd),
            RemoteField("BoostAmount", &RemoteConfigGame::BoostAmount),
            RemoteField("Tempo", &RemoteConfigGame::Tempo, {{"Calm", 0}, {"Wild", 1}}),
            RemoteField("Renamed", &RemoteConfigGame::Renamed).WithKey("RenamedKey"),
        };
        return t;
    }
};

void Write(const fs::path& p, std::string_view text) {
    // Opening a stream creates no folders, so they are made first.
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // method returns. Earlier content is replaced.
    std::ofstream(p) << text;
}

class RemoteConfig : public sdktest::SdkTest {
protected:
    // The process id keeps test processes that run side by side apart. Tests of one process share
    // the folder, which is why both SetUp and TearDown empty it.
    fs::path dir = fs::path(::testing::TempDir()) / ("remote-" + std::to_string(::getpid()));
    fs::path dataFile = dir / "data" / "remote" / "RemoteConfig.json";
    // Seconds since 1970, here 15 January 2027, 08:00 UTC. The lambdas read it through this, so a
    // test could move the time after the back end was made.
    double wall = 1'800'000'000;
    std::unique_ptr<platform::LocalRemoteConfig> local;
    platform::PlaceholderAds ads;
    // When false, Start registers a null back end and only the defaults are left to serve.
    bool withBackEnd = true;

    bool UseShippedSettings() const override { return true; }
    void SetUp() override {
        SdkTest::SetUp();
        fs::remove_all(dir);
        // The player's data file does not exist unless a test writes it, and in that case the
        // shipped file is served. The clock lambda holds this, so the back end must not outlive
        // the fixture.
        local = std::make_unique<platform::LocalRemoteConfig>(platform::LocalRemoteConfig::Options{
            .dataFile = dataFile,
            .shippedFile = sdktest::AssetsFolder() / "remote" / "RemoteConfig.json",
            .clock = [this] { return wall; },
        });
    }
    void TearDown() override {
        // The back ends of this test die with it; the services over them go first.
        Velkora::ServiceLocator().Dispose();
        SdkTest::TearDown();
        fs::remove_all(dir);
    }
    /// Settings of this test only: the shipped ones with the defaults replaced.
    void UseDefaults(std::string_view defaultsJson) {
        // Works on a copy, so the shipped assets stay untouched.
        fs::path settings = dir / "sdk";
        fs::create_directories(dir);
        // The copy has no overwrite option and fails on files that already exist, so this can be
        // called once per test and before anything else is written into the folder.
        fs::copy(sdktest::AssetsFolder() / "sdk", settings, fs::copy_options::recursive);
        Write(settings / "RemoteConfig" / "RemoteConfigDefaults.json", defaultsJson);
        Resources::SetFolder(settings);
    }
    /// Runs the SDK's hooks and start-up to the first status report.
    void Start() {
        // The record type, the back ends and the stored consent are set before the hooks run, and
        // the hooks run in their load order before Initialize. A test's own files and bindings
        // therefore belong before the call to Start.
        RemoteDataTypes::AddKnownType<RemoteConfigGame>();
        FirebaseRemoteConfigConfigurator::SetBackEnd(withBackEnd ? local.get() : nullptr, [this] { return wall; });
        AdvertisingModuleConfiguration::SetBackEnd(&ads);
        prefs.SetInt("VelkoraGDPR", 1);  // the terms were accepted in an earlier run, so no window waits
        for (HookLoadTime t :
             {HookLoadTime::BeforeSplashScreen, HookLoadTime::BeforeSceneLoad, HookLoadTime::AfterSceneLoad})
            RunStartupHooks(SdkStartupHooks(), t);
        Velkora::Initialize();
        // IsInitialized is asked first, so Config() is not dereferenced before start-up has got
        // that far. A failed assertion leaves this method only, which also has to return void for
        // it to compile.
        ASSERT_TRUE(RunUntil([&] { return Velkora::IsInitialized() && Config()->IsFullyInitialized(); }));
    }
    // Resolved anew on each call, so the fixture holds no reference that would keep a service
    // alive past Dispose.
    std::shared_ptr<IRemoteConfig> Config() { return Velkora::ServiceLocator().Resolve<IRemoteConfig>(); }
    std::shared_ptr<RemoteConfigGame> Game() { return Velkora::ServiceLocator().Resolve<RemoteConfigGame>(); }
};

// Does not use Start, because that would add RemoteConfigGame, whose Tempo logs an error as long
// as no data exists for it. Here the count of new errors has to be 0.
TEST_F(RemoteConfig, TheShippedSdkStartsWithoutAnError) {
    // As the game starts it: the shipped settings, the desktop back ends, every SDK hook.
    FirebaseRemoteConfigConfigurator::SetBackEnd(local.get(), [this] { return wall; });
    AdvertisingModuleConfiguration::SetBackEnd(&ads);
    prefs.SetInt("VelkoraGDPR", 1);  // the terms were accepted in an earlier run, so no window waits
    for (HookLoadTime t :
         {HookLoadTime::BeforeSplashScreen, HookLoadTime::BeforeSceneLoad, HookLoadTime::AfterSceneLoad})
        RunStartupHooks(SdkStartupHooks(), t);
    Velkora::Initialize();
    ASSERT_TRUE(RunUntil([&] { return Velkora::IsInitialized() && Config()->IsFullyInitialized(); }));
    EXPECT_EQ(Config()->Status(), RemoteConfigStatus::Remotes);
    EXPECT_TRUE(Config()->GetBool("BoostShow"));
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(RemoteConfig, AValueEditedInTheRemoteFileReachesTheRecord) {
    // Leaves out BoostShow on purpose, so one start shows both sources: the keys given here come
    // from the file, BoostShow from the defaults.
    Write(dataFile, R"({"BoostAmount": 40, "Tempo": "Calm", "RenamedKey": "remote"})");
    Start();
    EXPECT_EQ(Config()->Status(), RemoteConfigStatus::Remotes);
    auto game = Game();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->BoostAmount, 40);
    EXPECT_TRUE(game->BoostShow) << "from the defaults";
    EXPECT_EQ(game->Tempo, Mode::Calm);
    EXPECT_EQ(game->Renamed, "remote") << "filled from the override key, not the name";
    EXPECT_EQ(Config()->GetInt("BoostAmount"), 40);
    // Before the fetch the back end knew only the default keys, and an enumeration without data fails.
    EXPECT_EQ(NewErrors(), 1);
    EXPECT_TRUE(Has("Error during RemoteConfigGame update  on field Tempo"));
}

TEST_F(RemoteConfig, AbTestsComeFromPairedKeysOfTheRemoteFile) {
    // Names and groups are paired by the number at the end of the key. Id 7 is complete; id 8 has
    // an empty name and is dropped with a message; id 9 has a group but no name key and is passed
    // over silently.
    Write(dataFile, R"({"AbTestName7": "speed", "AbTestGroup7": "fast", "AbTestName8": "", "AbTestGroup8": "b",
                        "AbTestGroup9": "lonely", "BoostAmount": 4294967297})");
    Start();
    auto data = Velkora::ServiceLocator().Resolve<AbTestData>();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->ABTests().size(), 1u);
    EXPECT_EQ(data->ABTests()[0].Name, "speed");
    EXPECT_EQ(data->ABTests()[0].Group, "fast");
    EXPECT_TRUE(Has("[RemoteConfig] [Firebase] Test name for id 8 is null or empty"));
    EXPECT_FALSE(Has("for id 9"));
    auto service = Velkora::ServiceLocator().Resolve<IRemoteConfigService>();
    // 4294967297 is 2^32 + 1, so the low 32 bits leave 1. The ConfigValue reading of the same text
    // as an int gives 0 instead.
    EXPECT_EQ(service->GetInt("BoostAmount"), 1) << "cut to 32 bits";
    // The fetch time and its expiry (12 hours by the settings' default) as local dates.
    EXPECT_TRUE(Has("Last fetch time 01/15/2027 08:00:00. Will expire at 01/15/2027 20:00:00"));
}

TEST_F(RemoteConfig, TheShippedResourceNamesEveryRecordClassOfTheSdk) {
    RemoteConfigConfiguration::Configure();
    const std::vector<std::string> resource = RemoteDataTypes::GetRemoteClassesTypes();
    // Checked in one direction: every record class of the SDK must be listed, while extra names in
    // the resource do not fail here.
    for (const std::string& name : AssemblyHelper::GetRemoteDataTypes())
        EXPECT_NE(std::find(resource.begin(), resource.end(), name), resource.end()) << name;
    EXPECT_EQ(resource, RemoteDataTypes::GetTypesFromResources());
}

TEST_F(RemoteConfig, TheShippedFileServesWhenThePlayerHasNone) {
    // No remote file was written, so the shipped one is fetched in its place. That counts as a
    // real fetch, hence the status Remotes and not Defaults.
    Start();
    EXPECT_EQ(Config()->Status(), RemoteConfigStatus::Remotes);
    EXPECT_EQ(Game()->BoostAmount, 20);
    EXPECT_EQ(Game()->Tempo, Mode::Wild) << "no key anywhere: the field keeps its value, after an error";
}

TEST_F(RemoteConfig, AMalformedRemoteFileFallsBackToTheDefaults) {
    Write(dataFile, "{ not json");
    int errors = 0;
    Start();
    Config()->Error().Add(Handler<const RemoteConfigError&>(this, [&](const RemoteConfigError&) { ++errors; }));
    EXPECT_EQ(Config()->Status(), RemoteConfigStatus::Defaults);
    EXPECT_EQ(Game()->BoostAmount, 20);
    EXPECT_TRUE(Game()->BoostShow);
    EXPECT_TRUE(Has("is malformed"));
    // Only the enumeration without data fails (at initialisation and at the status report); the file
    // itself is a warning.
    EXPECT_EQ(Count("Velkora:E:"), 2);
}

TEST_F(RemoteConfig, WithoutABackEndTheDefaultsServeAndStartUpEnds) {
    withBackEnd = false;
    Start();
    // The service reports itself initialised without any back end; otherwise start-up would wait
    // for a fetch that cannot come.
    EXPECT_TRUE(Config()->IsServiceInitialized());
    EXPECT_EQ(Config()->Status(), RemoteConfigStatus::Defaults);
    EXPECT_EQ(Game()->BoostAmount, 20);
    // The block lists still came from the record at full initialisation.
    auto filter = Velkora::ServiceLocator().Resolve<IAnalyticsFilter>()->OrvantaFilter();
    ASSERT_TRUE(filter);
    EXPECT_FALSE(filter->CanSendEvent("screen_show"));
}

TEST_F(RemoteConfig, TypedValuesAndTheirCastErrors) {
    Start();
    // The pointer returned by Config() is a temporary. The reference stays valid because the
    // service locator keeps the service alive until it is disposed.
    IRemoteConfig& c = *Config();
    EXPECT_EQ(c.GetValue<int>("BoostAmount"), 20);
    EXPECT_EQ(c.GetValue<int>("NoSuchKey"), 0) << "the back end's neutral value";
    // Any value can be read as text. The two reads below throw instead: char is no supported type,
    // and "true" is neither one of the enumeration's names nor a number.
    EXPECT_EQ(c.GetValue<std::string>("BoostShow"), "true");
    EXPECT_THROW(c.GetValue<char>("BoostShow"), RemoteConfigCastError);
    EXPECT_THROW(GetEnumValue<Mode>(c, "BoostShow", {{"Calm", 0}, {"Wild", 1}}), RemoteConfigCastError);
}

TEST_F(RemoteConfig, DefaultsFirstKeyWinsAndAMissingKeyWipesTheRecordDefault) {
    // BoostShow stands in both lists with opposite values. The list _pairs is taken first, so
    // "True" stays and the later "false" is only reported. BoostAmount is in neither list.
    UseDefaults(R"({"_pairs": [{"Key": "BoostShow", "Value": "True"}, {"Key": "BoostFirstAd", "Value": "false"}],
                    "_settingsPairs": [{"Key": "BoostShow", "Value": "false"}]})");
    // Without a back end nothing can cover up what the defaults produce.
    withBackEnd = false;
    Start();
    EXPECT_TRUE(Game()->BoostShow);
    EXPECT_TRUE(Has("Default key BoostShow is given twice; keeping the first value 'True'"));
    EXPECT_EQ(Game()->BoostAmount, 0) << "its own 20 holds only while a default carries the key";
}

TEST_F(RemoteConfig, BlockListsComeFromTheRecordAndABadTextRemovesAFilter) {
    // Each filter is a JSON text stored as a string inside the JSON file, hence the escaped inner
    // quotes. The Orvanta filter is not given here, so its list comes from below the remote
    // values.
    Write(
        dataFile,
        R"({"FirebaseAnalyticsFilter": "not json", "AppMetricaAnalyticsFilter": "{\"BlockedEvents\":[\"Screen_show\"]}"})");
    Start();
    auto filters = Velkora::ServiceLocator().Resolve<IAnalyticsFilter>();
    auto orvanta = filters->OrvantaFilter();
    ASSERT_TRUE(orvanta);
    // The number of events in the list that serves without a remote value; it has to follow when
    // that list changes.
    EXPECT_EQ(orvanta->GetBlockedEvents().size(), 23u);
    EXPECT_FALSE(orvanta->CanSendEvent("remote_config_update"));
    EXPECT_TRUE(orvanta->CanSendEvent("game_start_level"));
    // An unreadable text leaves no filter at all, so callers have to expect null here, not an
    // empty filter.
    EXPECT_EQ(filters->FirebaseAnalyticsFilter(), nullptr);
    EXPECT_TRUE(Has("Error during not json parsing. Please check filter's json format."));
    ASSERT_TRUE(filters->AppMetricaAnalyticsFilter());
    EXPECT_TRUE(filters->AppMetricaAnalyticsFilter()->CanSendEvent("screen_show")) << "letter case counts";
    EXPECT_FALSE(filters->AppMetricaAnalyticsFilter()->CanSendEvent("Screen_show"));
}

TEST_F(RemoteConfig, AbTestsFromPrefixedKeys) {
    // Ids 7 and 10 are complete and share the name tempo, id 8 has an empty name and id 9 has no
    // name key. Two tests therefore remain, 7 before 10.
    Write(dataFile, R"({"AbTestName7": "tempo", "AbTestGroup7": "b", "AbTestName8": "", "AbTestGroup8": "a",
                        "AbTestGroup9": "c", "AbTestName10": "tempo", "AbTestGroup10": "z"})");
    std::vector<std::string> reported;
    // Records each report as the abbreviation followed by the properties as JSON, which lets one
    // string comparison check both.
    struct AbVendor final : IAbTestsAnalytics {
        std::vector<std::string>* out;
        void SetAbProperties(std::string_view abbreviation, const Dictionary& p) override {
            out->push_back(std::string(abbreviation) + " " + ToJson(p));
        }
        void RemoveAbProperties() override {}
    };
    auto vendor = std::make_shared<AbVendor>();
    // A class local to a function cannot capture its variables, so the list is handed over by
    // pointer.
    vendor->out = &reported;
    // Bound before Start, so the reports made during start-up reach it.
    Velkora::ServiceLocator().Bind<IAbTestsAnalytics>().AddInstance(vendor);
    Start();
    auto tests = Velkora::ServiceLocator().Resolve<AbTestData>()->ABTests();
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].Name + tests[0].Group, "tempob");
    EXPECT_TRUE(Has("Test name for id 8 is null or empty"));
    ASSERT_FALSE(reported.empty());
    // The record keeps both tests, but the properties hold one entry per name: tempo goes out with
    // group b from id 7, and group z from id 10 is left out.
    EXPECT_EQ(reported.back(), R"(FBS {"tempo":"b"})") << "of two tests with one name the first wins";
    EXPECT_TRUE(Has("A/B test tempo is listed twice"));
}

TEST_F(RemoteConfig, AdvertisingSwitchesApplyKeyByKey) {
    UseDefaults(R"({"_pairs": [{"Key": "RvSwapDestroy", "Value": "false"}]})");
    withBackEnd = false;
    // The settings instance is shared by the process, so it is loaded afresh here; switches
    // changed by an earlier test would otherwise carry over.
    AdvertisingSettings::Reload();
    Start();
    AdvertisingSettings& s = AdvertisingSettings::Instance();
    EXPECT_FALSE(s._isRewardedDestroyOnRevenueReplaceEnabled.CurrentPlatformValue());
    // RvIntSwap has no default and is reported by itself, without keeping RvSwapDestroy, the one
    // key given, from being applied.
    EXPECT_TRUE(Has("RvIntSwap  was not in bool type using direct from service"));
}

/// A back end whose fetch result the test decides, and which pushes live updates from another thread.
class FakeBackEnd final : public platform::IRemoteConfigBackEnd {
public:
    platform::RemoteFetchInfo info;
    platform::RemoteValues values{{"BoostAmount", "5"}};
    std::function<void(int, std::vector<std::string>)> listener;
    std::string_view ServiceName() const override { return "FAKE"; }
    // Defaults are ignored, so this back end only ever answers with its own values.
    void SetDefaults(const platform::RemoteValues&) override {}
    void Fetch(double, std::function<void(bool)> done) override {
        // The result is posted to the engine instead of being passed on inline, so the caller's
        // Fetch returns before its callback runs. Activate does the same.
        engine::Engine::Post([done] { done(true); });
    }
    void Activate(std::function<void(bool)> done) override {
        engine::Engine::Post([done] { done(true); });
    }
    platform::RemoteFetchInfo Info() const override { return info; }
    std::vector<std::string> Keys() const override { return {"BoostAmount"}; }
    // Ignores the key and answers with the first entry, so values must hold at least one entry,
    // and every key reads as BoostAmount.
    std::optional<std::string> GetValue(std::string_view) const override { return values[0].second; }
    platform::RemoteValues AllValues() const override { return values; }
    // Being set also tells a test that live tracking has begun.
    void SetUpdateListener(std::function<void(int, std::vector<std::string>)> l) override { listener = std::move(l); }
};

TEST_F(RemoteConfig, StatusFollowsTheFetchTime) {
    FakeBackEnd fake;
    double now = 1000;
    // The service works on the fake and on a clock that reads now by reference, so both are
    // declared before it and outlive it.
    FirebaseRemoteConfigService service(fake, [&] { return now; });
    using S = platform::RemoteFetchStatus;
    struct Case {
        double fetchTime;
        S status;
        RemoteConfigStatus expected;
    };
    // With the clock at 1000: a fetch time of 0 means nothing was fetched yet, so Defaults.
    // Successful fetches 3 and 3.5 seconds old are Remotes, one 4 seconds old is Cached. A failure
    // is Cached even at 1 second, since older data exists. A time 5 seconds ahead still counts as
    // fresh.
    for (const Case& c :
         {Case{0, S::Failure, RemoteConfigStatus::Defaults}, Case{997, S::Success, RemoteConfigStatus::Remotes},
          Case{996.5, S::Success, RemoteConfigStatus::Remotes}, Case{996, S::Success, RemoteConfigStatus::Cached},
          Case{999, S::Failure, RemoteConfigStatus::Cached}, Case{1005, S::Success, RemoteConfigStatus::Remotes}}) {
        fake.info = {c.fetchTime, c.status, platform::RemoteFetchFailureReason::Error};
        EXPECT_EQ(service.GetActualStatus(), c.expected) << c.fetchTime;
    }
    // The fake does hold 5 for this key, but the service has not fetched or activated anything, so
    // it answers with the type's default.
    EXPECT_EQ(service.GetInt("BoostAmount"), 0) << "not yet known";
    EXPECT_TRUE(Has("Has no data for BoostAmount, return type default value"));
    // An enumeration has no neutral value to fall back on, so the same lack of data throws here.
    EXPECT_THROW(service.GetEnum("Tempo", {{"Calm", 0}}), std::invalid_argument);
}

TEST_F(RemoteConfig, LiveUpdatesAreHandledOnTheMainThread) {
    UseDefaults(R"({"_pairs": [{"Key": "BoostAmount", "Value": "1"}]})");
    // Written after UseDefaults, because that makes the settings copy this file goes into.
    Write(dir / "sdk" / "Firebase.RemoteConfig" / "FirebaseRemoteConfigSettings.json",
          R"({"_isRuntimeUpdateSupported": true})");
    FakeBackEnd fake;
    // A successful fetch at the present time, so the age is 0 and the values count as Remotes.
    fake.info = {wall, platform::RemoteFetchStatus::Success};
    // Repeats the steps of Start, which would register the file-based back end instead of the
    // fake.
    RemoteDataTypes::AddKnownType<RemoteConfigGame>();
    FirebaseRemoteConfigConfigurator::SetBackEnd(&fake, [this] { return wall; });
    AdvertisingModuleConfiguration::SetBackEnd(&ads);
    prefs.SetInt("VelkoraGDPR", 1);  // the terms were accepted in an earlier run, so no window waits
    for (HookLoadTime t :
         {HookLoadTime::BeforeSplashScreen, HookLoadTime::BeforeSceneLoad, HookLoadTime::AfterSceneLoad})
        RunStartupHooks(SdkStartupHooks(), t);
    Velkora::Initialize();
    ASSERT_TRUE(RunUntil([&] { return Velkora::IsInitialized() && Config()->IsFullyInitialized(); }));
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(fake.listener); })) << "tracking after the first fetch";
    EXPECT_EQ(Game()->BoostAmount, 5);

    // Changed before the listener is called, so the update finds the new value as soon as it is
    // handled.
    fake.values = {{"BoostAmount", "9"}};
    std::thread::id mainThread = std::this_thread::get_id(), handledOn;
    Game()->Updated.Add(
        Handler<RemoteConfigGame&>(this, [&](RemoteConfigGame&) { handledOn = std::this_thread::get_id(); }));
    // Joining at once means the listener has returned before the next check. The 5 read there
    // proves that the call itself applied nothing, and the 9 arrives only while RunUntil runs the
    // main loop.
    std::thread([&] { fake.listener(0, {"BoostAmount"}); }).join();
    EXPECT_EQ(Game()->BoostAmount, 5) << "nothing changes off the main thread";
    ASSERT_TRUE(RunUntil([&] { return Game()->BoostAmount == 9; }));
    EXPECT_EQ(handledOn, mainThread);
    // An error of the update channel is logged and changes nothing.
    Frames(3);  // the update's activation ends first
    // If the error were treated as an update, the record would take this 11. The frames run after
    // the log line leave time for that to show.
    fake.values = {{"BoostAmount", "11"}};
    fake.listener(2, {});
    ASSERT_TRUE(RunUntil([&] { return Has("[RemoteConfig] [Firebase] Error occurred while listening: Unknown"); }));
    Frames(3);
    EXPECT_EQ(Game()->BoostAmount, 9);
    Velkora::ServiceLocator().Dispose();  // before the fake back end goes
}

TEST_F(RemoteConfig, ValueDumpSplitsLongTexts) {
    struct Collector final : IValuesCollector {
        KeyValueMap GetAllKeyValues() override {
            KeyValueMap m;
            // Each text is 600 characters long and gets a part of its own, so three entries make
            // three log lines; two together would already exceed 1200.
            for (const char* k : {"a", "b", "c"}) m.emplace(k, ConfigValue(std::string(600, 'x')));
            return m;
        }
    } collector;
    // Never initialised, which is the status the header of the first part names.
    VelkoraRemoteConfig config;
    // Drops what start-up of the fixture logged, so the count below covers the dump alone.
    ClearLines();
    config.LogAllKeyValues(collector);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Current values for NotInitialized status:\na: x"), std::string::npos);
    EXPECT_NE(lines[1].find("part 2\nb: "), std::string::npos);
    EXPECT_NE(lines[2].find("part 3\nc: "), std::string::npos);
}

}  // namespace
