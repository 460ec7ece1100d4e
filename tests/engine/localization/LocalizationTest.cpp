/*
 * Checks the two layers of localization: LanguageSource, which parses, merges and writes
 * tab-separated tables, and the static Localization, which picks a language and looks texts up
 * with fallbacks. The tests feed in small tables, kTable above all, and compare texts, return
 * values and logged warnings. Localization keeps its state between calls, so the fixture resets it
 * before each test. The same fixture gathers warnings through the log sink, which lets tests count
 * how often a gap is reported.
 */
#include "engine/localization/Localization.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// Packs several edge cases into one table: mixed line endings, padding around a key, a blank line,
// short rows, a repeated key and a surplus cell. Five rows hold a key, but one repeats, so loading
// gives four terms.
constexpr std::string_view kTable =
    "Key\tEnglish\tGerman\tFrench\r\n"
    "  TAP_TO_PLAY \tTap to play\tTippen zum Spielen\tTouchez pour jouer\r\n"
    "\r\n"
    "LEVEL\tLevel {0}\t Level {0} \n"  // no French column; German kept untrimmed
    "TAP_TO_PLAY\tRepeated\tWiederholt\tRépété\n"
    "ONLY_KEY\n"
    "EXTRA\tOne\tEins\tUn\tSurplus\n";

struct Fixture : ::testing::Test {
    std::vector<std::string> warnings;
    void SetUp() override {
        Localization::Reset();
        Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed; a
    // later log line would otherwise write into a dead vector.
    void TearDown() override { Log::SetSink({}); }
};

using LanguageSourceTest = Fixture;
using LocalizationTest = Fixture;

}  // namespace

TEST_F(LanguageSourceTest, LoadsATabSeparatedTable) {
    LanguageSource source;
    EXPECT_EQ(source.LoadTable(kTable), 4);
    EXPECT_EQ(source.Languages(), (std::vector<std::string>{"English", "German", "French"}));
    ASSERT_EQ(source.Terms().size(), 4u);
    EXPECT_EQ(source.Terms()[0].key, "TAP_TO_PLAY");
    EXPECT_EQ(source.Terms()[0].translations,
              (std::vector<std::string>{"Tap to play", "Tippen zum Spielen", "Touchez pour jouer"}));
    EXPECT_EQ(source.FindTerm("LEVEL")->translations, (std::vector<std::string>{"Level {0}", " Level {0} ", ""}));
    EXPECT_EQ(source.Find("LEVEL", 2), nullptr);  // an empty cell is no translation
    EXPECT_EQ(source.Find("ONLY_KEY", 0), nullptr);
    EXPECT_EQ(*source.Find("EXTRA", 2), "Un");  // cells past the header's columns are dropped
    EXPECT_EQ(warnings.size(), 1u);             // the repeated key

    // A second table (saved with a byte-order mark) adds its languages and terms; known keys keep their texts.
    EXPECT_EQ(source.LoadTable("\xEF\xBB\xBFKey\tSpanish\tEnglish\nNEW\tNuevo\tNew\nLEVEL\tNivel\tChanged\n"), 1);
    // Spanish is appended after the three known languages, so their indexes stay put. English is
    // the second language column of the new table but still lands at index 0. The load returned 1
    // because NEW is added while LEVEL is already known.
    EXPECT_EQ(source.LanguageIndex("Spanish"), 3);
    EXPECT_EQ(*source.Find("NEW", 0), "New");
    EXPECT_EQ(*source.Find("NEW", 3), "Nuevo");
    EXPECT_EQ(*source.Find("LEVEL", 0), "Level {0}");

    // Written out, it reads back the same: one cell per language, texts as they stand.
    LanguageSource again;
    // Four terms from the first table plus NEW make five.
    EXPECT_EQ(again.LoadTable(source.WriteTable()), 5);
    EXPECT_EQ(again.Languages(), source.Languages());
    for (const Term& term : source.Terms()) {
        ASSERT_NE(again.FindTerm(term.key), nullptr) << term.key;
        for (int i = 0; i < 4; ++i) {
            const std::string *was = source.Find(term.key, i), *is = again.Find(term.key, i);
            // A dash stands in for a null result, so a missing translation must come back as
            // missing too.
            EXPECT_EQ(was ? *was : "-", is ? *is : "-") << term.key << " " << i;
        }
    }
}

