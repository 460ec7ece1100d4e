#pragma once
// The SDK's localisation service: the language the SDK's own texts are written for, the system's.
#include <string>
#include <string_view>

namespace velkora {

class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;
    /// The system language as an English name ("English", "German", ...).
    virtual std::string CurrentLanguage() const = 0;
};

class LocalizationManager final : public ILocalizationManager {
public:
    static constexpr std::string_view kTypeName = "LocalizationManager";
    std::string CurrentLanguage() const override;
};

}  // namespace velkora
