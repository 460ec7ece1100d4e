#pragma once
// The system's language, for the first language of the game.
#include <string>
#include <string_view>

namespace platform {

/// The system language as an English name ("English", "German", ...), from the environment's locale
/// (LC_ALL, then LC_MESSAGES, then LANG, the first one set). "English" for the C and POSIX locales and
/// when none is set; "Unknown" for a language the table does not know.
std::string SystemLanguage();

/// The English name of a locale name such as "de_DE.UTF-8", "pt_BR" or "fr" ("Unknown" when not known).
std::string LanguageOfLocale(std::string_view locale);

}  // namespace platform
