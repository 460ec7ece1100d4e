#include "foundation/saves/Saves.h"

#include <vector>

#include "foundation/store/ItemSettings.h"
#include "platform/Preferences.h"

namespace swarmline {
namespace {

// Members are built in declaration order, which is the stored-format order of the list. An empty
// default leaves a trailing comma, which a braced initialiser accepts.
struct Registry {
#define SWARMLINE_SAVES_MEMBER(kind, property, key, fallback) kind property{key, fallback};
    SWARMLINE_SAVES(SWARMLINE_SAVES_MEMBER)
#undef SWARMLINE_SAVES_MEMBER
};

/// Every registry built, the current one last. They live for the process, like the values they cache:
/// an earlier one stays allocated after a reload, so a stale reference to one of its entries never dangles.
std::vector<Registry*>& Registries() {
    static auto* all = new std::vector<Registry*>;
    return *all;
}

Registry& R() {
    auto& all = Registries();
    if (all.empty()) all.push_back(new Registry);
    return *all.back();
}

}  // namespace

#define SWARMLINE_SAVES_DEFINE(kind, property, key, fallback) \
    kind& Saves::property() { return R().property; }
SWARMLINE_SAVES(SWARMLINE_SAVES_DEFINE)
#undef SWARMLINE_SAVES_DEFINE

void Saves::Reload() { Registries().push_back(new Registry); }

int Saves::Build() {
    R();
    int n = 0;
#define SWARMLINE_SAVES_COUNT(kind, property, key, fallback) ++n;
    SWARMLINE_SAVES(SWARMLINE_SAVES_COUNT)
#undef SWARMLINE_SAVES_COUNT
    return n;
}

StoreItemPrefs::StoreItemPrefs(const IItemSettings& settings) : _id(settings.Id()) {
    auto& prefs = platform::Prefs();
    if (prefs.HasKey(_id)) return;
    prefs.SetInt(_id, 1);
    prefs.SetInt(_id + "Locked", settings.IsLocked() ? 1 : 0);
    prefs.Flush();
}

bool StoreItemPrefs::IsLocked() const { return platform::Prefs().GetInt(_id + "Locked", 0) == 1; }

void StoreItemPrefs::SetIsLocked(bool locked) { platform::Prefs().SetInt(_id + "Locked", locked ? 1 : 0); }

}  // namespace swarmline
