/*
 * Serves texts from one process-wide state: Translate looks in the current language, then in the
 * fallback language, and at last returns the key itself. The source must know a language before it
 * can be selected, because SetCurrentLanguage refuses names that the source does not list.
 */
#include "engine/localization/Localization.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine::Localization {

namespace {

struct State {
    LanguageSource source;
    std::string current;
    Event<> changed;
    std::set<std::string, std::less<>> warned;  ///< Keys (and key@language pairs) already logged.
};

State& S() {
    static State state;
    // Assigns over the state instead of destroying it, so references handed out by Source and its
    // neighbours still refer to a live object.
    [[maybe_unused]] static const bool reset18 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { state = State(); });
    return state;
}

void WarnOnce(std::string mark, std::string_view message) {
    if (S().warned.insert(std::move(mark)).second) Log::Warn("{}", message);
}

}  // namespace

LanguageSource& Source() { return S().source; }
const std::string& CurrentLanguage() { return S().current; }
Event<>& LanguageChanged() { return S().changed; }

bool SetCurrentLanguage(std::string_view language) {
    if (S().source.LanguageIndex(language) < 0) {
        Log::Warn("language \"{}\" has no translations; staying with \"{}\"", language, S().current);
        return false;
    }
    if (S().current == language) return true;
    // Set before the event, so a listener that translates already gets the new language.
    S().current = std::string(language);
    S().changed.Invoke();
    return true;
}

// With no languages at all, the current one is left as it is.
void SelectInitialLanguage(std::string_view systemLanguage) {
    const LanguageSource& source = S().source;
    if (source.LanguageIndex(systemLanguage) >= 0)
        SetCurrentLanguage(systemLanguage);
    else if (source.LanguageIndex(kFallbackLanguage) >= 0)
        SetCurrentLanguage(kFallbackLanguage);
    else if (!source.Languages().empty())
        SetCurrentLanguage(source.Languages().front());
}

// Neither falls back nor warns, and leaves text untouched on failure.
bool TryTranslate(std::string_view key, std::string& text) {
    const std::string* found = S().source.Find(key, S().source.LanguageIndex(S().current));
    if (!found) return false;
    text = *found;
    return true;
}

std::string Translate(std::string_view key) {
    const LanguageSource& source = S().source;
    const std::string* text = source.Find(key, source.LanguageIndex(S().current));
    if (text) return *text;
    if (!source.HasTerm(key)) {
        WarnOnce(std::string(key), fmt::format("no term \"{}\"; showing its key", key));
        return std::string(key);
    }
    // Marked per language, so a key without text in French and later in German is logged once for
    // each.
    WarnOnce(fmt::format("{}@{}", key, S().current),
             fmt::format("term \"{}\" has no {} text", key, S().current.empty() ? "current" : S().current));
    text = source.Find(key, source.LanguageIndex(kFallbackLanguage));
    return text ? *text : std::string(key);
}

void Reset() {
    S().source.Clear();
    S().current.clear();
    S().changed.Clear();
    S().warned.clear();
}

}  // namespace engine::Localization