TEST_F(LanguageSourceTest, ATableWithoutTheKeyHeaderIsRefused) {
    LanguageSource source;
    // A refusal is -1, which differs from 0, and leaves the source empty, as the last two checks
    // show.
    EXPECT_EQ(source.LoadTable("TAP_TO_PLAY\tTap to play\n"), -1);
    EXPECT_EQ(source.LoadTable(""), -1);
    EXPECT_EQ(source.LoadTable("\n\r\n"), -1);
    EXPECT_TRUE(source.Terms().empty());
    EXPECT_TRUE(source.Languages().empty());
}

TEST_F(LocalizationTest, FirstLanguageIsTheSystemsElseEnglishElseTheFirst) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Key\tEnglish\tGerman\n", "German", "German"},
        {"Key\tEnglish\tGerman\n", "Unknown", "English"},
        {"Key\tGerman\tEnglish\n", "Japanese", "English"},
        {"Key\tGerman\tFrench\n", "Japanese", "German"},
    };
    for (auto [table, system, expected] : cases) {
        // Without a reset, the languages of the previous case would still be loaded and could win
        // the choice.
        Localization::Reset();
        Localization::Source().LoadTable(table);
        Localization::SelectInitialLanguage(system);
        EXPECT_EQ(Localization::CurrentLanguage(), expected) << table << system;
    }
}

TEST_F(LocalizationTest, TranslatesWithEnglishThenTheKeyAsFallback) {
    Localization::Source().LoadTable(kTable);
    // Loading kTable already warned about the repeated key; clearing leaves just the warnings from
    // lookups to count.
    warnings.clear();
    ASSERT_TRUE(Localization::SetCurrentLanguage("French"));
    EXPECT_EQ(Localization::Translate("TAP_TO_PLAY"), "Touchez pour jouer");
    EXPECT_EQ(Localization::Translate("LEVEL"), "Level {0}");    // no French text: English
    EXPECT_EQ(Localization::Translate("ONLY_KEY"), "ONLY_KEY");  // no text at all: the key
    EXPECT_EQ(Localization::Translate("MISSING"), "MISSING");
    std::string text = "unchanged";
    // TryTranslate does not fall back to English as Translate does: it returns false and leaves
    // the output string alone.
    EXPECT_FALSE(Localization::TryTranslate("LEVEL", text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(Localization::TryTranslate("EXTRA", text));
    EXPECT_EQ(text, "Un");

    // Each gap is reported once, however often it is looked up.
    size_t reported = warnings.size();
    // The three gaps are LEVEL, ONLY_KEY and MISSING. The failed TryTranslate on LEVEL adds no
    // fourth.
    EXPECT_EQ(reported, 3u);
    for (int i = 0; i < 3; ++i) {
        Localization::Translate("MISSING");
        Localization::Translate("LEVEL");
    }
    EXPECT_EQ(warnings.size(), reported);
    EXPECT_NE(warnings.back().find("MISSING"), std::string::npos);
    // In another language the same gap is a new one.
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(Localization::Translate("LEVEL"), " Level {0} ");
    EXPECT_EQ(Localization::Translate("ONLY_KEY"), "ONLY_KEY");
    // German has a text for LEVEL, so ONLY_KEY alone adds a warning.
    EXPECT_EQ(warnings.size(), reported + 1);
}

TEST_F(LocalizationTest, ChangeEventFiresOnlyOnARealChange) {
    Localization::Source().LoadTable(kTable);
    std::vector<std::string> seen;
    static const int tag = 0;
    Localization::LanguageChanged().Add(
        Callback<>::Free(&tag, [&] { seen.push_back(Localization::CurrentLanguage()); }));

    Localization::SelectInitialLanguage("German");
    // Choosing the current language again counts as success, while an unknown one returns false
    // and changes nothing.
    EXPECT_TRUE(Localization::SetCurrentLanguage("German"));  // already: no event
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_TRUE(Localization::SetCurrentLanguage("French"));
    EXPECT_EQ(Localization::Translate("TAP_TO_PLAY"), "Touchez pour jouer");
    // The callback reads CurrentLanguage itself, so these values also prove that the new language
    // is in place before the event fires.
    EXPECT_EQ(seen, (std::vector<std::string>{"German", "French"}));
}
