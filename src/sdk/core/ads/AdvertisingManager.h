#pragma once
// The advertising module's manager: the rules between the game's requests and the ad back end.
// - A show request's callback runs exactly once, also when the request is refused.
// - A rewarded ad (or an interstitial standing in for one) reports its reward before it closes.
// - An ad that opened always closes, with Success when watched to the end and Skip when closed early.
// - While any lock remains on an ad type, that type is not shown.
// - Shows are counted per type for the session and, in the data saver, for the device's lifetime.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "sdk/core/ads/AdTypes.h"

namespace platform {
class IAdBackEnd;
}

namespace velkora {

class IDataSaver;
class AdvertisingSettings;

using AdResultCallback = std::function<void(AdActionResultType)>;

class IAdvertisingManagerEvents {
public:
    virtual ~IAdvertisingManagerEvents() = default;
    virtual engine::Event<>& BeforeFullScreenAdOpened() = 0;
    virtual engine::Event<>& AfterFullScreenAdOpened() = 0;
    virtual engine::Event<const AdActionParams&>& AdRespond() = 0;
    virtual engine::Event<const AdActionParams&>& AdTryShow() = 0;
    virtual engine::Event<const AdActionParams&>& AdOpened() = 0;
    virtual engine::Event<const AdActionParams&>& AdClosed() = 0;
    virtual engine::Event<const AdActionParams&>& AdClicked() = 0;
    virtual engine::Event<const AdActionParams&>& AdFullyWatched() = 0;
};

class IAdvertisingManager {
public:
    virtual ~IAdvertisingManager() = default;
    virtual bool IsFullScreenAdShowing() const = 0;
    virtual bool IsAdTypeAvailable(AdType adType, std::string_view placement) const = 0;
    virtual std::string GetPlacementForAdType(AdType adType) const = 0;
    virtual void ValidateIntegration() = 0;
    virtual void TryShowAdByModule(AdType type, std::string_view placement, AdResultCallback callback) = 0;
    virtual void TryHideAdByModule(AdType type, AdResultCallback callback) = 0;
    virtual void LockAd(AdType adType, std::string_view reason) = 0;
    virtual void UnlockAd(AdType adType, std::string_view reason) = 0;
    virtual bool IsInitialized() const = 0;
    virtual engine::Routine Initialize() = 0;
};

class AdvertisingManager final : public IAdvertisingManager, public IAdvertisingManagerEvents {
public:
    static constexpr std::string_view kTypeName = "AdvertisingManager";
    static constexpr std::string_view kMediationName = "Placeholder";
    /// Key of the lifetime show count of an ad type: prefix + the type's name.
    static constexpr std::string_view kLifetimeCountKeyPrefix = "Velkora.Advertising.LifetimeShows.";

    AdvertisingManager(platform::IAdBackEnd& backEnd, std::shared_ptr<IDataSaver> dataSaver,
                       AdvertisingSettings& settings);

    bool IsFullScreenAdShowing() const override { return _showing; }
    bool IsAdTypeAvailable(AdType adType, std::string_view placement) const override;
    std::string GetPlacementForAdType(AdType adType) const override;
    void ValidateIntegration() override;
    void TryShowAdByModule(AdType type, std::string_view placement, AdResultCallback callback) override;
    void TryHideAdByModule(AdType type, AdResultCallback callback) override;
    void LockAd(AdType adType, std::string_view reason) override;
    void UnlockAd(AdType adType, std::string_view reason) override;
    bool IsInitialized() const override { return _initialized; }
    engine::Routine Initialize() override;

    bool IsLocked(AdType adType) const;
    int ShowInSessionCount(AdType adType) const;
    int ShowInLifetimeCount(AdType adType) const;

    engine::Event<>& BeforeFullScreenAdOpened() override { return _beforeOpened; }
    engine::Event<>& AfterFullScreenAdOpened() override { return _afterOpened; }
    engine::Event<const AdActionParams&>& AdRespond() override { return _respond; }
    engine::Event<const AdActionParams&>& AdTryShow() override { return _tryShow; }
    engine::Event<const AdActionParams&>& AdOpened() override { return _opened; }
    engine::Event<const AdActionParams&>& AdClosed() override { return _closed; }
    engine::Event<const AdActionParams&>& AdClicked() override { return _clicked; }
    engine::Event<const AdActionParams&>& AdFullyWatched() override { return _fullyWatched; }

private:
    static int Slot(AdType type);
    AdActionParams MakeParams(AdType type, std::string_view placement, AdActionResultType result) const;
    /// The type to play for a request, a stand-in included; None when nothing can be shown.
    AdType Playable(AdType requested) const;
    void CountShow(AdType type);

    platform::IAdBackEnd& _backEnd;
    std::shared_ptr<IDataSaver> _dataSaver;
    AdvertisingSettings& _settings;
    std::set<std::string> _locks[3];  ///< Reasons per type: rewarded, interstitial, banner.
    std::string _placements[3];
    int _sessionCounts[3] = {};
    bool _showing = false;
    bool _initialized = false;

    engine::Event<> _beforeOpened, _afterOpened;
    engine::Event<const AdActionParams&> _respond, _tryShow, _opened, _closed, _clicked, _fullyWatched;
};

}  // namespace velkora
