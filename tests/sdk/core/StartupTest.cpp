/*
 * Follows SDK start-up from installers through module initialisation to the final event, then
 * tests the service initialiser and the table of start-up hooks on their own. The test modules and
 * services write each step to one shared log, which tests clear first and compare as a whole.
 * Start-up is spread over frames by coroutines, so tests run frames until a finished state is
 * reached.
 */
#include "../SdkHarness.h"
#include "engine/core/GameObject.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/Initialization.h"
#include "sdk/core/StartupHooks.h"
#include "sdk/core/Velkora.h"

using namespace velkora;

namespace {

std::vector<std::string>& Order() {
    static std::vector<std::string> v;
    return v;
}

/// A module that records its installation and initialisation and takes `frames` frames to start.
template <ModuleType M>
class TestModule final : public AbstractModuleInstaller {
public:
    int frames = 1;
    int postInitialized = 0;
    InstallerPriority priority = InstallerPriority::Module;
    ModuleType Module() const override { return M; }
    std::string_view TypeName() const override { return ModuleTypeName(M); }
    // Priority decides when the module is installed; its ModuleType decides when it is
    // initialised.
    InstallerPriority Priority() const override { return priority; }
    // The log entry marks the start of initialisation. The module then gives up control for the
    // set number of frames and only afterwards reports that it is ready, so the start-up sequence
    // has to wait for it.
    engine::Routine Initialize() override {
        Order().push_back("init " + std::string(ModuleTypeName(M)));
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
        SetInitialized();
    }
    void PostInitialize() override { ++postInitialized; }

protected:
    void InstallModule() override { Order().push_back("install " + std::string(ModuleTypeName(M))); }
};

struct PlainInstaller final : IServiceInstaller {
    // Service ranks after Module, so this installer runs after the modules even when it was added
    // before them.
    InstallerPriority Priority() const override { return InstallerPriority::Service; }
    void Install(IServiceLocator&) override { Order().push_back("install service"); }
    std::string_view TypeName() const override { return "PlainInstaller"; }
};

class Startup : public sdktest::SdkTest {};

TEST_F(Startup, InstallsThenInitialisesModulesInTypeOrderToInitialized) {
    Order().clear();
    auto remote = std::make_shared<TestModule<ModuleType::RemoteConfig>>();
    auto privacy = std::make_shared<TestModule<ModuleType::PrivacyPolicy>>();
    auto analytics = std::make_shared<TestModule<ModuleType::Analytics>>();
    // The module that must start first is also the slowest. If modules ran side by side, the
    // others would finish before it and the recorded order would change.
    privacy->frames = 3;
    // Registration order, priorities and module types all differ.
    IServiceLocator& l = Velkora::ServiceLocator();
    l.AddInstaller(std::make_shared<PlainInstaller>());
    l.AddInstaller(remote);
    l.AddInstaller(analytics);
    l.AddInstaller(privacy);

    std::vector<float> progress;
    int late = 0;  // a module subscriber added once modules have begun is not among those relayed to
    Velkora::InitializationProgress().Add(Handler<float>(this, [&](float p) {
        // The size is still 1 during the second report, so the late subscriber is added after the
        // first module has finished.
        if (progress.size() == 1)
            Velkora::ModuleInitialized().Add(Handler<ModuleType>(&late, [&](ModuleType) { ++late; }));
        progress.push_back(p);
    }));
    std::vector<ModuleType> modules;
    Velkora::ModuleInitialized().Add(Handler<ModuleType>(this, [&](ModuleType t) { modules.push_back(t); }));
    int initialized = 0, after = 0;
    Velkora::OnInitialized().Add(Handler<>(this, [&] { ++initialized; }));
    Velkora::InvokeAfterInitialize([&] { ++after; });

    Velkora::Initialize();
    Velkora::Initialize();  // while running: warns, changes nothing
    EXPECT_FALSE(Velkora::IsInitialized());
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));

    EXPECT_EQ(Order(), (std::vector<std::string>{"install RemoteConfig", "install Analytics", "install PrivacyPolicy",
                                                 "install service", "init PrivacyPolicy", "init Analytics",
                                                 "init RemoteConfig"}));
    EXPECT_EQ(modules, (std::vector{ModuleType::PrivacyPolicy, ModuleType::Analytics, ModuleType::RemoteConfig}));
    EXPECT_EQ(late, 0);
    // Progress starts at 0.1 and the remaining 0.9 is shared by three modules, 0.3 each: 0.4, 0.7,
    // 1.0. Two more reports of 1.0 follow.
    std::vector<float> expected{0.1f, 0.4f, 0.7f, 1.0f, 1.0f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    // The values are sums of floats, so they are compared with a tolerance.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-5) << i;
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Has("Velkora initialization has already begun"));
    EXPECT_EQ(remote->postInitialized, 1);

    Velkora::Initialize();
    EXPECT_TRUE(Has("Velkora already initialized"));
    Velkora::InvokeAfterInitialize([&] { ++after; });
    EXPECT_EQ(after, 2) << "after the end it runs at once";
    Frames(3);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(Startup, TheBootstrapOfTheFirstSceneStartsTheSdk) {
    // Nothing here calls Initialize; adding the component is enough to start the SDK once frames
    // run.
    engine::GameObject::Create("Boot").Add<VelkoraBootstrap>();
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(Startup, InactiveModuleIsSkippedButPostInitialised) {
    Order().clear();
    auto analytics = std::make_shared<TestModule<ModuleType::Analytics>>();
    Velkora::ServiceLocator().AddInstaller(analytics);
    // The module is switched off before Initialize. It is still installed and gets PostInitialize,
    // but its Initialize never runs, so the log holds only the install entry.
    ASSERT_TRUE(Velkora::ModulesInitializer()->TrySetModuleActive(ModuleType::Analytics, false));
    Velkora::Initialize();
    ASSERT_TRUE(RunUntil([] { return Velkora::IsInitialized(); }));
    EXPECT_FALSE(Has("Analytics Module Initialization"));
    EXPECT_EQ(analytics->postInitialized, 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"install Analytics"}));
}

