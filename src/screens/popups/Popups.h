#pragma once
// Screen furniture of the level scene: the self-closing message popup (beside the panel stack; it takes
// the taps meant for what lies under it) and the loader of the bottom banner ad.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/panels/UI.h"

namespace engine::ui {
class Text;
}

namespace swarmline {

class PopupMessagePanel : public engine::Component, public IPanel, public IDataConsumer, public IDestroyable {
public:
    static constexpr const char* kTypeName = "PopupMessagePanel";
    int _panelID = POPUP_MESSAGE;
    engine::Ref<engine::ui::Text> _textMessage;
    float _timeLife = 2;  ///< Scaled seconds before it opens the start panel and goes.

    int Id() const override { return _panelID; }
    void SetData(const IDataProvider& data) override;
    engine::Routine Show() override;
    engine::Routine Hide() override;
    void Destroy() override;

private:
    void OnStart() override;
    engine::Routine Life();
};

/// Shows the bottom banner once the SDK is ready; keeps it locked while no-ads is owned.
class BannerLoader : public engine::Component {
public:
    static constexpr const char* kTypeName = "BannerLoader";
    static constexpr const char* NoAdsLock = "noAds";
    static constexpr const char* kPlacement = "gameplay__bottom";

    void LockOnlineBannerAd(int noAds);
    bool Requested() const { return _requested; }

private:
    void OnStart() override;
    void OnDestroyed() override;
    engine::Routine Load();
    bool _subscribed = false;
    bool _requested = false;
};

}  // namespace swarmline
