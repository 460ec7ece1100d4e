#pragma once
// Small markers that something can be done: a badge that lights while the coins buy a locked skin, the
// start screen's copy of it over the skin pages, and an ad icon that turns into its no-ads look once the
// no-ads product is owned. All follow the stored values while enabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Texture.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace swarmline {

struct StorePageSettings;

/// Whether any sellable locked item of the pages is affordable.
bool CanBuyAny(const StorePageSettings& pages);

class BadgeNotification : public engine::Component {
public:
    static constexpr const char* kTypeName = "BadgeNotification";
    engine::Ref<engine::GameObject> _badge;
    const StorePageSettings* _storePageSettings = nullptr;  ///< Required.

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    virtual void UpdateBadge(int coins);
    virtual const StorePageSettings* Pages() const { return _storePageSettings; }
    void Apply();
};

/// The start screen's badge, always over the skin pages, checked again 0.3 s after each change: a purchase
/// lowers the coins before it clears the item's lock.
class BadgeNotificationStartGame final : public BadgeNotification {
public:
    static constexpr const char* kTypeName = "BadgeNotificationStartGame";

private:
    void UpdateBadge(int coins) override;
    const StorePageSettings* Pages() const override;
    engine::Routine Again();
};

class CheckPurchaseNoAdsButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "CheckPurchaseNoAdsButton";
    engine::Ref<engine::ui::Image> _iconTarget;
    engine::ui::Sprite _iconNoADS, _iconADS;
    engine::Ref<engine::GameObject> _text;  ///< Optional.

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Check(int value);
};

}  // namespace swarmline
