/*
 * Holds two analytics switches, both false by default, which Read fills from a dictionary under
 * keys spelled like the fields, beside three constants that name the type, the asset and its
 * folder.
 */
#pragma once
// The analytics module's settings asset.
#include "sdk/core/Settings.h"

namespace velkora {

class AnalyticsSettings final : public SettingsAsset<AnalyticsSettings> {
public:
    static constexpr std::string_view kTypeName = "AnalyticsSettings";
    static constexpr std::string_view kAssetName = "AnalyticsSettings";
    static constexpr std::string_view kSettingsFolderName = "Analytics";

    bool _useLegacyEventSystem = false;
    bool _sendRewardEventsToFirebaseAndAppsflyer = false;

    void Read(const Dictionary& d) {
        ReadField(d, "_useLegacyEventSystem", _useLegacyEventSystem);
        ReadField(d, "_sendRewardEventsToFirebaseAndAppsflyer", _sendRewardEventsToFirebaseAndAppsflyer);
    }
};

}  // namespace velkora
