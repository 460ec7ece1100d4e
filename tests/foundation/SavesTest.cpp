/*
 * Exercises the saved entries against the fixture's preferences store, looking at both the cached
 * value and the stored key. Entries read the store when they are built and keep their own copy
 * afterwards, so tests that need stored input write it before the first use of Saves. Later writes
 * go through an entry, which updates its cache, the store and its listeners. Other tests cover
 * integer arrays, store item locks, a swap of the whole store and the mending of values outside
 * their bounds.
 */
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Log.h"
#include "foundation/saves/Saves.h"
#include "foundation/store/ItemSettings.h"

using namespace swarmline;
using foundationtest::FoundationTest;

TEST_F(FoundationTest, AFreshInstallationWritesOnlyTheNonZeroAndStringDefaults) {
    EXPECT_EQ(Saves::Build(), 84);
    EXPECT_EQ(prefs.GetInt("SoundSetting"), 1);
    EXPECT_EQ(prefs.GetInt("ABTEST_GATES"), -1);
    EXPECT_EQ(prefs.GetInt("ABTEST_STAIRS_CHEST"), 1);
    EXPECT_EQ(prefs.GetInt("ABTEST_RATE_US_LEVEL"), 7);
    EXPECT_EQ(prefs.GetString("ABTEST_CONTAINER"), "container_on");
    EXPECT_DOUBLE_EQ(prefs.GetFloat("MOVE_SPEED_Z"), 12.0);
    EXPECT_TRUE(prefs.HasKey("SelectedStoreItemColor"));
    EXPECT_EQ(prefs.GetString("SelectedStoreItemColor", "x"), "");
    // A default of zero leaves no key behind, so a missing key and a stored 0 read the same
    // through the entry.
    EXPECT_FALSE(prefs.HasKey("SoftCurrency"));
    EXPECT_FALSE(prefs.HasKey("LAST_BOSS_EQUIPMENTS"));  // the array entry never writes
    EXPECT_TRUE(Saves::LastBossEquipments().Value().empty());
}

TEST_F(FoundationTest, StoredValuesWinOverDefaultsAndTheDefaultKeysFeedTheABEntries) {
    // The override sits under the entry's own key plus _DEFAULT. With 0 there and nothing under
    // ABTEST_STAIRS_CHEST, the entry reads 0 instead of the built-in 1.
    prefs.SetInt("ABTEST_STAIRS_CHEST_DEFAULT", 0);
    prefs.SetInt("LOAD_META_ATTACK", 5);
    // The entry is read as a boolean although the store holds an integer: 5 counts as true, not
    // only 1.
    prefs.SetInt("Level", 9);
    prefs.SetFloat("MOUSE_SENCE_X", 0.75);
    prefs.SetString("SelectedStoreItem", "Knight");
    prefs.SetInt("SoftCurrency", int64_t{1} << 40);  // out of range for the 32-bit entry
    EXPECT_EQ(Saves::ABTestStairsChest().Value(), 0);
    EXPECT_TRUE(Saves::LoadMetaAttck().Value());
    EXPECT_EQ(Saves::LevelComplete().Value(), 9);
    EXPECT_FLOAT_EQ(Saves::MouseSenceX().Value(), 0.75f);
    EXPECT_EQ(Saves::SelectedStoreItem().Value(), "Knight");
    // The stored 2^40 is 1099511627776; it is clamped to the largest 32-bit integer and not cut
    // down to its low bits, which would give 0.
    EXPECT_EQ(Saves::SoftCurrency().Value(), 2147483647);
}

