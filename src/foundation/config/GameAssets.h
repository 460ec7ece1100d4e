#pragma once
// The designers' data files, read and validated once at start-up: the balance configuration
// (balance.json) and the store pages (store_pages.json). A missing or malformed file fails start-up
// with one line that names the file and the field.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/store/StoreItems.h"
#include "foundation/types/DataGate.h"

namespace swarmline {

struct LevelEntry {
    std::string templateName;  ///< An object template that builds the level.
    TypeLevel type = TypeLevel::UNDEFINED;
};

using GatePool = std::vector<std::shared_ptr<const DataGate>>;

/// Every designer value of the balance configuration, as the files hold them.
struct BalanceData {
    std::vector<LevelEntry> prefLevel;
    std::string defaultCharacter;  ///< Item id on the skin pages.
    std::string defaultMaterial;   ///< Item id on the colour pages.
    engine::Curve coeffEnemyDifficulty;
    GatePool dataGatesFirstChunk, dataGatesOne, dataGatesTwo, dataGatesThree, dataGatesDoubleTwo;
    engine::Curve curveCountObstaclesInChunk, curveCountChunks, maxPlayerSolder, minPlayerSolder, maxGenerateGate,
        probabilityDoubleGate, maxGenerateCrowd, bossHP, speedZ, countGenerateShortChunk;
    int earnedToWinWithBoss = 0;
    int earnedToWinWithoutBoss = 0;
    int earnedDiamondToWinWithBoss = 0;
    float earnedStair = 0;
    StorePageSettings storePageSettings;        ///< Character skin pages.
    StorePageSettings storePageSettingsColors;  ///< Colour pages.
    int startCostUpgrade = 0;
    int coeffUpgradeCost = 0;
    int bossEachLevel = 0;
    int changePalitraEachLevels = 0;
    float giftProgressDelta = 0;
    float giftProgressStartDelta = 0;
    int minLevelShowPrisePanel = 0;
    int minLevelAlloweBadGate = 0;
};

namespace GameAssets {
inline constexpr const char* kBalanceFile = "balance.json";
inline constexpr const char* kStorePagesFile = "store_pages.json";
/// Every on-screen text as a term, one column per language.
inline constexpr const char* kTermsFile = "localization/SourceTranslate.txt";

/// Reads the files from the folder and adds the terms to the game's texts; false with a one-line reason ("balance.json:
/// field 'x': ...").
bool Load(const std::filesystem::path& folder, std::string& error);
/// Parses the two texts; the file names only label the errors.
bool Parse(std::string_view balanceJson, std::string_view storePagesJson, BalanceData& out, std::string& error);
/// The data last loaded (empty values before).
const BalanceData& Balance();
void SetBalance(BalanceData data);
}  // namespace GameAssets

}  // namespace swarmline
