#pragma once
// The SDK's one registry. Modules never reference each other's classes: they bind services by type
// here and resolve them by type or by interface. A binding declares its interfaces through the key
// type's `Interfaces` list (velkora::Implements<...>), which stands in for run-time type queries:
// ResolveAll<I>() returns every binding whose key type is I or lists I.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "sdk/core/TypeName.h"

namespace velkora {

class IServiceLocator;
class IServiceInstaller;

/// Called once right after a singleton or transient instance is created.
class IResolvable {
public:
    virtual ~IResolvable() = default;
    virtual void ResolveDependencies(IServiceLocator& serviceLocator) = 0;
};

/// The type-erased face of a binding.
class IBindInfoBase {
public:
    virtual ~IBindInfoBase() = default;
    virtual std::type_index Key() const = 0;
    virtual std::string_view KeyName() const = 0;
    /// Whether the key type is `iface` or declares it.
    virtual bool Provides(std::type_index iface) const = 0;
    /// The resolved object cast to `iface` (as the pointer to that base), or null.
    virtual std::shared_ptr<void> ResolveAs(std::type_index iface) = 0;
};

/// Told whenever a binding gets a resolve strategy.
class IBindListener {
public:
    virtual ~IBindListener() = default;
    virtual void OnResolveStrategyDefined(IBindInfoBase& bindInfo) = 0;
};

/// A binding that tells its listener when it gets a resolve strategy.
class IBindNotifier {
public:
    virtual ~IBindNotifier() = default;
    virtual IBindListener& BindListener() const = 0;
};

template <class T>
class IResolveStrategy {
public:
    virtual ~IResolveStrategy() = default;
    virtual std::shared_ptr<T> Resolve(IServiceLocator& serviceLocator) = 0;
    virtual std::vector<std::shared_ptr<T>> ResolveMany(IServiceLocator& serviceLocator) = 0;
    virtual std::string_view StrategyName() const = 0;
    /// Identifies a singleton strategy's (T, TImpl) pair; null for other strategies.
    virtual const void* SingletonTag() const { return nullptr; }
    virtual bool IsMultiple() const { return false; }
};

void LogLocatorError(std::string_view text);
void LogLocatorWarning(std::string_view text);
void LogLocatorInfo(std::string_view text);

template <class T, class TImpl>
void ResolveDependenciesOf(TImpl& object, IServiceLocator& locator) {
    if constexpr (std::is_base_of_v<IResolvable, TImpl>) static_cast<IResolvable&>(object).ResolveDependencies(locator);
}

template <class T>
class InstanceResolveStrategy final : public IResolveStrategy<T> {
public:
    explicit InstanceResolveStrategy(std::shared_ptr<T> instance) : _instance(std::move(instance)) {}
    std::shared_ptr<T> Resolve(IServiceLocator&) override { return _instance; }
    std::vector<std::shared_ptr<T>> ResolveMany(IServiceLocator&) override { return {_instance}; }
    std::string_view StrategyName() const override { return "InstanceResolveStrategy"; }

private:
    std::shared_ptr<T> _instance;
};

template <class T>
class MethodResolveStrategy final : public IResolveStrategy<T> {
public:
    explicit MethodResolveStrategy(std::function<std::shared_ptr<T>()> getter) : _getter(std::move(getter)) {}
    std::shared_ptr<T> Resolve(IServiceLocator&) override { return _getter ? _getter() : nullptr; }
    std::vector<std::shared_ptr<T>> ResolveMany(IServiceLocator& l) override { return {Resolve(l)}; }
    std::string_view StrategyName() const override { return "MethodResolveStrategy"; }

private:
    std::function<std::shared_ptr<T>()> _getter;
};

template <class T, class TImpl>
class SingletonResolveStrategy final : public IResolveStrategy<T> {
public:
    std::shared_ptr<T> Resolve(IServiceLocator& locator) override {
        if (!_initialised) {
            _initialised = true;
            auto impl = std::make_shared<TImpl>();
            _instance = impl;
            ResolveDependenciesOf<T>(*impl, locator);
        }
        return _instance;
    }
    std::vector<std::shared_ptr<T>> ResolveMany(IServiceLocator& l) override { return {Resolve(l)}; }
    std::string_view StrategyName() const override { return "SingletonResolveStrategy"; }
    const void* SingletonTag() const override { return &kTag; }
    static constexpr char kTag = 0;

private:
    std::shared_ptr<T> _instance;
    bool _initialised = false;
};

template <class T, class TImpl>
class TransientResolveStrategy final : public IResolveStrategy<T> {
public:
    std::shared_ptr<T> Resolve(IServiceLocator& locator) override {
        auto impl = std::make_shared<TImpl>();
        ResolveDependenciesOf<T>(*impl, locator);
        return impl;
    }
    std::vector<std::shared_ptr<T>> ResolveMany(IServiceLocator& l) override { return {Resolve(l)}; }
    std::string_view StrategyName() const override { return "TransientResolveStrategy"; }
};

/// A set of instances (kept in the order they were added; the same object once).
template <class T>
class MultipleInstancesResolveStrategy final : public IResolveStrategy<T> {
public:
    std::shared_ptr<T> Resolve(IServiceLocator&) override {
        LogLocatorError(std::string("No option to resolve single instance for ") + std::string(TypeNameOf<T>()) + " " +
                        std::string(StrategyName()));
        return nullptr;
    }
    std::vector<std::shared_ptr<T>> ResolveMany(IServiceLocator&) override { return _instances; }
    std::string_view StrategyName() const override { return "MultipleInstancesResolveStrategy"; }
    bool IsMultiple() const override { return true; }
    void Add(std::shared_ptr<T> instance) {
        if (std::find(_instances.begin(), _instances.end(), instance) == _instances.end())
            _instances.push_back(std::move(instance));
    }

private:
    std::vector<std::shared_ptr<T>> _instances;
};

/// A non-owning pointer for objects whose life is managed elsewhere (components, statics).
template <class T>
std::shared_ptr<T> Unowned(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<T>{}, &object);
}

