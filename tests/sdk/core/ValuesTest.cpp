/*
 * Exercises the SDK's value layer: JSON writing and reading, typed conversions, per-platform
 * settings, logging, stored preferences, the settings container and the app and screen utilities.
 * Cases without a fixture call the code directly and compare its results. The ones on the Values
 * fixture also use what the harness gives them, namely the captured log lines and the preference
 * store, so a refusal or fallback is checked both by its result and by the line it logs. The
 * plugin case registers its own fakes process-wide and must clear them again before it ends.
 */
#include <nlohmann/json.hpp>

#include "../SdkHarness.h"
#include "engine/core/Screen.h"
#include "platform/AppUtilityPlugin.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/DataSaver.h"
#include "sdk/core/Json.h"
#include "sdk/core/Logger.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/core/ValueUtility.h"
#include "sdk/core/Velkora.h"

using namespace velkora;

namespace {

class Values : public sdktest::SdkTest {};

TEST(Json, EscapesEveryControlCharacterSoTheTextReadsBack) {
    std::string all;
    // Starts at 1, so the zero character is not part of this check.
    for (int c = 1; c < 0x20; ++c) all += static_cast<char>(c);
    // 0x7f lies above the 0x20 limit, so the loop below accepts it unescaped; only the read-back
    // has to preserve it.
    all += "\"\\/ plain \x7f";
    std::string json = ToJson(Value(all));
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // fail the comparison.
    for (char c : json) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "raw control character in " << json;
    EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), all);
    EXPECT_EQ(EscapeJsonString("a\"b\\c\nd\te\x01"), "a\\\"b\\\\c\\nd\\te\\u0001");
    EXPECT_EQ(EscapeJsonString(""), "");
}

