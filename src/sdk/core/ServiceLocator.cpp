#include "sdk/core/ServiceLocator.h"

#include "sdk/core/Velkora.h"

namespace velkora {

void LogLocatorError(std::string_view text) { Velkora::Logger().LogError(text); }
void LogLocatorWarning(std::string_view text) { Velkora::Logger().LogWarning(text); }
void LogLocatorInfo(std::string_view text) { Velkora::Logger().LogInfo(text); }

namespace {
std::vector<std::pair<std::type_index, BindableTypes::Maker>>& Makers() {
    static std::vector<std::pair<std::type_index, BindableTypes::Maker>> makers;
    return makers;
}
}  // namespace

void BindableTypes::AddMaker(std::type_index type, Maker maker) {
    for (auto& [t, m] : Makers())
        if (t == type) {
            m = maker;
            return;
        }
    Makers().emplace_back(type, maker);
}

const BindableTypes::Maker* BindableTypes::Find(std::type_index type) {
    for (const auto& [t, m] : Makers())
        if (t == type) return &m;
    return nullptr;
}

IBindInfoBase* IServiceLocator::Bind(std::type_index type) {
    if (IBindInfoBase* b = FindBinding(type)) return b;
    const BindableTypes::Maker* maker = BindableTypes::Find(type);
    if (!maker) {
        LogLocatorError(std::string("[ServiceLocator] Cannot bind a type unknown at run time: ") + type.name());
        return nullptr;
    }
    return &AddBinding((*maker)(*this));
}

ServiceLocator::~ServiceLocator() = default;

void ServiceLocator::InstallerInfo::Install(IServiceLocator& locator) {
    if (IsInstalled) return;
    Installer->Install(locator);
    IsInstalled = true;
}

void ServiceLocator::AddInstaller(std::shared_ptr<IServiceInstaller> serviceInstaller) {
    if (!serviceInstaller) {
        LogLocatorError("Installer cannot be null.");
        return;
    }
    std::type_index type = typeid(*serviceInstaller);
    for (const auto& info : _serviceInstallers)
        if (info->Type == type) {
            LogLocatorWarning("Installer already added: " + std::string(serviceInstaller->TypeName()));
            return;
        }
    auto info = std::make_shared<InstallerInfo>(InstallerInfo{serviceInstaller, type});
    _serviceInstallers.push_back(info);
    if (serviceInstaller->Priority() == InstallerPriority::Instant) info->Install(*this);
}

void ServiceLocator::ProcessInstallers() {
    std::vector<std::shared_ptr<InstallerInfo>> pending;
    for (const auto& info : _serviceInstallers)
        if (!info->IsInstalled) pending.push_back(info);
    std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->Installer->Priority()) < static_cast<int>(b->Installer->Priority());
    });
    for (const auto& info : pending) {
        if (info->IsInstalled) continue;
        LogLocatorInfo("Install " + std::string(info->Installer->TypeName()));
        info->Install(*this);
    }
}

void ServiceLocator::Dispose() {
    // Bindings go in reverse order, so that a later service goes before what it was built on.
    while (!_dependencies.empty()) _dependencies.pop_back();
    _bindSubscribers.clear();
    _serviceInstallers.clear();
}

void ServiceLocator::OnResolveStrategyDefined(IBindInfoBase& bindInfo) {
    for (auto it = _bindSubscribers.begin(); it != _bindSubscribers.end(); ++it)
        if (it->Key == bindInfo.Key()) {
            auto callback = std::move(it->Callback);
            _bindSubscribers.erase(it);
            callback(bindInfo);
            return;
        }
}

IBindInfoBase* ServiceLocator::FindBinding(std::type_index key) {
    for (const auto& b : _dependencies)
        if (b->Key() == key) return b.get();
    return nullptr;
}

IBindInfoBase& ServiceLocator::AddBinding(std::unique_ptr<IBindInfoBase> binding) {
    _dependencies.push_back(std::move(binding));
    return *_dependencies.back();
}

void ServiceLocator::RemoveBinding(std::type_index key) {
    std::erase_if(_dependencies, [&](const auto& b) { return b->Key() == key; });
}

std::vector<IBindInfoBase*> ServiceLocator::Bindings() {
    std::vector<IBindInfoBase*> out;
    out.reserve(_dependencies.size());
    for (const auto& b : _dependencies) out.push_back(b.get());
    return out;
}

void ServiceLocator::RemoveInstallerOfType(std::type_index key) {
    std::erase_if(_serviceInstallers, [&](const auto& i) { return i->Type == key; });
}

void ServiceLocator::AddBindSubscriber(std::type_index key, std::string_view name,
                                       std::function<void(IBindInfoBase&)> callback) {
    for (auto& s : _bindSubscribers)
        if (s.Key == key) {
            LogLocatorError("Subscriber for type bind already added - overriding: " + std::string(name));
            s.Callback = std::move(callback);
            return;
        }
    _bindSubscribers.push_back({key, std::move(callback)});
}

}  // namespace velkora
