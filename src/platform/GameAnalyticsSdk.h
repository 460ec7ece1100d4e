#pragma once
// The progression-and-business analytics vendor as our GameAnalytics adapter uses it. Fields travel as
// JSON object texts.
#include <string_view>

namespace platform {

class IGameAnalyticsSdk {
public:
    virtual ~IGameAnalyticsSdk() = default;
    virtual void SetInfoLog(bool enabled) = 0;
    virtual void Initialize() = 0;
    /// Subscribes the vendor's own listener to the mediation's impression-level revenue.
    virtual void SubscribeImpressionListener() = 0;
    virtual void ProgressionEvent(std::string_view status, std::string_view progression01,
                                  std::string_view fieldsJson) = 0;
    virtual void AdEvent(std::string_view action, std::string_view adType, std::string_view sdkName,
                         std::string_view placement, std::string_view fieldsJson) = 0;
    virtual void BusinessEventGooglePlay(std::string_view currency, int amount, std::string_view itemType,
                                         std::string_view itemId, std::string_view cartType, std::string_view receipt,
                                         std::string_view signature) = 0;
    /// `fieldsJson` empty: the design event by name alone.
    virtual void DesignEvent(std::string_view eventName, std::string_view fieldsJson) = 0;
};

/// The process's back end; none until the composition root sets one.
IGameAnalyticsSdk* GameAnalyticsSdk();
void SetGameAnalyticsSdk(IGameAnalyticsSdk* sdk);

}  // namespace platform