TEST(Json, KeepsMemberOrderAndIntegers) {
    Dictionary d{{"z", 1}, {"a", Value(List{Value(), "x", 2.5})}, {"m", true}};
    // The keys z, a, m come out as inserted; a dictionary sorted by key would write a first.
    EXPECT_EQ(ToJson(d), R"({"z":1,"a":[null,"x",2.5],"m":true})");
    auto back = ParseJson(ToJson(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->AsDictionary(), d);
    std::string error;
    // A failed parse returns an empty result instead of throwing, and fills the optional error
    // text.
    EXPECT_FALSE(ParseJson("{oops", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Json, SerializesSettingLists) {
    EXPECT_EQ(SerializeListToJson({}), "[]");
    EXPECT_EQ(SerializeListToJson({Value(), Value("say \"hi\""), Value(3)}), R"([null,"say \"hi\"",3])");
}

TEST_F(Values, PlatformSettingsGiveTheirPlatformsValueAndTextAndRefuseAnUnknownPlatform) {
    // The arguments go iOS, Android, WebGL, as the three reads below show: Android gets the second
    // list, WebGL the empty third one, and iOS the first string "x".
    const PlatformSpecificStringListSetting ids({"i"}, {"a \"1\"", "b"}, {});
    EXPECT_EQ(ids.GetCurrentPlatformValueAsString(Platform::Android), R"(["a \"1\"","b"])");
    EXPECT_EQ(ids.GetCurrentPlatformValueAsString(Platform::WebGl), "[]");
    const PlatformSpecificBoolSetting flag(false, true, false);
    EXPECT_EQ(flag.GetCurrentPlatformValueAsString(Platform::Android), "true");
    EXPECT_EQ(PlatformSpecificStringSetting("x", "y", "z").GetCurrentPlatformValueAsString(Platform::Ios), "x");
    // 7 matches no platform here, so the read yields a false result and the log names the raw
    // number.
    EXPECT_FALSE(flag.GetCurrentPlatformValue(static_cast<Platform>(7)));
    EXPECT_TRUE(Has("Velkora:E: No value for 7!"));
}

TEST(ValueUtility, InvariantNumbersAndTypedReads) {
    // The nearest float to 1.005 is slightly below it, about 1.00499999, so two decimals give 1.00
    // and not 1.01.
    EXPECT_EQ(ValueUtility::ToStringInvariant(1.005f, 2, false), "1.00");
    EXPECT_EQ(ValueUtility::ToStringInvariant(0.999f, 2, false), "1.00") << "the pattern itself rounds";
    EXPECT_EQ(ValueUtility::ToStringInvariant(0.999f, 2, true), "1.00");
    EXPECT_EQ(ValueUtility::ToStringInvariant(4.5f, 2, true), "4.50");
    // With no decimals the number is rounded, not cut: 7.9 becomes 8, and no decimal point is left
    // behind.
    EXPECT_EQ(ValueUtility::ToStringInvariant(7.9f, 0, true), "8");
    Dictionary d{{"flag", "true"}, {"count", 3}, {"text", " 42 "}, {"blank", "  "}};
    bool b = false;
    EXPECT_TRUE(ValueUtility::TryGetTypedValue(d, "flag", b) && b);
    EXPECT_FALSE(ValueUtility::TryGetTypedValue(d, "count", b)) << "an int stored is no bool";
    int i = 0;
    // Text is parsed on demand and the blanks around it are ignored, so " 42 " reads as 42.
    EXPECT_TRUE(ValueUtility::TryGetTypedValue(d, "text", i));
    EXPECT_EQ(i, 42);
    // Text of blanks alone counts as no number; it fails and is not read as 0.
    EXPECT_FALSE(ValueUtility::TryGetTypedValue(d, "blank", i));
    EXPECT_FALSE(ValueUtility::TryGetTypedValue(d, "missing", i));
    double x = 0;
    EXPECT_TRUE(ValueUtility::TryParseValue("-1.5e2", x));
    // -1.5 times 100 is exactly representable, so the plain comparison of doubles holds.
    EXPECT_EQ(x, -150);

    EXPECT_EQ(ValueUtility::GetValueOrDefaultIfNotFound(&d, "count").AsInt(), 3);
    EXPECT_TRUE(ValueUtility::GetValueOrDefaultIfNotFound(&d, "missing").IsNull());
    // A null dictionary pointer is accepted and reads like a missing key.
    EXPECT_TRUE(ValueUtility::GetValueOrDefaultIfNotFound(nullptr, "count").IsNull());
    const std::map<std::string, int> counts{{"a", 2}};
    // For a typed map the fallback is the value type's own default, 0 for int, where a Dictionary
    // gives a null Value.
    EXPECT_EQ(ValueUtility::GetValueOrDefaultIfNotFound(&counts, std::string("b")), 0);
    const ValueUtility::KeyValuePairs pairs{{"b", 1}, {"A", 2}, {"b", 3}};
    EXPECT_EQ(ToJson(ValueUtility::ToDictionary(pairs)), R"({"b":3,"A":2})") << "a later pair replaces, in place";
    // Plain character order puts "A" (65) before "b" (98), whereas the unsorted dictionary above
    // kept b first. The later of the two b pairs wins here too.
    auto sorted = ValueUtility::ToSortedDictionary(pairs, std::less<>{});
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted.begin()->first, "A");
    EXPECT_EQ(sorted.at("b").AsInt(), 3);
}

TEST(Value, CopiesAreDeep) {
    Dictionary inner{{"a", 1}};
    Value v(Dictionary{{"inner", inner}});
    Value copy = v;
    // The change goes in two levels down. If copies shared the inner dictionary, the copy would
    // read 2 as well.
    v.MutableDictionary().Find("inner")->MutableDictionary().Set("a", 2);
    EXPECT_EQ(copy.AsDictionary().Get("inner").AsDictionary().Get("a").AsInt(), 1);
}

