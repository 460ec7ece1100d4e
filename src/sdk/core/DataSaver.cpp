/*
 * Stores typed values in a preference store that knows integers, floats and text, converting on
 * the way in and out. Getters take a fallback, which JSON and date reads also return when the
 * stored text cannot be parsed. Setters flush only when forceSave is set; otherwise flushing is
 * left to a later Save().
 */
#include "sdk/core/DataSaver.h"

#include <fmt/core.h>

#include "platform/Preferences.h"
#include "sdk/core/Json.h"
#include "sdk/core/ValueUtility.h"
#include "sdk/core/Velkora.h"

namespace velkora {

namespace {
// Ticks from the start of year 1 to the start of 1970, used to shift between the two epochs.
constexpr int64_t kTicksAtUnixEpoch = 621355968000000000;
// Kind 1 in the two top bits means UTC. Bit 63 stays clear, so the stored number is positive.
constexpr int64_t kKindUtc = int64_t{1} << 62;
constexpr int64_t kTicksMask = (int64_t{1} << 62) - 1;
}  // namespace

// The process's store is looked up on every call, not kept. A store given to the constructor is
// not owned and must outlive this object.
platform::IPreferences& PrefsDataSaver::Prefs() const { return _prefs ? *_prefs : platform::Prefs(); }

void PrefsDataSaver::DeleteAll() { Prefs().DeleteAll(); }
void PrefsDataSaver::DeleteKey(std::string_view prefsKey) { Prefs().DeleteKey(prefsKey); }
void PrefsDataSaver::Save() { Prefs().Flush(); }
bool PrefsDataSaver::HasKey(std::string_view key) const { return Prefs().HasKey(key); }

int PrefsDataSaver::GetInt(std::string_view key, int fallback) const {
    return static_cast<int>(Prefs().GetInt(key, fallback));
}
float PrefsDataSaver::GetFloat(std::string_view key, float fallback) const {
    return static_cast<float>(Prefs().GetFloat(key, fallback));
}
bool PrefsDataSaver::GetBool(std::string_view key, bool fallback) const {
    // Any stored number other than 0 reads as true.
    return Prefs().GetInt(key, fallback ? 1 : 0) != 0;
}
std::string PrefsDataSaver::GetString(std::string_view key, std::string_view fallback) const {
    return Prefs().GetString(key, fallback);
}

Value PrefsDataSaver::Get(std::string_view key, const Value& fallback) const {
    // Tested first so that a key never written gives the fallback quietly; the warning is kept for
    // text that is there but broken.
    if (!Prefs().HasKey(key)) return fallback;
    std::string error;
    std::optional<Value> v = ParseJson(Prefs().GetString(key), &error);
    if (!v) {
        Velkora::Logger().LogWarning(fmt::format("[DataSaver] Stored value of {} is not valid JSON: {}", key, error));
        return fallback;
    }
    return *v;
}

DateTime PrefsDataSaver::GetDate(std::string_view key, DateTime fallback) const {
    if (!Prefs().HasKey(key)) return fallback;
    int64_t ticks = 0;
    if (!ValueUtility::TryParseValue(Prefs().GetString(key), ticks)) {
        Velkora::Logger().LogWarning(fmt::format("[DataSaver] Stored date of {} cannot be read", key));
        return fallback;
    }
    return FromTicks(ticks);
}

void PrefsDataSaver::SetBool(std::string_view key, bool value, bool forceSave) {
    Prefs().SetInt(key, value ? 1 : 0);
    if (forceSave) Save();
}
void PrefsDataSaver::SetInt(std::string_view key, int value, bool forceSave) {
    Prefs().SetInt(key, value);
    if (forceSave) Save();
}
void PrefsDataSaver::SetFloat(std::string_view key, float value, bool forceSave) {
    Prefs().SetFloat(key, value);
    if (forceSave) Save();
}
void PrefsDataSaver::SetString(std::string_view key, std::string_view value, bool forceSave) {
    Prefs().SetString(key, value);
    if (forceSave) Save();
}
void PrefsDataSaver::SetObject(std::string_view key, const Value& value, bool forceSave) {
    Prefs().SetString(key, ToJson(value));
    if (forceSave) Save();
}
void PrefsDataSaver::SetDate(std::string_view key, DateTime value, bool forceSave) {
    Prefs().SetString(key, std::to_string(ToTicks(value)));
    if (forceSave) Save();
}

// Division by 100 drops anything finer than a tick. One second after 1970 is 10000000 ticks, plus
// the epoch 621355968010000000, and with the UTC bit 5233041986437387904.
int64_t PrefsDataSaver::ToTicks(DateTime time) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    return ((ns / 100 + kTicksAtUnixEpoch) & kTicksMask) | kKindUtc;
}

DateTime PrefsDataSaver::FromTicks(int64_t ticks) {
    // The kind is masked off and plays no part in the result. The value 5233041986437387904 comes
    // back to 10000000 ticks, or one second after 1970.
    int64_t t = (ticks & kTicksMask) - kTicksAtUnixEpoch;
    return DateTime(std::chrono::duration_cast<DateTime::duration>(std::chrono::nanoseconds(t * 100)));
}

}  // namespace velkora
