#pragma once
// Every stored value of the game as one typed, named entry of the preferences store. The keys and their
// types are a stored format: an updated game must find its values under the same keys, odd spellings
// and shared keys included ("CURRENT_LEVEl"; two entries share "COUNT_RANDOM_COLOR", each with its own
// cache). All entries are built, in the order below, the first time any of them is used; a stored count
// out of its bounds (levels and currencies below zero, start figures beyond what a frame can carry) is
// then brought within them, with a warning.
#include <string>

#include "foundation/saves/Prefs.h"

namespace swarmline {

class IItemSettings;

// X(kind, property, key, default). The A/B entries take their defaults from the "_DEFAULT" entries,
// which are therefore built first.
#define SWARMLINE_SAVES(X)                                                                  \
    X(PrefsInt, PrivacyPolicy, "PrivacyPolicy", 0)                                          \
    X(PrefsInt, SoundSetting, "SoundSetting", 1)                                            \
    X(PrefsInt, VibrationSetting, "VibrationSetting", 1)                                    \
    X(PrefsInt, SoftCurrency, "SoftCurrency", 0)                                            \
    X(PrefsInt, HardCurrency, "HardCurrency", 0)                                            \
    X(PrefsInt, LevelComplete, "Level", 0)                                                  \
    X(PrefsInt, ChestKeys, "ChestKeys", 0)                                                  \
    X(PrefsInt, ChestPremiumItemOpened, "ChestPremiumItemOpenedKeys", 0)                    \
    X(PrefsString, ApplicationVersion, "CurrentApplicationVersion", "")                     \
    X(PrefsInt, RewardVideoCount, "RewardVideoCount", 0)                                    \
    X(PrefsInt, InterstitialVideoCount, "InterstitialVideoCount", 0)                        \
    X(PrefsString, SelectedStoreItem, "SelectedStoreItem", "")                              \
    X(PrefsInt, ABTestGatesDefault, "ABTEST_GATES_DEFAULT", -1)                             \
    X(PrefsInt, ABTestGunLevelDefault, "ABTEST_GUN_LEVEL_DEFAULT", -1)                      \
    X(PrefsInt, ABTestStairsChestDefault, "ABTEST_STAIRS_CHEST_DEFAULT", 1)                 \
    X(PrefsInt, ABTestShop18Default, "ABTEST_SHOP_18_DEFAULT", -1)                          \
    X(PrefsInt, ABTestPumpingDefault, "ABTEST_PUMPING_DEFAULT", -1)                         \
    X(PrefsInt, ABTestGates, "ABTEST_GATES", ABTestGatesDefault.Value())                    \
    X(PrefsInt, ABTestGunLevel, "ABTEST_GUN_LEVEL", ABTestGunLevelDefault.Value())          \
    X(PrefsInt, ABTestStairsChest, "ABTEST_STAIRS_CHEST", ABTestStairsChestDefault.Value()) \
    X(PrefsInt, ABTestPumping, "ABTEST_PUMPING", ABTestPumpingDefault.Value())              \
    X(PrefsInt, ABTestGunLevelFromNumberLevel, "ABTEST_GUN_LEVEL_FROM_NUMBER", -1)          \
    X(PrefsInt, ABTestGunLevelPerEachLevel, "ABTEST_GUN_LEVEL_PER_EACH", -1)                \
    X(PrefsString, ABTestContainer, "ABTEST_CONTAINER", "container_on")                     \
    X(PrefsInt, ABTestRateUsLevel, "ABTEST_RATE_US_LEVEL", 7)                               \
    X(PrefsString, ABTestRateUsType, "ABTEST_RATE_US_TYPE", "nativeRateUs_off")             \
    X(PrefsString, ABTestLvlLoseInter, "ABTEST_LVL_LOSE_INTER", "int_after_lose")           \
    X(PrefsInt, BuildTutorial, "BUILD_TUTORIAL", 0)                                         \
    X(PrefsInt, OpenLocation, "OPEN_LOCATION", 0)                                           \
    X(PrefsInt, ShipLevel, "SHIP_LEVEL", 1)                                                 \
    X(PrefsInt, AttackShip, "ATTACK_SHIP", 0)                                               \
    X(PrefsInt, LevelDiamondAnalytics, "LEVEL_DIAMOND_ANALYTICS", 1)                        \
    X(PrefsInt, DiamondFull, "DIAMOND_FULL", 0)                                             \
    X(PrefsInt, Diamond, "DIAMOND", 0)                                                      \
    X(PrefsInt, DiamondSquade, "DIAMOND_SQUADE", 0)                                         \
    X(PrefsInt, LocationBuildComplete, "LOCATION_BUILD_COMPLETE", 0)                        \
    X(PrefsInt, LocationBuildOpen, "LOCATION_BUILD_OPEN", 0)                                \
    X(PrefsString, Location, "LOCATION", "")                                                \
    X(PrefsFloat, CoinComplete, "COIN_COMPLETE", 0.f)                                       \
    X(PrefsFloat, CannonProgress, "CANNON_PROGRESS", 0.f)                                   \
    X(PrefsInt, CastleCount, "CASTLE_COUNT", 0)                                             \
    X(PrefsInt, CountRandomSkinColorRewarded, "COUNT_RANDOM_COLOR", 0)                      \
    X(PrefsInt, ATTView, "ATT_VIEW", 0)                                                     \
    X(PrefsString, GiftLastId, "GIFT_LAST_ID", "")                                          \
    X(PrefsString, GiftSkinId, "GIFT_SKIN_ID", "")                                          \
    X(PrefsFloat, GiftProgress, "GIFT_PROGRESS", 0.f)                                       \
    X(PrefsInt, ForceRewardedAds, "FORCE_REWARDED_ADS", 0)                                  \
    X(PrefsFloat, MouseSenceX, "MOUSE_SENCE_X", 0.5f)                                       \
    X(PrefsFloat, MoveSpeedZ, "MOVE_SPEED_Z", 12.f)                                         \
    X(PrefsInt, StartHPBoss, "START_HP_BOSS", 0)                                            \
    X(PrefsInt, LastHPBoss, "LAST_HP_BOSS", 0)                                              \
    X(PrefsIntArray, LastBossEquipments, "LAST_BOSS_EQUIPMENTS", )                          \
    X(PrefsInt, LastBossDataEquip, "LAST_BOSS_DATA_EQUIPMENTS", 0)                          \
    X(PrefsFloat, DelayVibro, "DELAY_VIBRO", 0.f)                                           \
    X(PrefsInt, CurrentLevelType, "CURRENT_LEVEl", 0)                                       \
    X(PrefsInt, LevelCompleteSum, "LEVEL_COMPLETE_SUM", 0)                                  \
    X(PrefsFloat, PaidTotal, "PAID_TOTAL", 0.f)                                             \
    X(PrefsInt, LevelCountTapToPlay, "LevelCountTapToPlay", 0)                              \
    X(PrefsInt, DidRateUs, "DID_RATE_US", 0)                                                \
    X(PrefsInt, PalitraDidStart, "PALITRA_DID_START", 0)                                    \
    X(PrefsInt, LevelUpgradeHumans, "LEVEL_UPGRADE_HUMANS", 1)                              \
    X(PrefsInt, LevelUpgradeIncome, "LEVEL_UPGRADE_INCOME", 1)                              \
    X(PrefsInt, DidUpgradeThisLevel, "DID_UPGRADE_THIS_LEVEL", 0)                           \
    X(PrefsInt, DidCountUpgradeBetweenADS, "DID_COUNT_UPGRADE_BETWEEN_ADS", 1)              \
    X(PrefsInt, SelectIndexRandomSkinColor, "SELECT_RANDOM_SKIN_COLOR", 0)                  \
    X(PrefsInt, LocalizationPanel, "LOCALIZATION_PANEL", 0)                                 \
    X(PrefsInt, SoundPanel, "SOUND_PANEL", 1)                                               \
    X(PrefsBool, LoadMetaAttck, "LOAD_META_ATTACK", false)                                  \
    X(PrefsInt, CountOpenShipAttack, "COUNT_OPEN_SHIP_ATTACK", 0)                           \
    X(PrefsBool, DidTransitionInstagram, "DID_TRANSITION_INSTAGRAM", false)                 \
    X(PrefsInt, DidFirstInitVibro, "DID_FIRST_INIT_VIBRO", 0)                               \
    X(PrefsInt, LastSeizeLand, "LAST_SERIZE_LAND", -1)                                      \
    X(PrefsInt, CountRandomSkinColor, "COUNT_RANDOM_COLOR", 0)                              \
    X(PrefsInt, PurchaseNoAds, "PURCHASE_NO_ADS", 0)                                        \
    X(PrefsInt, NeedShowPopupPurchaseFailed, "NEED_SHOW_POPUP_PURCHASE_FAILED", 0)          \
    X(PrefsInt, NeedShowPopupRestore, "NEED_SHOW_POPUP_RESTORE", 0)                         \
    X(PrefsInt, PurchaseNoAdsRestore, "PURCHASE_NO_ADS_RESTORE", 0)                         \
    X(PrefsInt, HapticsSupported, "HAPTICAL_SUPPORTED", -1)                                 \
    X(PrefsInt, StartPlayerLevelShipAttack, "START_PLAYER_LEVEL_SHIP_ATTACK", 20)           \
    X(PrefsInt, StartEnemyLevelShipAttack, "START_ENEMY_LEVEL_SHIP_ATTACK", 90)             \
    X(PrefsInt, CountOpenWorldMap, "COUNT_OPEN_WORLD_MAP", 0)                               \
    X(PrefsInt, BoostsMadeCount, "BOOSTS_AMOUNT", 0)                                        \
    X(PrefsInt, BoostShows, "BOOST_SHOWS", 0)                                               \
    X(PrefsString, SelectedStoreItemColor, "SelectedStoreItemColor", "")

/// The stored lock of one store item: key <id> marks that its state exists, <id>"Locked" holds 1 while it
/// is locked. Caches nothing.
class StoreItemPrefs {
public:
    /// On first sight of the id, seeds the state from the asset's own lock and flushes.
    explicit StoreItemPrefs(const IItemSettings& settings);
    bool IsLocked() const;
    /// Writes without a flush; the next changed entry flushes it along.
    void SetIsLocked(bool locked);
    const std::string& Id() const { return _id; }

private:
    std::string _id;
};

class Saves {
public:
#define SWARMLINE_SAVES_ACCESSOR(kind, property, key, fallback) static kind& property();
    SWARMLINE_SAVES(SWARMLINE_SAVES_ACCESSOR)
#undef SWARMLINE_SAVES_ACCESSOR

    static StoreItemPrefs StoreItem(const IItemSettings& settings) { return StoreItemPrefs(settings); }
    static StoreItemPrefs StoreItemColor(const IItemSettings& settings) { return StoreItemPrefs(settings); }

    /// Builds every entry now (the first use does it anyway); the number built.
    static int Build();
    /// Builds every entry anew from the current store: for a game started again in the same process on
    /// another store. Handlers of the earlier entries are not carried over.
    static void Reload();
};

}  // namespace swarmline