TEST_F(FoundationTest, WritesFlushAndAnnounceOnlyRealChanges) {
    Saves::Build();
    std::vector<int> seen;
    int tag = 0;
    Saves::SoftCurrency().OnChanged.Add(engine::Callback<int>::Free(&tag, [&](int v) { seen.push_back(v); }));
    // The baseline is taken after Build, whose writing of defaults must not count as a flush made
    // by the calls below.
    const int flushes = prefs.FlushCount();

    Saves::SoftCurrency().SetValue(0);  // already 0
    EXPECT_EQ(prefs.FlushCount(), flushes);
    EXPECT_FALSE(prefs.HasKey("SoftCurrency"));

    Saves::SoftCurrency().Add(30);
    // Add(30) has already brought the value to 30, so this call changes nothing: the pair gives
    // one flush and one announcement.
    Saves::SoftCurrency().SetValue(30);
    EXPECT_EQ(prefs.FlushCount(), flushes + 1);
    EXPECT_EQ(prefs.GetInt("SoftCurrency"), 30);
    EXPECT_EQ(seen, std::vector<int>{30});

    // Adding saturates instead of overflowing.
    Saves::SoftCurrency().Add(2147483647);
    // 30 + 2147483647 does not fit in an int, so the sum stops at the maximum.
    EXPECT_EQ(Saves::SoftCurrency().Value(), 2147483647);

    std::vector<std::string> texts;
    Saves::GiftSkinId().OnChanged.Add(
        engine::Callback<const std::string&>::Free(&tag, [&](const std::string& s) { texts.push_back(s); }));
    Saves::GiftSkinId().SetValue("");
    Saves::GiftSkinId().SetValue("Viking");
    EXPECT_EQ(texts, std::vector<std::string>{"Viking"});
}

// Two entries share the key COUNT_RANDOM_COLOR, and each holds its own cached number. Both start
// at 2; setting one to 5 updates the store and that entry, while the other goes on reading 2. Code
// that needs the new number has to ask the entry that was written.
TEST_F(FoundationTest, TheSharedKeyKeepsTwoCaches) {
    prefs.SetInt("COUNT_RANDOM_COLOR", 2);
    Saves::Build();
    Saves::CountRandomSkinColorRewarded().SetValue(5);
    EXPECT_EQ(prefs.GetInt("COUNT_RANDOM_COLOR"), 5);
    EXPECT_EQ(Saves::CountRandomSkinColor().Value(), 2);
}