TEST_F(Values, LoggerLinesLevelsAndColours) {
    Logger log(LogLevel::Warning);
    log.LogInfo("hidden");
    // Events are logged at the info level, so a logger set to Warning drops them together with
    // LogInfo and only the error gets through.
    log.LogEvent("Svc", "evt", "{}");
    log.LogError("x");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Velkora:E: x");
    // Counts how often a text callback runs. It stays 0 only if the level is checked before the
    // callback is called, which is what makes costly log texts free when suppressed.
    int built = 0;
    log.LogInfo([&] { return std::to_string(++built); });
    log.LogEvent("Svc", "evt", [&] { return std::to_string(++built); });
    EXPECT_EQ(built, 0) << "suppressed text is never built";

    log.SetLogLevel(LogLevel::Info);
    log.LogInfo("x", LogColor::Red);
    // The colour tag encloses the whole line, prefix included.
    EXPECT_EQ(lines.back(), "<color=#FF0000>Velkora:I: x</color>");
    log.LogEvent("Svc", "evt", Dictionary{{"a", 1}});
    EXPECT_EQ(lines.back(), R"(Velkora:I: Svc: evt: {"a":1})");
    log.LogEvent("Svc", "evt", [] { return std::string(R"({"b":2})"); });
    EXPECT_EQ(lines.back(), R"(Velkora:I: Svc: evt: {"b":2})");
    log.LogEvent("Svc", "evt", std::vector<std::pair<std::string, std::string>>{{"c", "3"}});
    EXPECT_EQ(lines.back(), R"(Velkora:I: Svc: evt: {"c":"3"})");
    // A payload of blanks is left out together with the ": " that would precede it.
    log.LogEvent("Svc", "evt", "  ");
    EXPECT_EQ(lines.back(), "Velkora:I: Svc: evt");
    // None silences errors too, so the last captured line is still the event from before.
    log.SetLogLevel(LogLevel::None);
    log.LogError("nothing");
    EXPECT_EQ(lines.back(), "Velkora:I: Svc: evt");
}

TEST_F(Values, LogLevelOverrideIsStoredByName) {
    LoggingSettings s;
    // Both levels are set alike so that the test gives the same result in a debug and in a release
    // build.
    s._debugBuildLogLevel = s._releaseBuildLogLevel = LogLevel::Warning;
    s.SetOverridenLogLevel(LogLevel::Info);
    EXPECT_EQ(prefs.GetString(LoggingSettings::kOverrideKey), "Info");
    s.SetOverridenLogLevel(LogLevel::Warning);  // the environment's level
    // Choosing the level that applies anyway removes the key, so no override stays behind to mask
    // a later change of the build's level.
    EXPECT_FALSE(prefs.HasKey(LoggingSettings::kOverrideKey));
    // Names are read without regard to letter case, although the setter writes "Info" with a
    // capital.
    prefs.SetString(LoggingSettings::kOverrideKey, "error");
    EXPECT_EQ(s.CurrentLogLevel(), LogLevel::Error);
    // A name that matches no level is ignored, and the build's own level, Warning, applies.
    prefs.SetString(LoggingSettings::kOverrideKey, "verbose");
    EXPECT_EQ(s.CurrentLogLevel(), LogLevel::Warning);
}

}  // namespace