/// An instance handed over without its type; the binding casts it to its key type.
struct UntypedInstance {
    std::shared_ptr<void> object;
};

/// The builder of one binding. Every operation returns the same binding; the templated builders
/// (AsSingleton, AsTransient) are on BindInfo itself.
template <class T>
class IBindInfo : public IBindInfoBase {
public:
    virtual IBindInfo& FromMethod(std::function<std::shared_ptr<T>()> getter) = 0;
    virtual IBindInfo& FromInstance(std::shared_ptr<T> instance) = 0;
    /// The object must be a T.
    virtual IBindInfo& FromInstance(UntypedInstance instance) = 0;
    virtual IBindInfo& AddInstance(std::shared_ptr<T> instance) = 0;
    virtual std::shared_ptr<T> Resolve() = 0;
    virtual std::vector<std::shared_ptr<T>> ResolveMany() = 0;
};

template <class T>
class BindInfo final : public IBindInfo<T>, public IBindNotifier {
public:
    BindInfo(IServiceLocator& locator, IBindListener& listener) : _locator(locator), _listener(listener) {}
    IBindListener& BindListener() const override { return _listener; }

    template <class TImpl>
    BindInfo& AsSingleton(bool lazyInitiate = true) {
        if (_strategy && _strategy->SingletonTag() == &SingletonResolveStrategy<T, TImpl>::kTag) {
            LogLocatorError(std::string("Singleton already registered for ") + std::string(TypeNameOf<T>()));
            return *this;
        }
        auto strategy = std::make_unique<SingletonResolveStrategy<T, TImpl>>();
        if (!lazyInitiate) strategy->Resolve(_locator);
        return SetStrategy(std::move(strategy));
    }
    template <class TImpl>
    BindInfo& AsTransient() {
        return SetStrategy(std::make_unique<TransientResolveStrategy<T, TImpl>>());
    }
    BindInfo& FromMethod(std::function<std::shared_ptr<T>()> getter) override {
        return SetStrategy(std::make_unique<MethodResolveStrategy<T>>(std::move(getter)));
    }
    BindInfo& FromInstance(std::shared_ptr<T> instance) override {
        return SetStrategy(std::make_unique<InstanceResolveStrategy<T>>(std::move(instance)));
    }
    BindInfo& FromInstance(UntypedInstance instance) override {
        return FromInstance(std::static_pointer_cast<T>(std::move(instance.object)));
    }
    BindInfo& FromInstance(T& instance) { return FromInstance(Unowned(instance)); }
    /// Adds to the set of instances; subscribers hear of it only when this starts the set.
    BindInfo& AddInstance(std::shared_ptr<T> instance) override {
        if (!_strategy || !_strategy->IsMultiple()) {
            auto set = std::make_unique<MultipleInstancesResolveStrategy<T>>();
            set->Add(std::move(instance));
            return SetStrategy(std::move(set));
        }
        static_cast<MultipleInstancesResolveStrategy<T>&>(*_strategy).Add(std::move(instance));
        return *this;
    }
    BindInfo& AddInstance(T& instance) { return AddInstance(Unowned(instance)); }

