#pragma once
// The level scene's holder of the designers' balance and content settings. It holds no logic beyond
// lookups; the game flow, the level generator and the screens read it through the static accessors.
// Each load of the level scene creates it anew from the loaded data, so the mirrored gate copies are
// made once per fresh copy.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "foundation/config/GameAssets.h"
#include "foundation/store/CharacterMeshes.h"

namespace engine {
class Template;
}

namespace swarmline {

class GameConfig : public engine::Component {
public:
    static constexpr const char* kTypeName = "GameConfig";
    static constexpr const char* DEFAULT_MESH_SKIN_KEY = "Default";
    static constexpr const char* DEFAULT_COLOR_SKIN_KEY = "DefaultColor";
    static constexpr int kExecutionOrder = -8;  ///< Before the game flow reads it.

    /// The last created config; null before the first.
    static GameConfig* Instance();

    BalanceData data;  ///< Designer values; filled from the loaded assets when created.
    std::shared_ptr<ICharacterMeshesProvider> allCharacterMeshes;

    /// The template of the first level entry of that kind, or null.
    static const engine::Template* GetLevel(TypeLevel type);
    static const IItemSettings* DefaultCharacter();
    static const IItemSettings* DefaultMaterial();
    /// Takes a uniformly drawn gate out of the caller's own, non-empty pool.
    static std::shared_ptr<const DataGate> GetRandomDataGateFromPool(GatePool& pool);
    /// The first item with the id on the skin pages, then on the colour pages; null when neither has it.
    static const IItemSettings* GetStoreItem(const std::string& id);
    /// The material of the colour item with that id (colour pages only), or null.
    static std::shared_ptr<engine::render::Material> GetSelectedSkinMaterial(const std::string& id);
    /// Asks the mesh-set provider; without one, completes with none.
    static void GetSelectedMeshAnimation(const std::string& id, ICharacterMeshesProvider::Done done);
    /// Debug: clears the stored lock of every skin and colour.
    static void OpenAllItemsInStore();

    static const engine::Curve& CoeffEnemyDifficulty() { return I().data.coeffEnemyDifficulty; }
    static GatePool& DataGatesFirstChunk() { return I().data.dataGatesFirstChunk; }
    static GatePool& DataGatesOne() { return I().data.dataGatesOne; }
    static GatePool& DataGatesTwo() { return I().data.dataGatesTwo; }
    static GatePool& DataGatesThree() { return I().data.dataGatesThree; }
    static GatePool& DataGatesDoubleTwo() { return I().data.dataGatesDoubleTwo; }
    static const engine::Curve& CurveCountObstaclesInChunk() { return I().data.curveCountObstaclesInChunk; }
    static const engine::Curve& CurveCountChunks() { return I().data.curveCountChunks; }
    static const engine::Curve& MaxPlayerSolder() { return I().data.maxPlayerSolder; }
    static const engine::Curve& MinPlayerSolder() { return I().data.minPlayerSolder; }
    static const engine::Curve& MaxGenerateGate() { return I().data.maxGenerateGate; }
    static const engine::Curve& ProbabilityDoubleGate() { return I().data.probabilityDoubleGate; }
    static const engine::Curve& MaxGenerateCrowd() { return I().data.maxGenerateCrowd; }
    static const engine::Curve& BossHP() { return I().data.bossHP; }
    static const engine::Curve& SpeedZ() { return I().data.speedZ; }
    static const engine::Curve& CountGenerateShortChunk() { return I().data.countGenerateShortChunk; }
    static int EarnedToWinWithBoss() { return I().data.earnedToWinWithBoss; }
    static int EarneToWinWithoutBoss() { return I().data.earnedToWinWithoutBoss; }
    static int EarnedDiamondToWinWithBoss() { return I().data.earnedDiamondToWinWithBoss; }
    static float EarnedStairs() { return I().data.earnedStair; }
    static const swarmline::StorePageSettings& StorePageSettings() { return I().data.storePageSettings; }
    static const swarmline::StorePageSettings& StorePageSettingsColors() { return I().data.storePageSettingsColors; }
    static int StartCostUpgrade() { return I().data.startCostUpgrade; }
    static int CoeffUpgradeCost() { return I().data.coeffUpgradeCost; }
    static int BossEachLevel() { return I().data.bossEachLevel; }
    static int ChangePalitraEachLevels() { return I().data.changePalitraEachLevels; }
    static float GiftProgressDelta() { return I().data.giftProgressDelta; }
    static float GiftProgressStartDelta() { return I().data.giftProgressStartDelta; }
    static int MinLevelShowPrizePanel() { return I().data.minLevelShowPrisePanel; }
    static int MinLevelAlloweBadGate() { return I().data.minLevelAlloweBadGate; }

    /// Appends the mirrored copies of the two-sided pools (sides swapped), as on creation.
    void MirrorGates();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    /// The instance; throws (logged at the callback boundary) when the level scene has none.
    static GameConfig& I();
};

}  // namespace swarmline
