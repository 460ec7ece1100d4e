#pragma once
// The app-analytics vendor and its crash reporter as our Firebase adapter uses them. Results arrive
// through callbacks on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class FirebaseDependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableOther };
enum class FirebaseLogLevel { Debug, Warning, Error };
enum class FirebaseConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
enum class FirebaseConsentStatus { Granted, Denied };

struct FirebaseParameter {
    std::string Name;
    std::variant<int64_t, double, std::string> Value;
};

/// A failed asynchronous call: the vendor's own error code when it is one of the vendor's errors.
struct FirebaseTaskError {
    std::optional<int> FirebaseErrorCode;
    std::string Message;
};

class IFirebaseSdk {
public:
    virtual ~IFirebaseSdk() = default;
    using DependencyCallback =
        std::function<void(std::optional<FirebaseDependencyStatus>, std::optional<FirebaseTaskError>)>;
    using IdCallback = std::function<void(std::optional<std::string>, std::optional<FirebaseTaskError>)>;

    virtual void CheckAndFixDependencies(DependencyCallback done) = 0;
    virtual void SetLogLevel(FirebaseLogLevel level) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) = 0;
    virtual void SetConsent(const std::vector<std::pair<FirebaseConsentType, FirebaseConsentStatus>>& consent) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void GetAnalyticsInstanceId(IdCallback done) = 0;
    virtual void CrashSetCustomKey(std::string_view key, std::string_view value) = 0;
    virtual void CrashLog(std::string_view line) = 0;
};

IFirebaseSdk* FirebaseSdk();
void SetFirebaseSdk(IFirebaseSdk* sdk);

}  // namespace platform
