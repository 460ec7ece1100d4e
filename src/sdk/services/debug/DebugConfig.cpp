/*
 * Backs the debug panel's data: the switches read from its settings, the values kept in the
 * preferences, the package list, and the look-up that turns a tab's name into a path through the
 * tab tree. Readers fill fields from parsed dictionaries, while the preference setters write and
 * flush at once. The look-up goes depth first, and the panel uses its result to choose which tab
 * rows and which page to show.
 */
#include "sdk/services/debug/DebugConfig.h"

#include "engine/core/ProcessState.h"
#include "platform/Preferences.h"

namespace velkora {

engine::Event<bool>& DebugModuleSettings::OnDebugAvailabilityStatusChanged() {
    static engine::Event<bool> event;
    // Registered once, on the first call, so that handlers added before a process reset do not
    // stay on the static event after it.
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { event.Clear(); });
    return event;
}

void DebugModuleSettings::SetIsDebugEnabled(bool enabled) {
    if (enabled == _isDebugEnabled) return;
    // The field changes before the event fires, so a handler that reads IsDebugEnabled sees the
    // new value.
    _isDebugEnabled = enabled;
    OnDebugAvailabilityStatusChanged().Invoke(enabled);
}

void DebugModuleSettings::Read(const Dictionary& d) {
    ReadField(d, "_isDebugEnabled", _isDebugEnabled);
    ReadField(d, "_expandDebugPanelByDefault", _expandDebugPanelByDefault);
}

namespace DebugSettings {
namespace {
void Put(std::string_view key, int value) {
    platform::Prefs().SetInt(key, value);
    platform::Prefs().Flush();
}
}  // namespace
bool IsFold() { return platform::Prefs().GetInt(DebugFolding, 0) > 0; }
void SetIsFold(bool fold) { Put(DebugFolding, fold ? 1 : 0); }
int FontSize() { return static_cast<int>(platform::Prefs().GetInt(DebugFontSize, 30)); }
void SetFontSize(int size) { Put(DebugFontSize, size); }
bool IsDebugModules() { return platform::Prefs().GetInt(DebugModulesKey, 0) > 0; }
void SetIsDebugModules(bool on) { Put(DebugModulesKey, on ? 1 : 0); }
}  // namespace DebugSettings

void PackageData::Read(const Dictionary& d) {
    const Value* list = d.Find("Packages");
    if (!list || !list->IsList()) return;
    for (const Value& entry : list->AsList()) {
        if (!entry.IsDictionary()) continue;
        const Dictionary& e = entry.AsDictionary();
        std::string package, displayName, version;
        ReadField(e, "Package", package);
        ReadField(e, "DisplayName", displayName);
        ReadField(e, "Version", version);
        Packages.emplace_back(std::move(package), std::move(displayName), std::move(version));
    }
}

PackageInfo::PackageInfo(std::string package, std::string displayName, std::string version)
    : Package(std::move(package)), DisplayName(std::move(displayName)), Version(std::move(version)) {
    DebugName = DisplayName;
    static constexpr std::string_view kPrefix = "VelkoraSDK.";
    // "VelkoraSDK.Ads" becomes "Ads". Each erase shortens the name, so the loop ends.
    for (size_t at; (at = DebugName.find(kPrefix)) != std::string::npos;) DebugName.erase(at, kPrefix.size());
}

namespace {
// Adds the matched tab, then the first child of each level down to a page: "Commands" adds
// "Commands" and "Application".
bool TryAddAt(std::string_view name, const TabConfig& node, std::vector<std::string>& path) {
    if (node.Label != name) return false;
    const TabConfig* n = &node;
    path.push_back(n->Label);
    while (!n->SubTabs.empty()) {
        n = &n->SubTabs.front();
        path.push_back(n->Label);
    }
    return true;
}
// The match is pushed first and its ancestors go in front as the recursion returns, so the path
// should come in empty. "Modules" grows from [Modules] to [Configuration, Modules], and
// TryGetPathToOption then puts "Base" in front.
bool Search(std::string_view name, const TabConfig& node, std::vector<std::string>& path) {
    for (const TabConfig& child : node.SubTabs) {
        if (TryAddAt(name, child, path)) return true;
        if (Search(name, child, path)) {
            path.insert(path.begin(), child.Label);
            return true;
        }
    }
    return false;
}
}  // namespace

bool DebugConfig::TryGetPathToOption(std::string_view tabName, const TabConfig& config,
                                     std::vector<std::string>& path) {
    if (TryAddAt(tabName, config, path)) return true;
    if (!Search(tabName, config, path)) return false;
    path.insert(path.begin(), config.Label);
    return true;
}

}  // namespace velkora
