#pragma once
// The client of the studio's own analytics service: a thin layer that logs what it does (when logging is
// on), turns dictionaries into JSON text and makes one platform call, always naming the default instance.
// Storage, sessions, batching and upload are the platform's.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/Value.h"

namespace platform {
class IOrvantaPlatform;
}

namespace velkora {

class Orvanta {
public:
    static constexpr std::string_view ClientPackageVersion = "1.12.0";
    static constexpr std::string_view SdkName = "ORVANTA";
    /// The service's name and our engine's, in lower case.
    static constexpr std::string_view ClientLibraryName = "orvanta-swarmline";
    static constexpr std::string_view InstanceName = "$default_instance";

    /// Uses the process's platform back end; sets the library name.
    Orvanta();
    explicit Orvanta(platform::IOrvantaPlatform* platform);

    void Init(std::string_view apiKey);
    void EnableLog(bool value);
    void SetPrivacyRestrictionCoppa(bool value);
    void SetAppsFlyerId(std::string_view appsFlyerId);
    void SendEvent(std::string_view evt);
    void SendEvent(std::string_view evt, const Dictionary* properties);
    void SendEvent(std::string_view evt, const Dictionary* properties, bool outOfSession);
    void SetAbProperties(std::string_view remoteServiceAbbreviation,
                         const std::map<std::string, std::string>* properties);
    void RemoveAbProperties();
    void SetServer(std::string_view value);
    void SetMinTimeBetweenSessionsMillis(int64_t value);
    void ForceSendEvents();
    void SetGameLevelNumber(int gameLevel, std::optional<int> levelStage);
    /// None does nothing at all.
    void SetTrackingOptions(const std::map<std::string, bool>* trackingOptions);
    void SetLibraryName(std::string_view libraryName);
    bool IsLogEnabled() const { return _isLogEnabled; }

private:
    void Log(std::string_view message) const;
    /// "ORVANTA: <message> <property>, list: [<items joined by ", ">]".
    void Log(std::string_view message, std::string_view property, const std::vector<std::string>& array) const;

    platform::IOrvantaPlatform* _orvanta;
    bool _isLogEnabled;
    bool _enableCoppa = false;
};

}  // namespace velkora
