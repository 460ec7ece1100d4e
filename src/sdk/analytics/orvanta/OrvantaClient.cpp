#include "sdk/analytics/orvanta/OrvantaClient.h"

#include <fmt/core.h>

#include "engine/core/Log.h"
#include "platform/OrvantaPlatform.h"
#include "sdk/core/Json.h"

namespace velkora {

namespace {
#ifdef NDEBUG
// Start value of the log switch: off when NDEBUG is defined, on otherwise. It holds until
// EnableLog is called.
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

/// A platform that takes every call and answers the version; for processes without a back end.
class OrvantaDummy final : public platform::IOrvantaPlatform {
public:
    void Init(std::string_view, std::string_view) override {}
    void EnableLog(std::string_view, bool) override {}
    void SetTrackingOptions(std::string_view, std::string_view) override {}
    void LogEvent(std::string_view, std::string_view) override {}
    void LogEvent(std::string_view, std::string_view, std::string_view) override {}
    void LogEvent(std::string_view, std::string_view, std::string_view, bool) override {}
    void SetAbProperties(std::string_view, std::string_view, std::string_view) override {}
    void ClearAbProperties(std::string_view) override {}
    void SetServer(std::string_view, std::string_view) override {}
    void SetMinTimeBetweenSessionsMillis(std::string_view, int64_t) override {}
    void SetLibraryName(std::string_view, std::string_view) override {}
    // The one call here with a result. It gives the client's own package version, so with this
    // back end Init logs the same number, 1.12.0, on both of its version lines.
    std::string GetLibraryVersion(std::string_view) override { return std::string(Orvanta::ClientPackageVersion); }
    void SetCoppaEnabled(std::string_view, bool) override {}
    void SetAppsFlyerId(std::string_view, std::string_view) override {}
    void ForceSendEvents(std::string_view) override {}
    void SetGameLevelNumber(std::string_view, int, std::optional<int>) override {}
};

// Built on first use and shared by every client without a platform. The object has no fields, so
// clients cannot affect each other through it.
platform::IOrvantaPlatform& Dummy() {
    static OrvantaDummy dummy;
    return dummy;
}

// A null dictionary becomes an empty JSON object, so the event is still sent and the platform gets
// JSON text in either case.
std::string ToJsonObject(const Dictionary* properties) { return properties ? ToJson(*properties) : std::string("{}"); }
}  // namespace

Orvanta::Orvanta() : Orvanta(platform::OrvantaPlatform()) {}

// The back end is not owned: the pointer is kept and never deleted, so a platform passed in must
// outlive the client. The library name is sent from here, which puts it ahead of any Init call.
Orvanta::Orvanta(platform::IOrvantaPlatform* p) : _orvanta(p ? p : &Dummy()), _isLogEnabled(kDebugBuild) {
    SetLibraryName(ClientLibraryName);
}

// Callers build their text before the switch is tested, so that work is done even with logging
// off. The message goes in as an argument to "{}" and not as the format itself, because the JSON
// in many messages contains braces that would be read as placeholders.
void Orvanta::Log(std::string_view message) const {
    if (_isLogEnabled) engine::Log::Info("{}", message);
}

void Orvanta::Log(std::string_view message, std::string_view property, const std::vector<std::string>& array) const {
    std::string items;
    for (size_t i = 0; i < array.size(); ++i) items.append(i ? ", " : "").append(array[i]);
    Log(fmt::format("{}: {} {}, {}: [{}]", SdkName, message, property, "list", items));
}

// The native version is asked for and logged before the platform's Init runs, so a back end must
// be able to answer GetLibraryVersion before it is initialised.
void Orvanta::Init(std::string_view apiKey) {
    Log(fmt::format("{} Client package version: {}", SdkName, ClientPackageVersion));
    const std::string version = _orvanta->GetLibraryVersion(InstanceName);
    Log(fmt::format("{} Native library version: {}", SdkName, version));
    _orvanta->Init(InstanceName, apiKey);
}

void Orvanta::EnableLog(bool value) {
    // Written under the old setting: switching from on to off still leaves this line, switching
    // from off to on does not.
    Log(fmt::format("{}: EnableLog {}", SdkName, value ? "True" : "False"));
    _isLogEnabled = value;
    _orvanta->EnableLog(InstanceName, value);
}

void Orvanta::SetPrivacyRestrictionCoppa(bool value) {
    _enableCoppa = value;
    Log(value ? "ORVANTA: COPPA enabled" : "ORVANTA: disableCoppaControl");
    _orvanta->SetCoppaEnabled(InstanceName, value);
}

void Orvanta::SetAppsFlyerId(std::string_view appsFlyerId) {
    Log(std::string("ORVANTA: Set AppsFlyerId: ") + std::string(appsFlyerId));
    _orvanta->SetAppsFlyerId(InstanceName, appsFlyerId);
}

void Orvanta::SendEvent(std::string_view evt) {
    Log(std::string("ORVANTA sendEvent ") + std::string(evt));
    _orvanta->LogEvent(InstanceName, evt);
}

void Orvanta::SendEvent(std::string_view evt, const Dictionary* properties) {
    // Serialised once, so the log line and the platform get the same text.
    const std::string json = ToJsonObject(properties);
    Log(fmt::format("ORVANTA sendEvent {} with properties {}", evt, json));
    _orvanta->LogEvent(InstanceName, evt, json);
}

void Orvanta::SendEvent(std::string_view evt, const Dictionary* properties, bool outOfSession) {
    const std::string json = ToJsonObject(properties);
    Log(std::string(SdkName) + fmt::format(" sendEvent {} with properties {} and outOfSession {}", evt, json,
                                           outOfSession ? "True" : "False"));
    _orvanta->LogEvent(InstanceName, evt, json, outOfSession);
}

// A null map is treated as an empty one and still reaches the platform, unlike in
// SetTrackingOptions, where null ends the call.
void Orvanta::SetAbProperties(std::string_view abbreviation, const std::map<std::string, std::string>* properties) {
    Dictionary d;
    if (properties)
        for (const auto& [k, v] : *properties) d.Set(k, v);
    const std::string json = ToJson(d);
    Log(fmt::format("ORVANTA: set ab properties for {} with properties {}", abbreviation, json));
    _orvanta->SetAbProperties(InstanceName, abbreviation, json);
}

void Orvanta::RemoveAbProperties() {
    Log("ORVANTA: Remove Ab Properties");
    _orvanta->ClearAbProperties(InstanceName);
}

void Orvanta::SetServer(std::string_view value) {
    Log(std::string("ORVANTA:  SetServer ") + std::string(value));
    _orvanta->SetServer(InstanceName, value);
}

void Orvanta::SetMinTimeBetweenSessionsMillis(int64_t value) {
    Log(fmt::format("{}:  minTimeBetweenSessionsMillis {}", SdkName, value));
    _orvanta->SetMinTimeBetweenSessionsMillis(InstanceName, value);
}

void Orvanta::ForceSendEvents() { _orvanta->ForceSendEvents(InstanceName); }

// An absent stage is passed on as absent, not replaced by a number. Level 12 with stage 3 logs
// "ORVANTA: Set level_number 12 and level_stage 3"; without a stage the line ends after 12.
void Orvanta::SetGameLevelNumber(int gameLevel, std::optional<int> levelStage) {
    if (levelStage)
        Log(fmt::format("{}: Set level_number {} and level_stage {}", SdkName, gameLevel, *levelStage));
    else
        Log(fmt::format("{}: Set level_number {}", SdkName, gameLevel));
    _orvanta->SetGameLevelNumber(InstanceName, gameLevel, levelStage);
}

void Orvanta::SetTrackingOptions(const std::map<std::string, bool>* trackingOptions) {
    // Only null stops here. An empty map goes on and is sent as an empty set of options.
    if (!trackingOptions) return;
    Dictionary d;
    for (const auto& [k, v] : *trackingOptions) d.Set(k, v);
    const std::string json = ToJson(d);
    Log(std::string("ORVANTA setting tracking options ") + json);
    _orvanta->SetTrackingOptions(InstanceName, json);
}

void Orvanta::SetLibraryName(std::string_view libraryName) { _orvanta->SetLibraryName(InstanceName, libraryName); }

}  // namespace velkora
