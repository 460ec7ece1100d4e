#include "pilot/StoreTour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"
#include "foundation/panels/DataProvider.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "pilot/Driver.h"
#include "screens/debug/DebugActions.h"
#include "screens/iap/IAPShop.h"
#include "screens/prize/ScreenPrizeManager.h"
#include "screens/rateus/RateUsPanel.h"
#include "screens/store/ColorWheel.h"
#include "screens/store/StoreButtons.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

namespace pilot {
namespace {

constexpr const char* kNoFill = "tour: no fill";

// A caption as the current language shows it.
std::string T(const char* term) { return engine::Localization::Translate(term); }

template <class C>
C* Find() {
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (C* c = root->GetComponentInChildren<C>(true)) return c;
    return nullptr;
}

}  // namespace

void TourStoreScreens(Driver& driver, const std::function<void(const std::string&, double)>& shot) {
    using namespace swarmline;
    UI* ui = UI::Instance();
    if (!ui) return;
    auto flag = [](bool b) { return std::make_shared<DataProvider>(DataProvider{Payload(b)}); };
    const int coins = Saves::SoftCurrency().Value();
    Saves::SoftCurrency().SetValue(2600);
    ui->Open(START);
    driver.Seconds(0.3);
    driver.TapButton(T("STORE"));
    shot("store", 0.8);
    // More coins for a video (paid at once while ads are off): they fly into the store's counter.
    if (auto* more = Find<AddCurrencyButton>()) {
        more->OnClicked();
        shot("store-reward", 0.4);
        // The store's counter counts up from the balance it showed while the coins land.
        shot("store-reward-counting", 0.7);
        driver.Seconds(0.8);
    }
    driver.TapButton(T("UNLOCK_RANDOM"));
    shot("store-bought", 3.0);
    // A swipe to the second page of skins.
    driver.Drag({900, 1000}, {200, 1000}, 0.25);
    shot("store-page-2", 0.8);
    driver.TapButton(T("COLORS"));
    shot("store-colours", 0.8);
    driver.TapButton(T("UNLOCK_RANDOM"));
    shot("store-colours-bought", 3.0);
    driver.TapButton(T("BACK"));
    driver.Seconds(0.5);
    if (auto* wheel = Find<ButtonRandomSkinColor>()) wheel->OnClick();
    shot("colour-wheel", 0.5);
    driver.Seconds(1.5);

    ui->Open(PRISE);
    shot("prize", 1.5);
    if (auto* prize = Find<ScreenPrizeManager>())
        for (const auto& chest : prize->Chests())
            if (chest) chest->OnClick();
    shot("prize-opened", 1.5);

    ui->Open(RATEUS);
    driver.Seconds(0.3);
    if (auto* rate = Find<RateUsPanel>()) rate->OnClickStart(4);
    shot("rate-us", 0.5);
    if (auto* rate = Find<RateUsPanel>()) rate->OnClickBack();

    ui->Open(BOOST_OFFER, flag(false));
    shot("boost-lose", 0.8);
    ui->Open(BOOST_OFFER, flag(true));
    shot("boost-boss", 0.8);
    // After a taken boost the offer costs a video; with no video to be had (the ads locked, as a network
    // without fill would leave them) its button greys and shows a waiting ring.
    const int boosts = Saves::BoostsMadeCount().Value();
    Saves::BoostsMadeCount().SetValue(std::max(1, boosts));
    velkora::VelkoraAdvertising::LockAd(velkora::AdType::RewardedVideo, kNoFill);
    velkora::VelkoraAdvertising::LockAd(velkora::AdType::Interstitial, kNoFill);
    ui->Open(BOOST_OFFER, flag(false));
    shot("boost-no-video", 0.8);
    velkora::VelkoraAdvertising::UnlockAd(velkora::AdType::RewardedVideo, kNoFill);
    velkora::VelkoraAdvertising::UnlockAd(velkora::AdType::Interstitial, kNoFill);
    shot("boost-video-ready", 1.2);
    Saves::BoostsMadeCount().SetValue(boosts);
    ui->Open(START);
    driver.Seconds(0.3);

    if (auto* dev = Find<DebugMenuButton>()) {
        dev->OnClick();
        shot("testers", 0.5);
        dev->OnClick();
    }
    // The no-ads offer shows from the second completed level on.
    const int completed = Saves::LevelCompleteSum().Value();
    if (completed < 2) Saves::LevelCompleteSum().SetValue(2);
    driver.Seconds(0.1);
    if (auto* product = Find<ProductNoAds>()) {
        product->PurchaseButtonClick();
        shot("sandbox-purchase", 0.5);
        driver.TapButton("CANCEL");
        shot("purchase-failed", 0.5);
    }
    driver.Seconds(2.5);
    Saves::LevelCompleteSum().SetValue(completed);
    Saves::SoftCurrency().SetValue(coins);
}

}  // namespace pilot