    std::shared_ptr<T> Resolve() override {
        if (!_strategy) {
            LogLocatorError(std::string("[ServiceLocator] No resolve strategy was presented for ") +
                            std::string(TypeNameOf<T>()));
            return nullptr;
        }
        return _strategy->Resolve(_locator);
    }
    std::vector<std::shared_ptr<T>> ResolveMany() override {
        if (!_strategy) {
            LogLocatorError(std::string("[ServiceLocator] No resolve strategy was presented for ") +
                            std::string(TypeNameOf<T>()));
            return {};
        }
        return _strategy->ResolveMany(_locator);
    }

    std::type_index Key() const override { return typeid(T); }
    std::string_view KeyName() const override { return TypeNameOf<T>(); }
    bool Provides(std::type_index iface) const override {
        if (iface == std::type_index(typeid(T))) return true;
        return ProvidesAny(iface, typename detail::InterfacesOf<T>::type{});
    }
    std::shared_ptr<void> ResolveAs(std::type_index iface) override {
        std::shared_ptr<T> object = Resolve();
        if (!object) return nullptr;
        if (iface == std::type_index(typeid(T))) return object;
        return CastTo(object, iface, typename detail::InterfacesOf<T>::type{});
    }

private:
    BindInfo& SetStrategy(std::unique_ptr<IResolveStrategy<T>> strategy) {
        _strategy = std::move(strategy);
        _listener.OnResolveStrategyDefined(*this);
        return *this;
    }
    template <class... I>
    static bool ProvidesAny([[maybe_unused]] std::type_index iface, Implements<I...>) {
        return ((iface == std::type_index(typeid(I))) || ...);
    }
    template <class... I>
    static std::shared_ptr<void> CastTo([[maybe_unused]] const std::shared_ptr<T>& object,
                                        [[maybe_unused]] std::type_index iface, Implements<I...>) {
        std::shared_ptr<void> out;
        ((iface == std::type_index(typeid(I)) && !out ? (out = std::shared_ptr<I>(object), true) : false), ...);
        return out;
    }

    IServiceLocator& _locator;
    IBindListener& _listener;
    std::unique_ptr<IResolveStrategy<T>> _strategy;
};

enum class InstallerPriority {
    Instant = 0,
    Module = 1,
    AnalyticsService = 2,
    Service = 3,
    AdvertisingService = 4,
    Default = 5,
    Debug = 6
};

class IServiceInstaller {
public:
    virtual ~IServiceInstaller() = default;
    virtual InstallerPriority Priority() const = 0;
    virtual void Install(IServiceLocator& serviceLocator) = 0;
    virtual std::string_view TypeName() const = 0;
};

