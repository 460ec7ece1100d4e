#include "foundation/saves/Saves.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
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

/// Stored counts and their bounds. A value below the floor (a damaged or edited store) would stick, as a
/// balance that never gets back above zero or a level number that counts up from below one; one above the
/// ceiling would start a run or an attack with that many figures, which no frame can carry. Either is
/// brought within the bounds, with a warning.
struct Bounds {
    PrefsInt& (*entry)();
    int floor;
    int ceiling = std::numeric_limits<int>::max();
};
/// The most start figures the upgrade and the attack may ask for: well past what a player can buy.
constexpr int kMostStartFigures = 1000;
const Bounds kBounds[] = {
    {&Saves::SoftCurrency, 0},
    {&Saves::HardCurrency, 0},
    {&Saves::Diamond, 0},
    {&Saves::DiamondFull, 0},
    {&Saves::DiamondSquade, 0},
    {&Saves::LevelComplete, 0},
    {&Saves::LevelCompleteSum, 0},
    {&Saves::ChestKeys, 0},
    {&Saves::LevelUpgradeHumans, 1, kMostStartFigures},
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
    {&Saves::StartPlayerLevelShipAttack, 0, kMostStartFigures},
    {&Saves::StartEnemyLevelShipAttack, 0, kMostStartFigures},
};

Registry* BuildRegistry() {
    auto* registry = new Registry;
    Registries().push_back(registry);
    for (const Bounds& b : kBounds) {
        PrefsInt& entry = b.entry();
        const int v = entry.Value();
        if (v >= b.floor && v <= b.ceiling) continue;
        const int mended = std::clamp(v, b.floor, b.ceiling);
        engine::Log::Warn("stored {} is {}, {} {}; using {}", entry.Key(), v, v < b.floor ? "below" : "above", mended,
                          mended);
        entry.SetValue(mended);
    }
    return registry;
}

/// Set by the process reset: the next read builds a registry over the store set by then, as the first
/// read of a fresh process does.
bool gStale = false;
[[maybe_unused]] const bool kReset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { gStale = true; });

Registry& R() {
    auto& all = Registries();
    if (all.empty() || gStale) {
        gStale = false;
        BuildRegistry();
    }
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
