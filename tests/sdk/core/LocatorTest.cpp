/*
 * Exercises the service locator: binding a type to an instance, singleton, transient or set,
 * looking it up by type or by interface, and running installers by priority. Small service types
 * with distinguishable ids show which object came back. A construction counter and a list of
 * installed names, both shared between tests, show when objects are made and installers run, so
 * tests reset them before relying on them.
 */
#include "../SdkHarness.h"
#include "sdk/core/Initialization.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/core/Velkora.h"

using namespace velkora;

namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual int Id() const = 0;
};
class IOther {
public:
    virtual ~IOther() = default;
};

int g_created = 0;
struct Greeter : IGreeter, IOther {
    // The type name and the Interfaces list are what a type declares about itself; the interface
    // lookups below find Greeter through that list.
    static constexpr std::string_view kTypeName = "Greeter";
    using Interfaces = Implements<IGreeter, IOther>;
    int id;
    explicit Greeter(int i = 7) : id(i) { ++g_created; }
    int Id() const override { return id; }
};
struct Another : IGreeter {
    static constexpr std::string_view kTypeName = "Another";
    using Interfaces = Implements<IGreeter>;
    int Id() const override { return 2; }
};

std::vector<std::string>& Installed() {
    static std::vector<std::string> v;
    return v;
}

// N changes no behaviour. It only yields separate types, so TestInstaller<0> and TestInstaller<1>
// can sit in one locator.
template <int N>
struct TestInstaller : IServiceInstaller {
    InstallerPriority priority;
    std::string name;
    TestInstaller(InstallerPriority p, std::string n) : priority(p), name(std::move(n)) {}
    InstallerPriority Priority() const override { return priority; }
    void Install(IServiceLocator&) override { Installed().push_back(name); }
    std::string_view TypeName() const override { return name; }
};

class Locator : public sdktest::SdkTest {};

TEST_F(Locator, ResolvesBindingsAndReplacesStrategies) {
    ServiceLocator l;
    EXPECT_EQ(l.Resolve<IGreeter>(), nullptr);
    EXPECT_TRUE(lines.empty()) << "an unbound Resolve logs nothing";

    auto a = std::make_shared<Greeter>(1), b = std::make_shared<Greeter>(2);
    l.Bind<Greeter>().FromInstance(a);
    l.Bind<Greeter>().FromInstance(b);  // same bind info, new strategy
    EXPECT_EQ(l.Resolve<Greeter>()->id, 2);

    // By interface: the key type declares what it implements, in binding order.
    l.Bind<Another>().AsSingleton<Another>();
    auto all = l.ResolveAll<IGreeter>();
    ASSERT_EQ(all.size(), 2u);
    // Both ids are 2 for different reasons: the first is instance b, which replaced a, and the
    // second is Another, whose id is fixed.
    EXPECT_EQ(all[0]->Id(), 2);
    EXPECT_EQ(all[1]->Id(), 2);
    // IOther is the second base of Greeter, so the pointer is converted to that base before the
    // comparison.
    EXPECT_EQ(l.ResolveInterface<IOther>().get(), static_cast<IOther*>(b.get()));

    l.UnBind<Greeter>();
    EXPECT_EQ(l.Resolve<Greeter>(), nullptr);
    // Removing the binding also takes the object out of lookups by interface.
    EXPECT_TRUE(l.ResolveAll<IOther>().empty());
    EXPECT_TRUE(Has("[ServiceLocator] No objects were bound to"));
}

TEST_F(Locator, SingletonsAreLazyUnlessAskedAndTransientsAreFresh) {
    ServiceLocator l;
    g_created = 0;
    // The argument asks for laziness: false builds the object now, true waits for the first
    // Resolve, as the counter shows by staying at 1 and then reaching 2.
    l.Bind<Greeter>().AsSingleton<Greeter>(false);
    EXPECT_EQ(g_created, 1) << "created during the call";
    l.Bind<IGreeter>().AsSingleton<Greeter>(true);
    EXPECT_EQ(g_created, 1);
    auto first = l.Resolve<IGreeter>();
    EXPECT_EQ(g_created, 2);
    EXPECT_EQ(l.Resolve<IGreeter>(), first);

    // A second AsSingleton is refused with a log line, whereas a second FromInstance replaces the
    // first.
    l.Bind<IGreeter>().AsSingleton<Greeter>();
    EXPECT_TRUE(Has("Singleton already registered for"));
    EXPECT_EQ(l.Resolve<IGreeter>(), first) << "the existing singleton stays";

    l.Bind<IOther>().AsTransient<Greeter>();
    EXPECT_NE(l.Resolve<IOther>(), l.Resolve<IOther>());
}

TEST_F(Locator, MultipleInstancesResolveOnlyAsASet) {
    ServiceLocator l;
    auto a = std::make_shared<Greeter>(1), b = std::make_shared<Greeter>(2);
    // Instance a is added twice but kept once, so the set holds a and b in the order they were
    // added.
    l.Bind<IGreeter>().AddInstance(a).AddInstance(b).AddInstance(a);
    // A set has no single answer, so Resolve gives null and logs instead of picking one.
    EXPECT_EQ(l.Resolve<IGreeter>(), nullptr);
    EXPECT_TRUE(Has("No option to resolve single instance for"));
    auto many = l.ResolveMany<IGreeter>();
    ASSERT_EQ(many.size(), 2u);
    EXPECT_EQ(many[0], a);
    EXPECT_EQ(many[1], b);
}