class IServiceLocator : public IBindListener {
public:
    /// The existing binding of T (it stays), else a new one registered at once.
    template <class T>
    BindInfo<T>& Bind() {
        if (IBindInfoBase* b = FindBinding(typeid(T))) return static_cast<BindInfo<T>&>(*b);
        return static_cast<BindInfo<T>&>(AddBinding(std::make_unique<BindInfo<T>>(*this, *this)));
    }
    /// The same for a type known only at run time: the existing binding, else a new one when the type
    /// was made bindable (BindableTypes::Add<T>()); an unknown type logs an error and gives null.
    IBindInfoBase* Bind(std::type_index type);
    template <class T>
    void UnBind() {
        RemoveBinding(typeid(T));
    }
    template <class T>
    bool IsBound() {
        return FindBinding(typeid(T)) != nullptr;
    }
    /// The binding's object, or null when T is not bound (no log line).
    template <class T>
    std::shared_ptr<T> Resolve() {
        IBindInfoBase* b = FindBinding(typeid(T));
        return b ? static_cast<BindInfo<T>&>(*b).Resolve() : nullptr;
    }
    template <class T>
    std::shared_ptr<T> ResolveInterface() {
        auto all = ResolveAll<T>();
        return all.empty() ? nullptr : all.front();
    }
    /// Every binding whose key type is T or declares T, each resolved, in binding order.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        std::vector<std::shared_ptr<T>> out;
        for (IBindInfoBase* b : Bindings())
            if (b->Provides(typeid(T)))
                if (auto p = b->ResolveAs(typeid(T))) out.push_back(std::static_pointer_cast<T>(p));
        if (out.empty())
            LogLocatorWarning("[ServiceLocator] No objects were bound to " + std::string(TypeNameOf<T>()) + " yet");
        return out;
    }
    /// T's own set when T is bound, else the set of ResolveAll<T>().
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveMany() {
        if (IBindInfoBase* b = FindBinding(typeid(T))) return static_cast<BindInfo<T>&>(*b).ResolveMany();
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : ResolveAll<T>())
            if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        return out;
    }

    virtual void AddInstaller(std::shared_ptr<IServiceInstaller> serviceInstaller) = 0;
    template <class T>
    void RemoveInstaller() {
        RemoveInstallerOfType(typeid(T));
    }
    /// Registers one callback, called once when T's binding next gets a strategy.
    template <class T>
    void SubscribeToBind(std::function<void(BindInfo<T>&)> callback) {
        if (!callback) {
            LogLocatorWarning("Callback cannot be null.");
            return;
        }
        AddBindSubscriber(typeid(T), TypeNameOf<T>(),
                          [cb = std::move(callback)](IBindInfoBase& b) { cb(static_cast<BindInfo<T>&>(b)); });
    }

    /// Runs every registered installer not yet installed, by ascending priority (stable).
    virtual void ProcessInstallers() = 0;
    /// Clears the bindings (and the installers that may hold bound services).
    virtual void Dispose() = 0;

protected:
    virtual IBindInfoBase* FindBinding(std::type_index key) = 0;
    virtual IBindInfoBase& AddBinding(std::unique_ptr<IBindInfoBase> binding) = 0;
    virtual void RemoveBinding(std::type_index key) = 0;
    virtual std::vector<IBindInfoBase*> Bindings() = 0;
    virtual void RemoveInstallerOfType(std::type_index key) = 0;
    virtual void AddBindSubscriber(std::type_index key, std::string_view name,
                                   std::function<void(IBindInfoBase&)> callback) = 0;
};

/// The types a binding can be made for when only the type is known at run time.
namespace BindableTypes {
using Maker = std::unique_ptr<IBindInfoBase> (*)(IServiceLocator& locator);
void AddMaker(std::type_index type, Maker maker);
const Maker* Find(std::type_index type);
template <class T>
void Add() {
    AddMaker(typeid(T),
             [](IServiceLocator& l) -> std::unique_ptr<IBindInfoBase> { return std::make_unique<BindInfo<T>>(l, l); });
}
}  // namespace BindableTypes

class ServiceLocator final : public IServiceLocator {
public:
    static constexpr std::string_view kTypeName = "ServiceLocator";
    ServiceLocator() = default;
    ~ServiceLocator() override;

    void AddInstaller(std::shared_ptr<IServiceInstaller> serviceInstaller) override;
    void ProcessInstallers() override;
    void Dispose() override;
    void OnResolveStrategyDefined(IBindInfoBase& bindInfo) override;

protected:
    IBindInfoBase* FindBinding(std::type_index key) override;
    IBindInfoBase& AddBinding(std::unique_ptr<IBindInfoBase> binding) override;
    void RemoveBinding(std::type_index key) override;
    std::vector<IBindInfoBase*> Bindings() override;
    void RemoveInstallerOfType(std::type_index key) override;
    void AddBindSubscriber(std::type_index key, std::string_view name,
                           std::function<void(IBindInfoBase&)> callback) override;

private:
    struct InstallerInfo {
        std::shared_ptr<IServiceInstaller> Installer;
        std::type_index Type;
        bool IsInstalled = false;
        void Install(IServiceLocator& locator);
    };
    struct BindSubscriber {
        std::type_index Key;
        std::function<void(IBindInfoBase&)> Callback;
    };

    std::vector<std::unique_ptr<IBindInfoBase>> _dependencies;       ///< In binding order.
    std::vector<std::shared_ptr<InstallerInfo>> _serviceInstallers;  ///< In registration order.
    std::vector<BindSubscriber> _bindSubscribers;
};

}  // namespace velkora
