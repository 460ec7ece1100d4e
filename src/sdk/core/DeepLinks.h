#pragma once
// Deep links: URLs (or attribution results) that opened the app or reached it while it ran. Each moment
// (install, start-up, last return to the foreground) has one data object with its sorted parameters.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "sdk/core/Value.h"

namespace velkora {

class IServiceLocator;

enum class DeepLinkType { Install = 0, Startup = 1, Foreground = 2 };
std::string_view DeepLinkTypeName(DeepLinkType type);

class IDeepLinkData {
public:
    virtual ~IDeepLinkData() = default;
    virtual engine::Event<>& Activated() = 0;
    virtual engine::Event<>& Updated() = 0;
    virtual DeepLinkType Type() const = 0;
    virtual bool IsActivated() const = 0;
    virtual const Dictionary& Data() const = 0;
    /// The value, or null when the key is missing.
    virtual const Value& operator[](std::string_view key) const = 0;
};

class MutableDeepLinkData : public IDeepLinkData {
public:
    explicit MutableDeepLinkData(DeepLinkType type) : _type(type) {}
    engine::Event<>& Activated() override { return _activated; }
    engine::Event<>& Updated() override { return _updated; }
    DeepLinkType Type() const override { return _type; }
    bool IsActivated() const override { return _isActivated; }
    const Dictionary& Data() const override { return MutableData; }
    const Value& operator[](std::string_view key) const override { return MutableData.Get(key); }
    void Set(std::string_view key, Value value) { MutableData.Set(key, std::move(value)); }
    /// A stored value of the type, or a stored text parsed into it.
    template <class T>
    bool TryGetTypedValue(std::string_view key, T& value) const;

    virtual void Dispose() {}
    virtual void InvokeActivated();
    virtual void InvokeUpdated() { _updated.Invoke(); }
    virtual void SetData(const Dictionary& data) { MutableData = data; }
    /// The same with the keys ordered ignoring letter case.
    virtual void SetAndSortData(const Dictionary& data);
    virtual void ClearData() { MutableData.Clear(); }
    std::string ToString() const;

    Dictionary MutableData;

private:
    engine::Event<> _activated, _updated;
    DeepLinkType _type;
    bool _isActivated = false;
};

/// A well-formed absolute URI, parsed: scheme and host in lower case, the path unescaped ("/" when
/// none), the query with its "?" (empty when none); the fragment is dropped.
struct DeepLinkUri {
    std::string AbsoluteUri, Scheme, Host, Path, Query;
};

/// The app's own deep link as its readers see it: the URL and, when it is a well-formed absolute URL, the
/// parsed URI and its parts (empty otherwise).
class IAppDeepLinkData {
public:
    virtual ~IAppDeepLinkData() = default;
    virtual const std::string& Link() const = 0;
    virtual const std::optional<DeepLinkUri>& Uri() const = 0;
    virtual const std::string& Host() const = 0;
    virtual const std::string& Path() const = 0;
    virtual const std::string& Scheme() const = 0;
};

/// The app's own deep link: a URL and, when it is a well-formed absolute URL, its parts and query.
class AppDeepLinkData final : public MutableDeepLinkData, public IAppDeepLinkData {
public:
    using MutableDeepLinkData::MutableDeepLinkData;
    const std::string& Link() const override { return _link; }
    const std::optional<DeepLinkUri>& Uri() const override { return _uri; }
    bool HasUri() const { return _uri.has_value(); }
    const std::string& Host() const override { return _uri ? _uri->Host : kEmpty; }
    const std::string& Path() const override { return _uri ? _uri->Path : kEmpty; }
    const std::string& Scheme() const override { return _uri ? _uri->Scheme : kEmpty; }
    /// Replaces the parameters from the URL and activates the data when it has any.
    void SetUrl(std::string_view url);

private:
    static inline const std::string kEmpty;
    std::string _link;
    std::optional<DeepLinkUri> _uri;
};

class IDeepLinkService {
public:
    virtual ~IDeepLinkService() = default;
    virtual void Initialise() = 0;
};

void LogDeepLinkInfo(std::string_view service, std::string_view message, std::initializer_list<std::string_view> args);
void LogUnknownType(DeepLinkType type);

/// The base of a deep-link source (the app's own, an attribution service's): it owns a data object per
/// moment, logs their changes and re-raises them. TData derives from MutableDeepLinkData.
template <class TData>
class AbstractDeepLinkService : public IDeepLinkService {
public:
    virtual engine::Event<TData&>& DeepLinkDataUpdated() { return _updated; }
    virtual engine::Event<TData&>& DeepLinkDataActivated() { return _activated; }
    virtual TData& StartupDeepLinkData() = 0;
    virtual TData& LastForegroundDeepLinkData() = 0;