/// A service that reports the given status when asked to initialise.
class TestService final : public AbstractInitializable {
public:
    TestService(std::string n, int p, InitializationStatus s) : name(std::move(n)), priority(p), status(s) {}
    std::string name;
    int priority;
    InitializationStatus status;
    int Priority() const override { return priority; }
    std::string_view TypeName() const override { return name; }
    void Initialize(bool tracking) override {
        AbstractInitializable::Initialize(tracking);
        // Logging the frame number lets the test see in which frame each service was started.
        Order().push_back(name + " " + std::to_string(engine::Time::FrameCount()));
        // The status is reported before Initialize returns, so this service never keeps the
        // initialiser waiting.
        InvokeOnServiceInitialized(status);
    }
};

class Runner : public engine::Component {
public:
    ServicesInitializer services;
    // The list is taken by value because a coroutine keeps its own copy of such a parameter across
    // suspensions; a reference could dangle.
    engine::Routine Go(std::vector<std::shared_ptr<IInitializable>> list) { co_await services.Initialize(list, false); }
};

TEST_F(Startup, ServicesStartByPriorityThenNameOnePerFrame) {
    Order().clear();
    using S = InitializationStatus;
    // The higher number goes first and equal numbers go by name, so b, z, a starts as a, b, z.
    std::vector<std::shared_ptr<IInitializable>> list{std::make_shared<TestService>("b", 10, S::Success),
                                                      std::make_shared<TestService>("z", 0, S::Warning),
                                                      std::make_shared<TestService>("a", 10, S::Success)};
    auto& runner = engine::GameObject::Create("runner").Add<Runner>();
    std::optional<S> result;
    runner.services.OnInitialized.Add(Handler<S>(this, [&](S s) { result = s; }));
    // The frame is read just before the routine starts. The routine runs at once up to its first
    // wait, so "a" starts in frame f, "b" in f + 1 and "z" in f + 2.
    int64_t f = engine::Time::FrameCount();
    runner.StartRoutine(runner.Go(list));
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(Order(), (std::vector<std::string>{"a " + std::to_string(f), "b " + std::to_string(f + 1),
                                                 "z " + std::to_string(f + 2)}));
    EXPECT_EQ(*result, S::Success) << "a warning is no failure";
    // Only two of the three count as available, matching the two that reported Success.
    EXPECT_EQ(runner.services.AvailableServices().size(), 2u);
}

TEST_F(Startup, HookTableRunsEachLoadTimeInOrder) {
    Order().clear();
    // The late hook is listed first to show that load time, not position, decides when a hook
    // runs; position matters only between hooks of the same load time, as with scene1 and scene2.
    static const StartupHook hooks[] = {
        {HookLoadTime::AfterSceneLoad, "late", [] { Order().push_back("late"); }},
        {HookLoadTime::BeforeSplashScreen, "splash", [] { Order().push_back("splash"); }},
        {HookLoadTime::BeforeSceneLoad, "scene1", [] { Order().push_back("scene1"); }},
        {HookLoadTime::BeforeSceneLoad, "scene2", [] { Order().push_back("scene2"); }},
    };
    RunStartupHooks(hooks, HookLoadTime::BeforeSplashScreen);
    RunStartupHooks(hooks, HookLoadTime::BeforeSceneLoad);
    RunStartupHooks(hooks, HookLoadTime::AfterSceneLoad);
    RunStartupHooks(hooks, HookLoadTime::AfterSceneLoad);  // once per process
    EXPECT_EQ(Order(), (std::vector<std::string>{"splash", "scene1", "scene2", "late"}));
}

}  // namespace
