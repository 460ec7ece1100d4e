/*
 * Adapts the platform's remote-config library to the interfaces the back end uses. Calls are
 * forwarded to the library held by reference, which must outlive the wrapper. The one piece of
 * state kept here is a copy of the defaults, which GetValue compares with the library's answer to
 * decide a value's source. Sources are therefore right only for defaults that were set through
 * this object.
 */
#include "sdk/services/remote_config/FirebaseRemoteConfigWrapper.h"

#include "platform/RemoteConfig.h"
#include "sdk/services/remote_config/ConfigValue.h"

namespace velkora::firebase {

// The return after the switch covers numbers outside the enumerators, which can occur because Info
// casts the library's integers unchecked.
std::string_view Name(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Failure";
}

std::string_view Name(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid:
            return "Invalid";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
    }
    return "Invalid";
}

std::string_view Name(RemoteConfigError error) { return error == RemoteConfigError::None ? "None" : "Unknown"; }

// ---- one value ----

bool FirebaseConfigValueWrapper::BooleanValue() const { return ConfigValue(_text).BoolValue(); }
// This and the other readings build a temporary ConfigValue, so they follow its parsing rules and
// give 0 or an empty result for text that does not parse.
std::vector<uint8_t> FirebaseConfigValueWrapper::ByteArrayValue() const { return ConfigValue(_text).BytesValue(); }
double FirebaseConfigValueWrapper::DoubleValue() const { return ConfigValue(_text).DoubleValue(); }
int64_t FirebaseConfigValueWrapper::LongValue() const { return ConfigValue(_text).LongValue(); }

// ---- the configuration ----

std::unique_ptr<IConfigInfo> FirebaseRemoteConfigWrapper::Info() const {
    // The casts rely on the library numbering its statuses and reasons as the enums in the header
    // do. The returned object is a snapshot and does not follow later fetches.
    platform::RemoteFetchInfo i = _library.Info();
    return std::make_unique<FirebaseConfigInfoWrapper>(i.FetchTime, static_cast<LastFetchStatus>(i.LastFetchStatus),
                                                       static_cast<FetchFailureReason>(i.LastFetchFailureReason));
}

std::vector<std::string> FirebaseRemoteConfigWrapper::Keys() const { return _library.Keys(); }

std::vector<std::string> FirebaseRemoteConfigWrapper::GetKeysByPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (std::string& k : _library.Keys())
        if (k.starts_with(prefix)) keys.push_back(std::move(k));
    return keys;
}

std::shared_ptr<IConfigValue> FirebaseRemoteConfigWrapper::GetValue(std::string_view key) const {
    std::optional<std::string> text = _library.GetValue(key);
    // An unknown key gives an object with empty text, not null, so callers can read it at once and
    // tell it by its StaticValue source.
    if (!text) return std::make_shared<FirebaseConfigValueWrapper>(std::string(), ValueSource::StaticValue);
    // The library answers with the active value, else the default: the same text as the default is
    // read as the default.
    for (const auto& [k, v] : _defaults)
        if (k == key && v == *text)
            return std::make_shared<FirebaseConfigValueWrapper>(*text, ValueSource::DefaultValue);
    return std::make_shared<FirebaseConfigValueWrapper>(*text, ValueSource::RemoteValue);
}

ConfigValues FirebaseRemoteConfigWrapper::AllValues() const {
    ConfigValues values;
    // Only the keys are used from this listing; GetValue looks each one up again so that the
    // source is worked out in one place.
    for (const auto& [key, text] : _library.AllValues()) values.emplace_back(key, GetValue(key));
    return values;
}

void FirebaseRemoteConfigWrapper::SetDefaultsAsync(const std::vector<std::pair<std::string, std::string>>& defaults) {
    // Replaces the earlier defaults as a whole. The copy must match what the library receives, or
    // GetValue would report a default as a remote value.
    _defaults = defaults;
    _library.SetDefaults(defaults);
}

void FirebaseRemoteConfigWrapper::FetchAsync(double cacheExpirationSeconds, DoneCallback done) {
    _library.Fetch(cacheExpirationSeconds, std::move(done));
}

void FirebaseRemoteConfigWrapper::ActivateAsync(DoneCallback done) { _library.Activate(std::move(done)); }

void FirebaseRemoteConfigWrapper::SetOnConfigUpdateListener(UpdateListener listener) {
    // An empty listener must be caught here: wrapped in the lambda below it would look like a real
    // one and throw when called.
    if (!listener) {
        _library.SetUpdateListener(nullptr);
        return;
    }
    _library.SetUpdateListener([listener = std::move(listener)](int error, std::vector<std::string> keys) {
        // Any nonzero library code collapses to Unknown, so the exact number is lost to the
        // listener.
        listener(error == 0 ? RemoteConfigError::None : RemoteConfigError::Unknown, std::move(keys));
    });
}

}  // namespace velkora::firebase