    /// Starts re-raising the activations and updates of the two data objects.
    void Initialise() override {
        LogInfo("Initialising");
        for (TData* data : {&StartupDeepLinkData(), &LastForegroundDeepLinkData()}) {
            data->Activated().Add(
                engine::Callback<>::Owned(nullptr, this, [this, data] { OnDeepLinkDataActivated(*data); }));
            data->Updated().Add(
                engine::Callback<>::Owned(nullptr, this, [this, data] { OnDeepLinkDataUpdated(*data); }));
        }
    }
    /// Startup and Foreground; another type (the base has no install data) logs errors and gives none.
    virtual TData* GetDeepLinkData(DeepLinkType type) {
        switch (type) {
            case DeepLinkType::Startup:
                return &StartupDeepLinkData();
            case DeepLinkType::Foreground:
                return &LastForegroundDeepLinkData();
            default:
                LogUnknownType(type);
                return nullptr;
        }
    }
    virtual void Dispose() {
        StartupDeepLinkData().Dispose();
        LastForegroundDeepLinkData().Dispose();
    }

protected:
    virtual std::string_view ServiceTypeName() const = 0;
    virtual void OnDeepLinkDataActivated(TData& data) {
        LogInfo("Deep link data activated: " + data.ToString());
        _activated.Invoke(data);
    }
    virtual void OnDeepLinkDataUpdated(TData& data) {
        LogInfo("Deep link data updated: " + data.ToString());
        _updated.Invoke(data);
    }
    /// "<service>: <message>" then the arguments joined with ", "; built only when the level passes.
    void LogInfo(std::string_view message, std::initializer_list<std::string_view> args = {}) const {
        LogDeepLinkInfo(ServiceTypeName(), message, args);
    }

private:
    engine::Event<TData&> _updated, _activated;
};

/// The app's deep links: the URL the app was launched with, and URLs that arrive while it runs.
class IAppDeepLinkService : public AbstractDeepLinkService<AppDeepLinkData> {};

class AppDeepLinkService final : public IAppDeepLinkService {
public:
    static constexpr std::string_view kTypeName = "AppDeepLinkService";
    AppDeepLinkService();
    ~AppDeepLinkService() override;
    AppDeepLinkData& StartupDeepLinkData() override { return _startup; }
    AppDeepLinkData& LastForegroundDeepLinkData() override { return _foreground; }
    /// Also stops listening to the platform's URLs.
    void Dispose() override;

protected:
    std::string_view ServiceTypeName() const override { return kTypeName; }

private:
    void SetUrl(AppDeepLinkData& data, std::string_view url);

    AppDeepLinkData _startup{DeepLinkType::Startup};
    AppDeepLinkData _foreground{DeepLinkType::Foreground};
};

/// How the platform hands URLs to the app: the launch URL, and a notification for later ones.
namespace DeepLinkSource {
void SetLaunchUrl(std::string url);
const std::string& LaunchUrl();
/// Delivers a URL that reached the running app.
void Deliver(std::string_view url);
void SetListener(std::function<void(std::string_view)> listener);
}  // namespace DeepLinkSource

namespace DeepLinkConfiguration {
/// The core's hook before the splash screen: binds the app deep-link service.
void Configure();
}  // namespace DeepLinkConfiguration

}  // namespace velkora

#include "sdk/core/ValueUtility.h"

template <class T>
bool velkora::MutableDeepLinkData::TryGetTypedValue(std::string_view key, T& value) const {
    return ValueUtility::TryGetTypedValue(MutableData, key, value);
}