namespace {

TEST_F(Values, MalformedStoredValuesFallBack) {
    PrefsDataSaver saver(&prefs);
    prefs.SetString("Velkora.Object", "{broken");
    prefs.SetString("Velkora.Date", "yesterday");
    EXPECT_EQ(saver.Get("Velkora.Object", Value(5)).AsInt(), 5);
    EXPECT_EQ(saver.GetDate("Velkora.Date", DateTime{}), DateTime{});
    // Each unreadable value logs one warning and yields the caller's default: one for the broken
    // JSON, one for the date.
    EXPECT_EQ(Count("Velkora:W: [DataSaver]"), 2);

    // A time in whole seconds, so the equality after the round trip says nothing about fractions
    // of a second.
    DateTime t = std::chrono::system_clock::from_time_t(1'700'000'000);
    saver.SetDate("Velkora.Date", t);
    EXPECT_EQ(saver.GetDate("Velkora.Date"), t);
    saver.SetObject("Velkora.Object", Dictionary{{"a", List{1, "b"}}});
    EXPECT_EQ(ToJson(saver.Get("Velkora.Object")), R"({"a":[1,"b"]})");
    saver.SetBool("Velkora.Flag", true, true);
    EXPECT_EQ(prefs.GetInt("Velkora.Flag"), 1);
    // Three values were written but just one flush is counted: writes stay unflushed unless the
    // call asks for it, as the last argument of SetBool does.
    EXPECT_EQ(prefs.FlushCount(), 1);
}

}  // namespace

TEST(SdkSettings, TheContainerNamesEachModulesSettingsAsset) {
    velkora::Resources::SetFolder(sdktest::AssetsFolder() / "sdk");
    // The instance is shared by the whole process, so it has to be read again once the folder has
    // changed.
    Settings::Reload();
    ASSERT_TRUE(Settings::DoesInstanceExist());
    const Settings& s = Velkora::Settings();
    EXPECT_EQ(s.ModuleSettingsPath("Logging"), "Core/LoggingSettings.json");
    for (const auto& [module, path] : s._moduleSettings)
        EXPECT_TRUE(velkora::Resources::LoadText(path)) << module << " names " << path << ", which is not shipped";
    // An unknown module gives an empty path rather than an error, so callers have to test for it.
    EXPECT_EQ(s.ModuleSettingsPath("Nothing"), "");
    Settings::Reload();
}

namespace {
struct FakeAppPlugin final : platform::IAppUtilityPlugin {
    // Knows a single key and answers nullopt for the rest, so whatever the test sees for another
    // key was supplied by AppUtility itself.
    std::optional<std::string> GetPreferenceString(std::string_view key) const override {
        return key == "IABTCF_TCString" ? std::optional<std::string>("CPtcf") : std::nullopt;
    }
    int GetPreferenceInt(std::string_view key, int fallback) const override {
        return key == "IABTCF_gdprApplies" ? 1 : fallback;
    }
    int64_t GetCurrentRamUsageMb() const override { return 321; }
    int ApiLevel() const override { return 31; }
};
struct FakeScreenPlugin final : platform::IScreenUtilityPlugin {
    platform::PluginInsets GetSafeAreaInsets() const override { return {.top = 0, .right = 4, .bottom = 8, .left = 0}; }
    // Right and left are left out and keep their defaults, which print as 0.
    platform::PluginInsets GetSystemBarsInsets() const override { return {.top = 24, .bottom = 48}; }
    float GetDensity() const override { return 2.625f; }
};
}  // namespace

TEST_F(Values, AppAndScreenUtilitiesPassThePlatformsValuesOn) {
    FakeAppPlugin app;
    FakeScreenPlugin screen;
    platform::SetAppUtilityPlugin(&app);
    platform::SetScreenUtilityPlugin(&screen);
    AppUtility u;
    EXPECT_EQ(u.GetCachedStringValue("IABTCF_TCString"), "CPtcf");
    EXPECT_EQ(u.GetCachedStringValue("IABGPP_HDR_GppString"), "") << "absent text reads empty";
    EXPECT_EQ(u.GetCachedIntValue("IABTCF_gdprApplies"), 1);
    // The fake hands the fallback straight back, so the -1 is the one AppUtility passed in.
    EXPECT_EQ(u.GetCachedIntValue("missing"), -1);
    EXPECT_EQ(u.GetRamUsedByAppMb(), 321);
    EXPECT_EQ(u.ApiLevel(), 31);
    EXPECT_EQ(u.ApiLevel(), 31);
    EXPECT_EQ(Count("Android API Level: 31"), 1) << "read and logged once";

    // A side the platform leaves at 0 comes from the engine's safe area: 30 virtual units at the top and
    // 60 at the left of a window the size of the virtual screen.
    engine::Screen::SetWindowSize(1080, 1920);
    engine::Screen::SetSafeArea({60, 0, 1080 - 60, 1920 - 30});
    ScreenUtility s;
    // Right 4 and bottom 8 are the plugin's own values and stay; its top and left are 0, so the
    // engine's 30 and 60 take their place.
    EXPECT_EQ(s.GetScreenInsets().ToString(), "Top: 30, Right: 4, Bottom: 8, Left: 60");
    // The system bars get no such filling: left stays 0 although the engine's safe area starts at
    // 60.
    EXPECT_EQ(s.GetSystemBarsInsets().ToString(), "Top: 24, Right: 0, Bottom: 48, Left: 0");
    EXPECT_FLOAT_EQ(s.GetScreenScale(), 2.625f);
    // The screen and the plugin pointers are process-wide, and both fakes are locals of this test.
    // The full safe area is put back and the pointers are cleared before the fakes go out of
    // scope.
    engine::Screen::SetSafeArea({0, 0, 1080, 1920});
    platform::SetAppUtilityPlugin(nullptr);
    platform::SetScreenUtilityPlugin(nullptr);
}
