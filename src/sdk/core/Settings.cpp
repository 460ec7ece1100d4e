/*
 * Loads the SDK's JSON settings and copies their values into typed fields.
 * SingletonSettingsAsset::Instance calls LoadJsonObject, which reads the file through LoadText and
 * Folder; the settings class's Read then picks its fields with ReadField, whose overloads mostly
 * go through ReadSettingValue. A failure at one of these steps leaves the default already in the
 * field, so defaults must be set before Read runs.
 */
#include "sdk/core/Settings.h"

#include <fmt/core.h>

#include <fstream>
#include <sstream>

#include "engine/core/ProcessState.h"
#include "platform/Files.h"
#include "sdk/core/Json.h"
#include "sdk/core/Velkora.h"

namespace velkora {

namespace {
std::optional<std::filesystem::path>& FolderOverride() {
    static std::optional<std::filesystem::path> folder;
    // The initializer runs once, on the first call, so the handler that clears the override at a
    // process reset is registered once.
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { folder.reset(); });
    return folder;
}
}  // namespace

// Affects later loads only: a settings instance that is already cached keeps its values until its
// Reload.
void Resources::SetFolder(std::filesystem::path folder) { FolderOverride() = std::move(folder); }

std::filesystem::path Resources::Folder() {
    // An override replaces the whole path, so "sdk" is not appended to it.
    if (FolderOverride()) return *FolderOverride();
    return platform::AssetFolder() / "sdk";
}

std::optional<std::string> Resources::LoadText(const std::filesystem::path& relative) {
    std::ifstream in(Folder() / relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    // For an empty file this inserts nothing and sets the stream's fail bit, but str() still gives
    // an empty text, so the caller can tell an empty file from an absent one.
    s << in.rdbuf();
    return s.str();
}

std::optional<Dictionary> Resources::LoadJsonObject(const std::filesystem::path& relative) {
    std::optional<std::string> text = LoadText(relative);
    // An absent file is normal and stays silent; only one that is there but unusable is logged
    // below.
    if (!text) return std::nullopt;
    std::string error;
    std::optional<Value> v = ParseJson(*text, &error);
    // Valid JSON of another kind, such as [1], is refused here too, since callers look fields up
    // by key.
    if (!v || !v->IsDictionary()) {
        Velkora::Logger().LogWarning(
            fmt::format("[Resources] {} is not a JSON object, using defaults. {}", relative.generic_string(), error));
        return std::nullopt;
    }
    return v->AsDictionary();
}

std::string SerializeListToJson(const List& list) {
    if (list.empty()) return "[]";
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        const Value& e = list[i];
        // Null needs its own branch because ToText gives empty text for it, which would leave a
        // hole between the commas. A list of null, "a" and 2 becomes [null,"a",2].
        if (e.IsNull())
            out += "null";
        else if (e.IsString())
            out += '"' + EscapeJsonString(e.AsString()) + '"';
        else if (e.IsBool() || e.IsNumber())
            out += e.ToText();
        else
            out += ToJson(e);
    }
    return out + "]";
}

void LogNoPlatformValue(Platform platform) {
    Velkora::Logger().LogError(fmt::format("No value for {}!", static_cast<int>(platform)));
}

namespace {
void WarnType(std::string_view key) {
    Velkora::Logger().LogWarning(fmt::format("[Settings] Field {} has an unexpected type; keeping its default", key));
}
}  // namespace

// The comma expression assigns and then yields true; on a mismatch out is not touched, which is
// what keeps a field's default.
bool ReadSettingValue(const Value& v, bool& out) { return v.IsBool() ? (out = v.AsBool(), true) : false; }
bool ReadSettingValue(const Value& v, int& out) {
    // Any number is accepted and a fraction is cut off, so 2.7 reads as 2.
    return v.IsNumber() ? (out = static_cast<int>(v.AsInt()), true) : false;
}
bool ReadSettingValue(const Value& v, std::string& out) { return v.IsString() ? (out = v.AsString(), true) : false; }
bool ReadSettingValue(const Value& v, std::vector<std::string>& out) {
    if (!v.IsList()) return false;
    // Cleared only after the kind check, so a wrong kind keeps the default while an empty list
    // replaces it. Elements that are not texts are skipped: ["a",3,"b"] gives a and b.
    out.clear();
    for (const Value& e : v.AsList())
        if (e.IsString()) out.push_back(e.AsString());
    return true;
}

void ReadField(const Dictionary& d, std::string_view key, bool& field) {
    // An absent key is silent. A key that is present with null counts as a wrong type and is
    // warned about.
    if (const Value* v = d.Find(key); v && !ReadSettingValue(*v, field)) WarnType(key);
}
void ReadField(const Dictionary& d, std::string_view key, int& field) {
    if (const Value* v = d.Find(key); v && !ReadSettingValue(*v, field)) WarnType(key);
}
void ReadField(const Dictionary& d, std::string_view key, float& field) {
    if (const Value* v = d.Find(key)) {
        if (v->IsNumber())
            field = static_cast<float>(v->AsFloat());
        else
            WarnType(key);
    }
}
void ReadField(const Dictionary& d, std::string_view key, std::string& field) {
    if (const Value* v = d.Find(key); v && !ReadSettingValue(*v, field)) WarnType(key);
}
void ReadField(const Dictionary& d, std::string_view key, std::vector<int>& field) {
    const Value* v = d.Find(key);
    if (!v) return;
    if (!v->IsList()) return WarnType(key);
    field.clear();
    for (const Value& e : v->AsList())
        if (e.IsNumber()) field.push_back(static_cast<int>(e.AsInt()));
}
void ReadField(const Dictionary& d, std::string_view key, std::vector<std::string>& field) {
    if (const Value* v = d.Find(key); v && !ReadSettingValue(*v, field)) WarnType(key);
}

std::string Settings::ModuleSettingsPath(std::string_view module) const {
    // The first entry with the name wins.
    for (const auto& [name, path] : _moduleSettings)
        if (name == module) return path;
    return {};
}

void Settings::Read(const Dictionary& d) {
    if (const Value* modules = d.Find("_moduleSettings"); modules && modules->IsDictionary())
        for (const auto& [name, path] : modules->AsDictionary())
            if (path.IsString()) _moduleSettings.emplace_back(name, path.AsString());
    ReadField(d, "_appIcon", _appIcon);
}

}  // namespace velkora
