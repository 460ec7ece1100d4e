#pragma once
// Lays out a run level when the level's object starts: road behind the start, the player's crowd, long
// and short chunks (gate rows, obstacles, enemy crowds) by the balance curves and the A/B variant, and the
// finish tile of the level template. It hands the chunks to the Level beside it, which must not announce
// the level before this has run (hence the earlier execution order).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "run/level/LevelLayout.h"
#include "run/level/ObstaclePools.h"

namespace engine {
class Template;
}

namespace swarmline {

class Chunk;
class Level;
class Gate;
class Crowd;
class Obstacle;

/// One A/B variant of the generator's settings.
/// One predefined obstacle list.
struct ObstaclesList {
    std::vector<const engine::Template*> obstacles;
};

struct LevelGeneratorAbTestConfig : LockedGatesRules {
    /// Predefined obstacle lists, one per completed-level count (index 0 = first level).
    std::vector<ObstaclesList> _obstacles;

    /// The lists of `_obstacles` in array order; built on first use and kept while it holds any.
    const std::vector<std::vector<const engine::Template*>>& ConfigObstacles() const {
        if (_configObstacles.empty())
            for (const ObstaclesList& list : _obstacles) _configObstacles.push_back(list.obstacles);
        return _configObstacles;
    }

private:
    mutable std::vector<std::vector<const engine::Template*>> _configObstacles;
};

class LevelGenerator : public engine::Component {
public:
    static constexpr const char* kTypeName = "LevelGenerator";
    static constexpr int kExecutionOrder = 5;  ///< Before Level.
    static constexpr const char* CHUNK = "Chunk";
    static constexpr const char* ID_SEPARATOR = "##";
    static constexpr int COUNT_BEFORE_ROAD_GENERATION = 10;
    static constexpr engine::Vec3 START_POSITION_PLAYER{0, 0, -12};

    // Designer fields (set by the level template).
    const engine::Template* _prefTileEmptyRoad = nullptr;
    std::vector<const engine::Template*> _prefTileGateOne;
    const engine::Template* _prefTileGateTwo = nullptr;
    std::array<const engine::Template*, 2> _prefTileGateLocked{};        ///< [0] two sides, [1] three sides.
    std::array<const engine::Template*, 2> _prefTileGateLockedDouble{};  ///< First and second row.
    std::vector<const engine::Template*> _prefTileEnemy;                 ///< At least 3.
    const engine::Template* _playerCrowd = nullptr;
    const engine::Template* _lastTitle = nullptr;
    std::vector<const engine::Template*> _obstacles;
    const engine::Template* _prefEnvirovment = nullptr;
    float _minLenghtTitleForLong = 15;
    const engine::Template* _prefTileTriggerSelectNextDataGate = nullptr;
    LevelGeneratorAbTestConfig _configOld, _configContainer;

    /// The id of the last built level: its obstacles' names, each followed by "##", then the finish's.
    static std::string LevelIdString;

    Chunk* LastChunk() const;
    const std::vector<engine::Ref<Chunk>>& Chunks() const { return _chunks; }
    engine::Vec3 FinishPosition() const { return _finishPosition; }
    /// The player's crowd root created last.
    engine::GameObject* PlayerCrowdRoot() const { return _playerRoot.Get(); }

private:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void ChooseVariant();
    void Build();
    void CreateLongChunk(int n, int completed);
    void CreateShortChunk(int completed);
    Chunk& CreateChunk();
    /// Places a piece at the cursor under the last chunk (or this object) and advances the cursor.
    engine::GameObject* Place(const engine::Template* piece, bool underGenerator = false);
    Crowd* PlaceEnemy(const engine::Template* piece);
    void PlaceObstacles(int gap, std::vector<Obstacle*>& placed, int completed);
    void CreatePlayerCrowd();
    void RebuildPlayerCrowd();
    void OnStoreItemChanged(const std::string&) { RebuildPlayerCrowd(); }
    void OnUpgradeHumansChanged(int) { RebuildPlayerCrowd(); }
    void OnContainerChanged(const std::string&) { ChooseVariant(); }

    const LevelGeneratorAbTestConfig* _currentConfig = nullptr;
    std::vector<engine::Ref<Chunk>> _chunks;
    engine::Vec3 _nextPositionGenerated{0};
    engine::Ref<Level> _level;
    engine::Vec3 _finishPosition{0};
    int _generatedObstacle = 0;
    engine::Ref<engine::GameObject> _playerRoot;
    // Pieces of the chunk being built.
    std::vector<Gate*> _buildGates;
    std::vector<Crowd*> _buildCrowds;
};

}  // namespace swarmline
