/*
 * Keeps store markers in step with saved values. Enabling a marker subscribes it to its value and
 * evaluates it at once; disabling unsubscribes it. For the badge, each coin change goes through
 * the virtual UpdateBadge to Apply, which scans whatever Pages() supplies, and the start screen's
 * variant overrides both.
 */
#include "screens/store/Badges.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "foundation/config/GameConfig.h"
#include "foundation/saves/Saves.h"
#include "foundation/store/StoreItems.h"

namespace swarmline {

bool CanBuyAny(const StorePageSettings& pages) {
    // Stops at the first affordable item; an empty list gives false.
    for (const IItemSettings* item : SellableLockedItems(pages))
        if (IsAffordable(*item)) return true;
    return false;
}

void BadgeNotification::OnEnabled() {
    if (_badge && _badge->ActiveSelf()) _badge->SetActive(false);
    Saves::SoftCurrency().OnChanged.Add(this, &BadgeNotification::UpdateBadge);
    // OnChanged reports later changes only, so the current value is passed in by hand.
    UpdateBadge(Saves::SoftCurrency().Value());
}

void BadgeNotification::OnDisabled() { Saves::SoftCurrency().OnChanged.Remove(this, &BadgeNotification::UpdateBadge); }

void BadgeNotification::UpdateBadge(int) { Apply(); }

void BadgeNotification::Apply() {
    const StorePageSettings* pages = Pages();
    // Without pages the badge is switched off, not left as it was.
    if (_badge) _badge->SetActive(pages && CanBuyAny(*pages));
}

const StorePageSettings* BadgeNotificationStartGame::Pages() const { return &GameConfig::StorePageSettings(); }

void BadgeNotificationStartGame::UpdateBadge(int) {
    Apply();
    // The first check can run while a bought item still counts as locked; the second sees the
    // settled state. Checks from quick successive changes may overlap, which does no harm as each
    // recomputes the badge from saved values.
    StartRoutine(Again());
}

engine::Routine BadgeNotificationStartGame::Again() {
    co_await engine::Seconds{0.3f};
    Apply();
}

void CheckPurchaseNoAdsButton::OnEnabled() {
    Check(Saves::PurchaseNoAds().Value());
    Saves::PurchaseNoAds().OnChanged.Add(this, &CheckPurchaseNoAdsButton::Check);
}

void CheckPurchaseNoAdsButton::OnDisabled() {
    Saves::PurchaseNoAds().OnChanged.Remove(this, &CheckPurchaseNoAdsButton::Check);
}

void CheckPurchaseNoAdsButton::Check(int value) {
    // Values other than 0 and 1 leave the icon as it is.
    if (value == 0) {
        if (_iconTarget) _iconTarget->sprite = _iconADS;
    } else if (value == 1) {
        if (_iconTarget) _iconTarget->sprite = _iconNoADS;
        if (_text) _text->SetActive(false);
    }
}

}  // namespace swarmline
