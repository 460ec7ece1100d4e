/*
 * Checks how remote settings are fetched, parsed, stored in preferences and mirrored into the
 * saves that the game reads. A fake source takes the place of the analytics service: tests fill it
 * and raise its update event, or just mark it ready and let the waiting dictionary notice. Values
 * then pass from answer text to the dictionary, its stored record and the mirrors. The remaining
 * tests cover simple switches with defaults, the cannon schedule that follows from the mirrors,
 * and the file-backed source.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "../Harness.h"
#include "foundation/events/EventManager.h"
#include "foundation/remote/ABTestDict.h"
#include "foundation/remote/RemoteConfigs.h"
#include "foundation/saves/Saves.h"
#include "platform/Files.h"
#include "platform/Preferences.h"

using namespace swarmline;
using foundationtest::FoundationTest;

namespace {

// Answers nothing until it is marked ready, even for keys it already holds, so a test can prepare
// values while still acting as offline. The transparent comparator lets find take the string_view
// without building a string.
struct FakeRemote final : IRemoteConfigs {
    bool ready = false;
    std::map<std::string, std::string, std::less<>> values;
    bool IsRemoteConfigsReady() override { return ready; }
    std::optional<std::string> GetRemoteConfigsValue(std::string_view key) override {
        auto it = values.find(key);
        if (!ready || it == values.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace

class RemoteTest : public FoundationTest {
protected:
    FakeRemote remote;
    void SetUp() override {
        FoundationTest::SetUp();
        // Installed before a test creates its components, so they find the fake when they start.
        SetGameAnalyticsRemote(&remote);
        engine::SceneManager::Register(0, "A", [] {});
        engine::SceneManager::Load(0);
        Frame();
    }
    void TearDown() override {
        // The fake is a member of the fixture, so the global pointer is cleared before the fixture
        // is destroyed and the pointer would dangle.
        SetGameAnalyticsRemote(nullptr);
        FoundationTest::TearDown();
    }
    ABTestDict& NewDict() {
        auto& d = engine::GameObject::Create("ABTest").Add<ABTestDict>();
        // The frame lets the component start, so the returned dictionary has loaded its stored
        // record and begun to wait for an answer.
        Frame();
        return d;
    }
    // Values and the ready flag come before the event, because a listener reading during Invoke
    // would otherwise get no value. The whole map is replaced, so keys of an earlier answer are
    // gone.
    void Answer(std::map<std::string, std::string, std::less<>> values) {
        remote.values = std::move(values);
        remote.ready = true;
        remote.OnRemoteConfigsUpdated.Invoke();
    }
};

TEST(ABTestRecord, MalformedOrRepeatedRecordsReadAsNothing) {
    const auto good =
        ABTestDict::ReadRecord(R"({"data":[{"Key":"minus_gates","Value":"on"},{"Key":"a","Value":"-1"}]})");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->size(), 2u);
    EXPECT_EQ((*good)[0].first, "minus_gates");
    // One bad entry voids the whole record: a missing or non-text value, an entry that is no
    // object, or a repeated key, where neither copy wins. The last text breaks off before its
    // array closes.
    for (const char* bad : {
             "not json",
             "[]",
             R"({"data":{}})",
             R"({"data":[{"Key":"a"}]})",
             R"({"data":[{"Key":"a","Value":3}]})",
             R"({"data":[1]})",
             R"({"data":[{"Key":"a","Value":"1"},{"Key":"a","Value":"2"}]})",
             R"({"data":[{"Key":"a","Value":"1"})",
         }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ABTestDict::ReadRecord(bad));
    }
    // The exact text is compared, so entry order, the lack of spaces and the escaped quotes are
    // all part of the stored format.
    EXPECT_EQ(ABTestDict::WriteRecord({{"minus_gates", "-1"}, {"weapon_on", "lvl_\"3\""}}),
              R"({"data":[{"Key":"minus_gates","Value":"-1"},{"Key":"weapon_on","Value":"lvl_\"3\""}]})");
}

// Text is split at underscores and the piece after the name is read as a number. In "lvl_x_lvl_4"
// the first "lvl" is followed by "x", so the search goes on and finds 4. A missing name, an empty
// piece or a number too large for int gives -1.
TEST(ABTestRecord, TextsParseForANameAfterTheFirstMatchingPieceWithANumber) {
    struct Case {
        const char* text;
        const char* name;
        int value;
    };
    // The first element names Case so that the list's type can be deduced; the bare braces after
    // it could not supply it.
    for (Case c : {Case{"lvl_3_per_2", "lvl", 3},
                   {"lvl_3_per_2", "per", 2},
                   {"upgrade_1", "upgrade", 1},
                   {"lvl_x_lvl_4", "lvl", 4},
                   {"per_-5", "per", -5},
                   {"per_+5", "per", 5},
                   {"per_+-5", "per", -1},
                   {"per_", "per", -1},
                   {"per", "per", -1},
                   {"lvl_99999999999", "lvl", -1},
                   {"_lvl__7", "lvl", -1},
                   {"-1", "lvl", -1}}) {
        SCOPED_TRACE(testing::Message() << c.text << " for " << c.name);
        EXPECT_EQ(ABTestDict::TryParse(c.text, c.name), c.value);
    }
}

TEST_F(RemoteTest, AnswersAreInterpretedAndMirrored) {
    struct Case {
        std::map<std::string, std::string, std::less<>> answer;
        int gates, from, per, gun;
    };
    const Case cases[] = {
        {{{"weapon_on", "lvl_10_per_0"}, {"minus_gates", "minus_gates_on"}}, 1, 10, 0, 0},
        {{{"weapon_on", "per_5"}, {"minus_gates", "minus_gates_off"}}, 0, -1, 5, 1},
        {{{"minus_gates", "maybe"}}, -1, -1, -1, -1},  // weapon_on requested but absent: "-1"
    };
    // One dictionary receives all the answers in turn, so each must overwrite the last: the third
    // case proves that values return to -1 when their text is absent or unknown. The gun switch
    // follows the period, with per_0 giving 0 and per_5 giving 1.
    ABTestDict& dict = NewDict();
    for (const Case& c : cases) {
        Answer(c.answer);
        EXPECT_EQ(Saves::ABTestGates().Value(), c.gates);
        EXPECT_EQ(Saves::ABTestGunLevelFromNumberLevel().Value(), c.from);
        EXPECT_EQ(Saves::ABTestGunLevelPerEachLevel().Value(), c.per);
        EXPECT_EQ(Saves::ABTestGunLevel().Value(), c.gun);
    }
    // The answers name two keys at most, so a requested key is kept even when nothing came back
    // for it.
    EXPECT_EQ(dict.Dict().size(), 3u);  // every requested key, once
}

TEST_F(RemoteTest, NoAnswerWritesNothingAndARestartOfflineKeepsTheLastValues) {
    ABTestDict& first = NewDict();
    // Several frames of waiting offline must leave both the mirror and the preferences untouched,
    // or a start without network would erase an earlier answer.
    Frames(5);
    EXPECT_EQ(Saves::ABTestGates().Value(), -1);
    EXPECT_FALSE(platform::Prefs().HasKey(ABTestDict::KEY_DATA_AB_TEST));

    remote.values = {{"minus_gates", "minus_gates_on"}, {"weapon_on", "lvl_10_per_5"}};
    remote.ready = true;  // ready without an update event: applied by the start-up wait
    Frame();
    EXPECT_EQ(Saves::ABTestGates().Value(), 1);
    EXPECT_EQ(Saves::ABTestGunLevel().Value(), 1);

    // A later run, offline: the record and the mirrors hold.
    engine::GameObject::Destroy(first.gameObject());
    // The first dictionary has to be gone before the next one starts, as after a real restart.
    Frame();
    // With the source not ready, whatever the second dictionary knows can come only from the
    // stored record.
    remote.ready = false;
    ABTestDict& second = NewDict();
    EXPECT_EQ(second.GetValue("minus_gates"), 1);
    // "lvl" is not a key of the record; its number is found inside the stored text "lvl_10_per_5".
    EXPECT_EQ(second.GetValue("lvl"), 10);
    EXPECT_EQ(Saves::ABTestGunLevelPerEachLevel().Value(), 5);
}

TEST_F(RemoteTest, ABrokenStoredRecordStartsEmptyWithoutBreakingStartUp) {
    platform::Prefs().SetString(
        ABTestDict::KEY_DATA_AB_TEST,
        R"({"data":[{"Key":"minus_gates","Value":"minus_gates_on"},{"Key":"minus_gates","Value":"x"}]})");
    // Set to a value other than -1, so that a mirror overwritten during loading would show. The
    // repeated key in the record makes the whole of it unreadable.
    Saves::ABTestGates().SetValue(1);
    ABTestDict& dict = NewDict();
    EXPECT_TRUE(dict.Dict().empty());
    EXPECT_EQ(dict.GetValue("minus_gates"), -1);
    EXPECT_EQ(Saves::ABTestGates().Value(), 1);  // loading leaves the mirrors alone
    EXPECT_EQ(NewErrors(), 0);

    // A single update must work from the empty state, reach the mirror and replace the broken
    // record with a readable one.
    EventManager::EmitEvent("AB_TEST_VALUE_UPDATE",
                            std::pair<std::string, std::string>("minus_gates", "minus_gates_off"));
    EXPECT_EQ(Saves::ABTestGates().Value(), 0);
    EXPECT_TRUE(ABTestDict::ReadRecord(platform::Prefs().GetString(ABTestDict::KEY_DATA_AB_TEST)));
}

TEST_F(RemoteTest, RemoteSwitchesAreCopiedWithTheirDefaultsAndTheRateUsRule) {
    // No frame is run in this test, so the component has to be listening as soon as it is added.
    engine::GameObject::Create("Remote").Add<RemoteConfig>();
    struct Case {
        std::optional<std::string> rate;
        int level;
    };
    // The number follows the prefix "rate_us_lv": 12 is taken from "rate_us_lv12" and a negative
    // number is accepted, while a text without a number falls back to 7. With nullopt the key is
    // left out of the answer.
    for (const Case& c : {Case{std::nullopt, 7},
                          {"", 7},
                          {"rate_us_lv", 7},
                          {"rate_us_lv12", 12},
                          {"rate_us_lvlx", 7},
                          {"rate_us_lv-3", -3}}) {
        std::map<std::string, std::string, std::less<>> answer = {{"container", "container_off"}};
        if (c.rate) answer["rate_us_lvl"] = *c.rate;
        Answer(answer);
        EXPECT_EQ(Saves::ABTestRateUsLevel().Value(), c.level) << c.rate.value_or("(none)");
    }
    EXPECT_EQ(Saves::ABTestContainer().Value(), "container_off");
    // Neither of these keys was in an answer, so the defaults are expected.
    EXPECT_EQ(Saves::ABTestLvlLoseInter().Value(), "int_after_lose");
    EXPECT_EQ(Saves::ABTestRateUsType().Value(), "nativeRateUs_off");
}

namespace {
/// The cannon rules of the level schedule, from the mirrored values: which level numbers (from 1) shoot.
std::vector<int> CannonLevels(int upTo) {
    const int f = Saves::ABTestGunLevelFromNumberLevel().Value();
    const int p = Saves::ABTestGunLevelPerEachLevel().Value();
    const int on = Saves::ABTestGunLevel().Value();
    std::vector<int> out;
    for (int s = 0; s < upTo; ++s) {
        // s counts from 0 and the result from 1. With f = 10 and p = 5, level 10 comes from the s
        // + 1 == f test alone, then s = 14 gives (14 - 10 + 1) % 5 = 0 and level 15, then 20 and
        // so on. A period of -1 means every level after f. Testing p != 0 first keeps the
        // remainder from dividing by zero.
        const bool regular = on == 1 && s >= f && p != 0 && (p == -1 || (s - f + 1) % p == 0);
        if (regular || s + 1 == f) out.push_back(s + 1);
    }
    return out;
}
}  // namespace

TEST_F(RemoteTest, ShippedValuesBringBadGatesAndTheCannonByLevelTenOnlyWithAnAnswer) {
    NewDict();
    EXPECT_EQ(Saves::ABTestGates().Value(), -1);
    // All three mirrors are -1: the switch is not 1 and no level number equals -1, so no level
    // shoots.
    EXPECT_TRUE(CannonLevels(40).empty());

    FileRemoteConfigs shipped;
    // Pointed at a folder that does not exist before fetching, so no local file can override the
    // shipped values under test.
    platform::SetDataFolder(std::filesystem::temp_directory_path() / "no-such-data-folder");
    ASSERT_TRUE(shipped.Fetch());
    std::map<std::string, std::string, std::less<>> values;
    for (const char* key : {"minus_gates", "weapon_on", "upgrade"}) values[key] = *shipped.GetRemoteConfigsValue(key);
    Answer(values);
    EXPECT_EQ(Saves::ABTestGates().Value(), 1);
    const std::vector<int> cannon = CannonLevels(40);
    // front() on an empty vector is undefined, hence the hard stop.
    ASSERT_FALSE(cannon.empty());
    EXPECT_LE(cannon.front(), 10);
    for (size_t i = 1; i < cannon.size(); ++i) EXPECT_LE(cannon[i] - cannon[i - 1], 5);
    EXPECT_EQ(Saves::ABTestPumping().Value(), 0);
}

TEST(FileRemoteConfigs, AFileInTheDataFolderOverridesTheShippedOne) {
    const auto dir = std::filesystem::temp_directory_path() / ("remote-test-" + std::to_string(::getpid()));
    // An output stream does not create folders, so the subfolder must exist before the file is
    // written.
    std::filesystem::create_directories(dir / "remote");
    std::ofstream(dir / FileRemoteConfigs::kFileName) << R"({"minus_gates":"minus_gates_off","n":3})";
    platform::SetDataFolder(dir);
    FileRemoteConfigs local;
    ASSERT_TRUE(local.Fetch());
    EXPECT_EQ(local.GetRemoteConfigsValue("minus_gates"), "minus_gates_off");
    // A JSON number is handed out as text, like every other value.
    EXPECT_EQ(local.GetRemoteConfigsValue("n"), "3");
    // The local file replaces the shipped one as a whole; keys it lacks are not filled in from
    // there.
    EXPECT_EQ(local.GetRemoteConfigsValue("weapon_on"), std::nullopt);

    std::ofstream(dir / FileRemoteConfigs::kFileName) << "[1,2";
    FileRemoteConfigs broken;
    EXPECT_FALSE(broken.Parse("[1,2"));
    EXPECT_FALSE(broken.IsRemoteConfigsReady());
    std::filesystem::remove_all(dir);
}
