/*
 * Turns the environment's locale into an English language name: SystemLanguage picks the variable,
 * and LanguageOfLocale cuts its value down to a language code and looks that up in a sorted table.
 */
#include "platform/Locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// ISO 639-1 codes, sorted for binary search.
constexpr std::array<std::pair<std::string_view, std::string_view>, 46> kLanguages{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},     {"en", "English"},
    {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},   {"fi", "Finnish"},
    {"fo", "Faroese"},   {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},     {"hr", "Croatian"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},   {"ja", "Japanese"},
    {"ko", "Korean"},    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},     {"nb", "Norwegian"},
    {"nl", "Dutch"},     {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},    {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"}, {"sr", "Serbian"},
    {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
    {"zh", "Chinese"},
}};

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "English";
    // language[_territory][.codeset][@modifier]
    size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    auto less = [](const auto& entry, std::string_view key) { return entry.first < key; };
    // lower_bound gives the first entry not less than the code, so an absent code lands on a
    // neighbour or on the end: "ga" stops at "he", fails the equality test and gives "Unknown".
    // New rows must keep the order.
    auto it = std::lower_bound(kLanguages.begin(), kLanguages.end(), std::string_view(code), less);
    if (it != kLanguages.end() && it->first == code) return std::string(it->second);
    return "Unknown";
}

std::string SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first non-empty variable decides, even when its language turns out to be unknown.
        if (value && *value) return LanguageOfLocale(value);
    }
    return "English";
}

}  // namespace platform