// Input that does not fit exactly yields an empty array, never a partial one: [1,"two"] does not
// give {1}. The object needs the member Array, so a bare [1,2] is refused as well.
// 18446744073709551615 is the largest unsigned 64-bit number and must not wrap round to -1.
TEST_F(FoundationTest, IntArraysReadOnlyWellFormedJson) {
    struct Case {
        const char* stored;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {R"({"Array":[3,1,2]})", {3, 1, 2}},
        {R"({"Array":[]})", {}},
        {R"({"Array":[3,1)", {}},           // truncated
        {R"({"Array":[1,"two"]})", {}},     // not an integer
        {R"({"Array":[1,2.5]})", {}},       // not an integer
        {R"({"Array":[4294967296]})", {}},  // out of range
        {R"({"Array":[18446744073709551615]})", {}},
        {R"({"Items":[1]})", {}},
        {R"([1,2])", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        prefs.SetString("ARRAY_UNDER_TEST", c.stored);
        // A new PrefsIntArray is made for each case so that it reads the text just stored and not
        // an earlier cached result.
        EXPECT_EQ(PrefsIntArray("ARRAY_UNDER_TEST").Value(), c.expected) << c.stored;
    }
    prefs.SetInt("ARRAY_UNDER_TEST", 7);  // another type altogether
    EXPECT_TRUE(PrefsIntArray("ARRAY_UNDER_TEST").Value().empty());
}

namespace {
// A minimal store asset in which only the id and the lock vary; the price is fixed and the sprite
// name stays empty.
struct Item final : IItemSettings {
    std::string id, sprite;
    bool locked;
    Item(std::string i, bool l) : id(std::move(i)), locked(l) {}
    const std::string& Id() const override { return id; }
    const std::string& Sprite() const override { return sprite; }
    int Price() const override { return 100; }
    bool IsLocked() const override { return locked; }
    bool CanBeSell() const override { return true; }
};
}  // namespace

TEST_F(FoundationTest, StoreItemLocksAreSeededOnceAndUnlockWithoutAFlush) {
    Item knight("Knight", true), plain("Plain", false);
    // The first access writes the item's state under two keys made from its id: "Knight" and
    // "KnightLocked".
    EXPECT_TRUE(Saves::StoreItem(knight).IsLocked());
    EXPECT_FALSE(Saves::StoreItemColor(plain).IsLocked());
    EXPECT_EQ(prefs.GetInt("Knight"), 1);
    EXPECT_EQ(prefs.GetInt("KnightLocked"), 1);

    const int flushes = prefs.FlushCount();
    Saves::StoreItem(knight).SetIsLocked(false);
    // The unlock is in the store at once, as the read of KnightLocked below shows, but the caller
    // has to see to a flush.
    EXPECT_EQ(prefs.FlushCount(), flushes);
    EXPECT_FALSE(Saves::StoreItem(knight).IsLocked());  // the asset's lock only seeds the first state
    EXPECT_EQ(prefs.GetInt("KnightLocked"), 0);
}

TEST_F(FoundationTest, AReloadReadsTheCurrentStore) {
    Saves::SoftCurrency().SetValue(40);
    // This reference is taken before the reload on purpose, to be read again once new entries have
    // replaced the old ones.
    PrefsInt& before = Saves::SoftCurrency();
    platform::MemoryPreferences other;
    other.SetInt("SoftCurrency", 7);
    platform::SetPrefs(&other);
    // Pointing to another store is not enough, because entries keep cached values; Reload makes
    // Saves read again from the current one.
    Saves::Reload();
    EXPECT_EQ(Saves::SoftCurrency().Value(), 7);
    EXPECT_EQ(before.Value(), 40);  // an old reference still reads, it does not dangle
    // The fixture's store is put back before the local one goes out of scope, so the global
    // pointer never refers to a destroyed object.
    platform::SetPrefs(&prefs);
}

TEST_F(FoundationTest, StoredCountsOutOfTheirBoundsAreBroughtWithinAndSaidSo) {
    std::vector<std::string> warnings;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    prefs.SetInt("LEVEL_COMPLETE_SUM", -7);
    prefs.SetInt("SoftCurrency", -500);
    prefs.SetInt("DIAMOND", -1);
    prefs.SetInt("LEVEL_UPGRADE_HUMANS", 0);
    prefs.SetInt("START_PLAYER_LEVEL_SHIP_ATTACK", 2000000000);
    prefs.SetInt("LAST_SERIZE_LAND", -1);  // no land taken yet: below zero by design
    Saves::Build();
    // The sink captures the local vector by reference, so it is removed before that vector goes
    // away.
    engine::Log::SetSink({});
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), 0);
    EXPECT_EQ(prefs.GetInt("LEVEL_COMPLETE_SUM"), 0) << "the store holds the mended value";
    EXPECT_EQ(Saves::SoftCurrency().Value(), 0);
    EXPECT_EQ(Saves::Diamond().Value(), 0);
    // The lower bound differs by entry: a stored 0 is raised to 1 here, while the currencies may
    // stand at 0.
    EXPECT_EQ(Saves::LevelUpgradeHumans().Value(), 1);
    EXPECT_EQ(Saves::StartPlayerLevelShipAttack().Value(), 1000) << "an attack of two billion units never ends";
    EXPECT_EQ(Saves::LastSeizeLand().Value(), -1);
    // Six values were stored and five lie outside their bounds; the -1 of LAST_SERIZE_LAND is
    // accepted and gives no warning.
    ASSERT_EQ(warnings.size(), 5u);
    // LEVEL_COMPLETE_SUM was stored first but is reported third, so warnings do not follow the
    // order of the writes above.
    EXPECT_EQ(warnings[2], "stored LEVEL_COMPLETE_SUM is -7, below 0; using 0");
    // A won level then counts from zero up, as for a new player.
    Saves::LevelCompleteSum().Add(1);
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), 1);
}
