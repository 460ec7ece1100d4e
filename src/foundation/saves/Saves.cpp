#include "foundation/saves/Saves.h"

#include <vector>

#include "engine/core/Log.h"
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

/// Counts that cannot be below a floor: levels done, currencies, upgrade and ship levels. A stored value
/// under it (a damaged or edited store) would stick, as a balance that never gets back above zero or a
/// level number that counts up from below one, so it is raised to the floor, with a warning.
struct Floor {
    PrefsInt& (*entry)();
    int floor;
};
constexpr Floor kFloors[] = {
    {&Saves::SoftCurrency, 0},
    {&Saves::HardCurrency, 0},
    {&Saves::Diamond, 0},
    {&Saves::DiamondFull, 0},
    {&Saves::DiamondSquade, 0},
    {&Saves::LevelComplete, 0},
    {&Saves::LevelCompleteSum, 0},
    {&Saves::ChestKeys, 0},
    {&Saves::LevelUpgradeHumans, 1},
    {&Saves::LevelUpgradeIncome, 1},
    {&Saves::ShipLevel, 1},
    {&Saves::CastleCount, 0},
    {&Saves::LevelCountTapToPlay, 0},
    {&Saves::RewardVideoCount, 0},
    {&Saves::InterstitialVideoCount, 0},
    {&Saves::BoostsMadeCount, 0},
    {&Saves::BoostShows, 0},
    {&Saves::CountOpenShipAttack, 0},
    {&Saves::CountOpenWorldMap, 0},
    {&Saves::LocationBuildComplete, 0},
};

Registry* BuildRegistry() {
    auto* registry = new Registry;
    Registries().push_back(registry);
    for (const Floor& f : kFloors) {
        PrefsInt& entry = f.entry();
        if (entry.Value() >= f.floor) continue;
        engine::Log::Warn("stored {} is {}, below {}; using {}", entry.Key(), entry.Value(), f.floor, f.floor);
        entry.SetValue(f.floor);
    }
    return registry;
}

Registry& R() {
    auto& all = Registries();
    if (all.empty()) BuildRegistry();
    return *all.back();
}

}  // namespace

#define SWARMLINE_SAVES_DEFINE(kind, property, key, fallback) \
    kind& Saves::property() { return R().property; }
SWARMLINE_SAVES(SWARMLINE_SAVES_DEFINE)
#undef SWARMLINE_SAVES_DEFINE

void Saves::Reload() { BuildRegistry(); }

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
