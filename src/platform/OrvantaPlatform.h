/*
 * Declares the calls by which the analytics client reaches the device side, plus a process-wide
 * getter and setter for the object that answers them. The interface holds no state of its own, and
 * structured data crosses it as JSON text. Texts go in as views, which own nothing, so an
 * implementation that needs one after the call has returned has to copy it.
 */
#pragma once
// The studio's own analytics service as its client sees the device side. The first argument of every
// call is the instance name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class IOrvantaPlatform {
public:
    virtual ~IOrvantaPlatform() = default;
    /// The API key is handed over, never recorded.
    virtual void Init(std::string_view instance, std::string_view apiKey) = 0;
    virtual void EnableLog(std::string_view instance, bool isDebug) = 0;
    virtual void SetTrackingOptions(std::string_view instance, std::string_view trackingOptionsJson) = 0;
    // Three overloads share this name: a class that overrides just one of them hides the other two
    // from calls made through its own type, unless it adds a using declaration.
    virtual void LogEvent(std::string_view instance, std::string_view evt) = 0;
    virtual void LogEvent(std::string_view instance, std::string_view evt, std::string_view propertiesJson) = 0;
    virtual void LogEvent(std::string_view instance, std::string_view evt, std::string_view propertiesJson,
                          bool outOfSession) = 0;
    virtual void SetAbProperties(std::string_view instance, std::string_view remoteServiceAbbreviation,
                                 std::string_view propertiesJson) = 0;
    virtual void ClearAbProperties(std::string_view instance) = 0;
    virtual void SetServer(std::string_view instance, std::string_view value) = 0;
    virtual void SetMinTimeBetweenSessionsMillis(std::string_view instance, int64_t millis) = 0;
    virtual void SetLibraryName(std::string_view instance, std::string_view libraryName) = 0;
    virtual std::string GetLibraryVersion(std::string_view instance) = 0;
    virtual void SetCoppaEnabled(std::string_view instance, bool isEnabled) = 0;
    virtual void SetAppsFlyerId(std::string_view instance, std::string_view appsFlyerId) = 0;
    virtual void ForceSendEvents(std::string_view instance) = 0;
    // An empty levelStage stays distinct from stage 0, so no number has to stand for "no stage".
    virtual void SetGameLevelNumber(std::string_view instance, int gameLevel, std::optional<int> levelStage) = 0;
};

IOrvantaPlatform* OrvantaPlatform();
void SetOrvantaPlatform(IOrvantaPlatform* platform);

}  // namespace platform