TEST_F(Locator, BindSubscriptionCallsTheLastCallbackOnce) {
    ServiceLocator l;
    int first = 0, second = 0;
    l.SubscribeToBind<IGreeter>([&](BindInfo<IGreeter>&) { ++first; });
    l.SubscribeToBind<IGreeter>([&](BindInfo<IGreeter>&) { ++second; });
    EXPECT_TRUE(Has("Subscriber for type bind already added - overriding: "));
    l.Bind<IGreeter>().FromInstance(std::make_shared<Greeter>());
    l.Bind<IGreeter>().FromInstance(std::make_shared<Greeter>());
    EXPECT_EQ(first, 0);
    // The first subscriber was overridden and never runs. The second runs at the first bind and is
    // then used up, so the second bind leaves it at 1.
    EXPECT_EQ(second, 1);

    // Adding to a set tells the subscriber only when it starts the set.
    int adds = 0;
    l.SubscribeToBind<IOther>([&](BindInfo<IOther>&) { ++adds; });
    l.Bind<IOther>().AddInstance(std::make_shared<Greeter>());
    l.SubscribeToBind<IOther>([&](BindInfo<IOther>&) { ++adds; });
    // The set already exists, so the new subscriber is not told and the total stays at 1.
    l.Bind<IOther>().AddInstance(std::make_shared<Greeter>());
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(l.ResolveMany<IOther>().size(), 2u);
}

TEST_F(Locator, BindsATypeKnownOnlyAtRunTime) {
    ServiceLocator l;
    // Binding by type_info works only for types registered with BindableTypes, so this check
    // relies on Another not being registered yet.
    EXPECT_EQ(l.Bind(typeid(Another)), nullptr);
    EXPECT_TRUE(Has("[ServiceLocator] Cannot bind a type unknown at run time"));

    BindableTypes::Add<Another>();
    IBindInfoBase* made = l.Bind(typeid(Another));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, &l.Bind<Another>()) << "the typed and the run-time forms share one binding";
    // The cast is unchecked and valid because this binding was made for Another.
    static_cast<IBindInfo<Another>&>(*made).FromInstance(UntypedInstance{std::make_shared<Another>()});
    EXPECT_EQ(l.Resolve<Another>()->Id(), 2);
    EXPECT_EQ(l.Bind(typeid(Another)), made);
}

TEST_F(Locator, InstallersRunOnceByPriorityInRegistrationOrder) {
    struct Case {
        std::vector<std::pair<InstallerPriority, std::string>> added;
        // The first list is what ran during AddInstaller itself, the second everything that has
        // run after processing.
        std::vector<std::string> atAdd, afterProcess;
    };
    using P = InstallerPriority;
    // In the second row "c" was added last but its priority puts it first, while "a" and "b" tie
    // and keep their order. In the third, Instant runs on being added and so precedes a module
    // added earlier.
    const Case cases[] = {
        {{{P::Service, "service"}, {P::Module, "module"}}, {}, {"module", "service"}},
        {{{P::Default, "a"}, {P::Default, "b"}, {P::AnalyticsService, "c"}}, {}, {"c", "a", "b"}},
        {{{P::Module, "module"}, {P::Instant, "instant"}}, {"instant"}, {"instant", "module"}},
        {{{P::Debug, "debug"}, {P::AdvertisingService, "ads"}, {P::Module, "m"}}, {}, {"m", "ads", "debug"}},
    };
    for (const Case& c : cases) {
        ServiceLocator l;
        Installed().clear();
        int i = 0;
        for (const auto& [priority, name] : c.added) {
            // Distinct concrete types: one installer per type.
            switch (i++) {
                case 0:
                    l.AddInstaller(std::make_shared<TestInstaller<0>>(priority, name));
                    break;
                case 1:
                    l.AddInstaller(std::make_shared<TestInstaller<1>>(priority, name));
                    break;
                default:
                    l.AddInstaller(std::make_shared<TestInstaller<2>>(priority, name));
                    break;
            }
        }
        EXPECT_EQ(Installed(), c.atAdd);
        l.ProcessInstallers();
        // The second pass must add nothing, as each installer has already run.
        l.ProcessInstallers();
        EXPECT_EQ(Installed(), c.afterProcess);
    }
    ServiceLocator l;
    l.AddInstaller(std::make_shared<TestInstaller<0>>(P::Module, "one"));
    // The type decides, not the name: this one is refused although "two" is new, and the log shows
    // the refused installer's name.
    l.AddInstaller(std::make_shared<TestInstaller<0>>(P::Module, "two"));
    EXPECT_TRUE(Has("Installer already added: two"));
    l.AddInstaller(nullptr);
    EXPECT_TRUE(Has("Installer cannot be null."));
}

}  // namespace
