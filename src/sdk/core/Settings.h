#pragma once
// Settings assets: per-module JSON files that designers tune, shipped under assets/sdk/<folder>/<name>.json
// and loaded by name on first use. A missing or malformed file never fails: the built-in defaults apply.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ProcessState.h"
#include "sdk/core/Value.h"

namespace velkora {

enum class Platform { Android = 0, Ios = 1, WebGl = 2 };

namespace Resources {
/// The folder that holds the SDK's settings (assets/sdk); defaults to the platform's asset folder.
void SetFolder(std::filesystem::path folder);
std::filesystem::path Folder();
/// The text of a shipped resource relative to the folder, or nothing when it is absent.
std::optional<std::string> LoadText(const std::filesystem::path& relative);
/// A shipped JSON object; a malformed one is logged as a warning and gives nothing.
std::optional<Dictionary> LoadJsonObject(const std::filesystem::path& relative);
}  // namespace Resources

/// One instance per settings type, loaded on first use from "<SettingsFolderName>/<AssetName>.json".
/// T provides kAssetName, kSettingsFolderName and Read(const Dictionary&) for its fields.
template <class T>
class SingletonSettingsAsset {
public:
    static T& Instance() {
        State& s = GetState();
        if (!s.instance) {
            s.instance = std::make_unique<T>();
            std::optional<Dictionary> data = Resources::LoadJsonObject(Path());
            s.exists = data.has_value();
            if (data) s.instance->Read(*data);
        }
        return *s.instance;
    }
    /// Whether the resource exists (loading it if not yet cached).
    static bool DoesInstanceExist() {
        Instance();
        return GetState().exists;
    }
    static std::string_view FileName() { return T::kAssetName; }
    static std::filesystem::path Path() {
        return std::filesystem::path(std::string(T::kSettingsFolderName)) / (std::string(T::kAssetName) + ".json");
    }
    /// Drops the cached instance so the next read loads the file again (tests; designer reloads).
    static void Reload() { GetState() = {}; }

private:
    struct State {
        std::unique_ptr<T> instance;
        bool exists = false;
    };
    static State& GetState() {
        static State state;
        [[maybe_unused]] static const bool reset =
            engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { state = {}; });
        return state;
    }
};

template <class T>
class SettingsAsset : public SingletonSettingsAsset<T> {
public:
    int Version = 0;
};

/// Writes a list as JSON: null, escaped texts in quotes, plain numbers.
std::string SerializeListToJson(const List& list);

/// Logs the error of a platform outside the enumeration.
void LogNoPlatformValue(Platform platform);

/// A value per platform; this build runs the Android value.
template <class T>
class PlatformSpecificSetting {
public:
    PlatformSpecificSetting() = default;
    PlatformSpecificSetting(T ios, T android, T web)
        : _ios(std::move(ios)), _android(std::move(android)), _web(std::move(web)) {}

    const T& CurrentPlatformValue() const { return _android; }
    void SetCurrentPlatformValue(T value) { _android = std::move(value); }
    T GetCurrentPlatformValue(Platform platform) const {
        switch (platform) {
            case Platform::Android:
                return _android;
            case Platform::Ios:
                return _ios;
            case Platform::WebGl:
                return _web;
        }
        LogNoPlatformValue(platform);
        return T{};
    }
    /// The platform's value as text: a text as it is, a list as JSON, anything else as its JSON text.
    std::string GetCurrentPlatformValueAsString(Platform platform) const {
        const T value = GetCurrentPlatformValue(platform);
        if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            List list;
            for (const std::string& e : value) list.emplace_back(e);
            return SerializeListToJson(list);
        } else {
            return Value(value).ToText();
        }
    }
    /// {"ios":..,"android":..,"web":..}; a plain value sets all three.
    void Read(const Value& v);

private:
    T _ios{};
    T _android{};
    T _web{};
};

using PlatformSpecificBoolSetting = PlatformSpecificSetting<bool>;
using PlatformSpecificIntSetting = PlatformSpecificSetting<int>;
using PlatformSpecificStringSetting = PlatformSpecificSetting<std::string>;
using PlatformSpecificStringListSetting = PlatformSpecificSetting<std::vector<std::string>>;

/// Field readers for settings classes: each leaves the field alone when the key is absent or of
/// another type (a warning names the key).
void ReadField(const Dictionary& d, std::string_view key, bool& field);
void ReadField(const Dictionary& d, std::string_view key, int& field);
void ReadField(const Dictionary& d, std::string_view key, float& field);
void ReadField(const Dictionary& d, std::string_view key, std::string& field);
void ReadField(const Dictionary& d, std::string_view key, std::vector<int>& field);
void ReadField(const Dictionary& d, std::string_view key, std::vector<std::string>& field);
template <class T>
void ReadField(const Dictionary& d, std::string_view key, PlatformSpecificSetting<T>& field) {
    if (const Value* v = d.Find(key)) field.Read(*v);
}

/// Plain values of a per-platform setting; a type of its own adds an overload in its namespace.
bool ReadSettingValue(const Value& v, bool& out);
bool ReadSettingValue(const Value& v, int& out);
bool ReadSettingValue(const Value& v, std::string& out);
bool ReadSettingValue(const Value& v, std::vector<std::string>& out);

template <class T>
void PlatformSpecificSetting<T>::Read(const Value& v) {
    if (v.IsDictionary()) {
        const Dictionary& d = v.AsDictionary();
        if (const Value* e = d.Find("ios")) ReadSettingValue(*e, _ios);
        if (const Value* e = d.Find("android")) ReadSettingValue(*e, _android);
        if (const Value* e = d.Find("web")) ReadSettingValue(*e, _web);
        return;
    }
    T value{};
    if (ReadSettingValue(v, value)) _ios = _android = _web = value;
}

/// The SDK's older all-in-one settings container ("VelkoraSDKSettings" among the resources): where each
/// module's own settings asset lies, by module, and the app's icon. The modules read their own assets.
class Settings final : public SingletonSettingsAsset<Settings> {
public:
    static constexpr std::string_view kTypeName = "Settings";
    static constexpr std::string_view kAssetName = "VelkoraSDKSettings";
    static constexpr std::string_view kSettingsFolderName = "";
    /// Module name ("Core", "PrivacyPolicy", "Logging", ...) to its settings asset's path in the resources.
    std::vector<std::pair<std::string, std::string>> _moduleSettings;
    std::string _appIcon;  ///< The app icon's texture among the resources; empty when none.

    /// The path of a module's settings asset, or empty text.
    std::string ModuleSettingsPath(std::string_view module) const;
    const std::string& AppIcon() const { return _appIcon; }
    void Read(const Dictionary& d);
};

}  // namespace velkora
