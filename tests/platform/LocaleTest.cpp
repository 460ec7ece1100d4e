/*
 * Checks how a locale name becomes an English language name and which environment variable
 * supplies it.
 */
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Locale, LocaleNamesGiveEnglishLanguageNames) {
    // Just the part before the underscore, dot or at sign decides, in any letter case, so RU_ru
    // gives Russian. An unknown code gives Unknown, but an empty name gives English.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"}, {"pt_BR", "Portuguese"}, {"fr", "French"},     {"en_GB.utf8@euro", "English"},
        {"C", "English"},          {"C.UTF-8", "English"},  {"POSIX", "English"}, {"zh_TW.UTF-8", "Chinese"},
        {"nb_NO", "Norwegian"},    {"RU_ru", "Russian"},    {"xx_YY", "Unknown"}, {"", "English"},
        {"af_ZA", "Afrikaans"},    {"vi_VN", "Vietnamese"},
    };
    for (auto [locale, name] : cases) EXPECT_EQ(platform::LanguageOfLocale(locale), name) << locale;
}

TEST(Locale, SystemLanguageTakesTheFirstSetVariable) {
    ::setenv("LANG", "es_ES.UTF-8", 1);
    ::setenv("LC_MESSAGES", "", 1);
    ::unsetenv("LC_ALL");
    // LC_MESSAGES is set but empty and is passed over, so LANG decides. Below, LC_ALL wins over
    // LC_MESSAGES.
    EXPECT_EQ(platform::SystemLanguage(), "Spanish");
    ::setenv("LC_MESSAGES", "it_IT", 1);
    EXPECT_EQ(platform::SystemLanguage(), "Italian");
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(platform::SystemLanguage(), "Japanese");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
    EXPECT_EQ(platform::SystemLanguage(), "English");
}
