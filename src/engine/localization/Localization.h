#pragma once
// The current language and the lookup of texts in it, over one process-wide language source.
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/localization/LanguageSource.h"

namespace engine::Localization {

inline constexpr std::string_view kFallbackLanguage = "English";

/// The game's terms and languages.
LanguageSource& Source();

/// Empty until a language is selected.
const std::string& CurrentLanguage();
/// Switches to a language of the source; false (and nothing changes) when the source lacks it. Raises
/// LanguageChanged when the language actually changes.
bool SetCurrentLanguage(std::string_view language);
/// The first language of a run: the system's when the source has it, else English, else the source's
/// first language. Raises LanguageChanged like SetCurrentLanguage.
void SelectInitialLanguage(std::string_view systemLanguage);

/// The key's text in the current language; when that is missing, its English text; when that is missing
/// too, the key itself. Each missing key or translation is logged once as a warning.
std::string Translate(std::string_view key);
/// The key's text in the current language, or false when the term or its translation is missing.
bool TryTranslate(std::string_view key, std::string& text);

/// Raised after the current language has changed.
Event<>& LanguageChanged();

/// Empties the source, the current language, the handlers and the memory of logged warnings (tests).
void Reset();

}  // namespace engine::Localization
