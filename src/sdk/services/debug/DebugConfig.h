#pragma once
// The debug panel's fixed tree of tabs, its settings and stored switches. The app ships the panel off:
// nothing creates it at run time (VelkoraDebug::IsDebug is false); a test or a developer build may.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "sdk/core/Settings.h"

namespace velkora {

namespace DebugConstants {
inline constexpr std::string_view DebugObjectsResourcesPath = "DebugObjects";
inline constexpr std::string_view DebugObjectsEditorPath = "";
inline constexpr std::string_view LEVEL_PLAYER_PREFS_KEY = "Velkora.Level";
inline constexpr std::string_view VELKORA_FOLDER = "Velkora";
inline constexpr std::string_view DEBUG_OBJECTS_FILE_NAME = "DebugObjects";
inline constexpr std::string_view PACKAGES_DATA_FILE_NAME = "PackageData";
inline constexpr std::string_view LOCAL_FOLDER_NAME = "Debug";
inline constexpr double DEBUG_OBJECT_UPDATE_INTERVAL = 0.5;  ///< Real seconds.
}  // namespace DebugConstants

struct VelkoraDebug {
    static constexpr bool IsDebug = false;
};

/// "Debug/DebugModuleSettings.json"; nothing in the app reads it.
class DebugModuleSettings final : public SettingsAsset<DebugModuleSettings> {
public:
    static constexpr std::string_view kAssetName = "DebugModuleSettings";
    static constexpr std::string_view kSettingsFolderName = "Debug";
    static engine::Event<bool>& OnDebugAvailabilityStatusChanged();
    bool IsDebugEnabled() const { return _isDebugEnabled; }
    /// A different value is kept and announced; the same value does nothing.
    void SetIsDebugEnabled(bool enabled);
    bool ExpandDebugPanelByDefault() const { return _expandDebugPanelByDefault; }
    void Read(const Dictionary& d);

    bool _isDebugEnabled = true;
    bool _expandDebugPanelByDefault = false;
};

/// The panel's switches in the preferences.
namespace DebugSettings {
inline constexpr std::string_view DebugFolding = "DebugFolding";
inline constexpr std::string_view DebugFontSize = "DebugFontSize";
inline constexpr std::string_view DebugModulesKey = "DebugModules";
bool IsFold();
void SetIsFold(bool fold);
int FontSize();  ///< 30 when not stored.
void SetFontSize(int size);
bool IsDebugModules();
void SetIsDebugModules(bool on);
}  // namespace DebugSettings

struct PackageInfo {
    PackageInfo() = default;
    /// The debug name is the display name without any "VelkoraSDK.".
    PackageInfo(std::string package, std::string displayName, std::string version);
    std::string Package, DisplayName, DebugName, Version;
};

/// The SDK's packages and their versions ("Debug/PackageData.json" among the resources).
class PackageData final : public SingletonSettingsAsset<PackageData> {
public:
    static constexpr std::string_view kAssetName = DebugConstants::PACKAGES_DATA_FILE_NAME;
    static constexpr std::string_view kSettingsFolderName = DebugConstants::LOCAL_FOLDER_NAME;
    std::vector<PackageInfo> Packages;
    /// "Packages": a list of {"Package", "DisplayName", "Version"}.
    void Read(const Dictionary& d);
};

struct TabConfig {
    TabConfig(std::string label, std::vector<TabConfig> subTabs = {})
        : Label(std::move(label)), SubTabs(std::move(subTabs)) {}
    std::string Label;
    std::vector<TabConfig> SubTabs;
};

class DebugConfig {
public:
    static constexpr std::string_view Base = "Base", Commands = "Commands", Configuration = "Configuration",
                                      Settings = "Settings", Application = "Application", Analytics = "Analytics",
                                      RemoteConfig = "Remote Config", Advertising = "Advertising",
                                      PrivacyPolicy = "Privacy Policy", Modules = "Modules", IDs = "IDs",
                                      PackageVersions = "Package Versions", Debug = "Debug",
                                      Performance = "Performance";
    const TabConfig& Config() const { return _config; }
    /// The labels from the root down to the named tab and on to its first page; false (and the path
    /// untouched) when the tab is not in the tree.
    static bool TryGetPathToOption(std::string_view tabName, const TabConfig& config, std::vector<std::string>& path);

private:
    TabConfig _config{
        std::string(Base),
        {TabConfig{std::string(Commands),
                   {TabConfig{std::string(Application)}, TabConfig{std::string(Analytics)},
                    TabConfig{std::string(RemoteConfig)}, TabConfig{std::string(Advertising)},
                    TabConfig{std::string(PrivacyPolicy)}}},
         TabConfig{
             std::string(Configuration),
             {TabConfig{std::string(Modules)}, TabConfig{std::string(IDs)}, TabConfig{std::string(PackageVersions)}}},
         TabConfig{std::string(Settings), {TabConfig{std::string(Debug)}, TabConfig{std::string(Performance)}}}}};
};

}  // namespace velkora
