#pragma once
// Which obstacles a chunk gets. Either a fixed list per level (while the A/B variant has one for the
// completed-level count) or pools grouped by tag: two tags are active at a time, their obstacles are used
// up over several levels, and the next tag is drawn by weights that the device keeps across restarts.
// The pools are process-wide on purpose: they carry over from one level to the next.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace swarmline {

/// What the placement rules read of an obstacle template.
struct ObstacleSpec {
    const engine::Template* prefab = nullptr;  ///< The template the generator instantiates.
    std::string name;                          ///< The template's name (the placed object's name).
    std::string tag;
    int countGenerateInPool = 1;
    float coeffDifficulty = 1;  ///< An exponent of the enemy total: keep it near 1.
    float lenght = 10;          ///< Track units.
    int inType = 0;             ///< Lane side at entry, `TypeSiteObstacle` flags; 0 = none.
    int outType = 0;            ///< Lane side at exit.

    bool operator==(const ObstacleSpec& o) const { return prefab == o.prefab && name == o.name; }
};

/// The tag weights: designer settings on one scene object, values in the preferences store under
/// "ConfigObstacle" + tag.
class ConfigObstacles : public engine::Component {
public:
    static constexpr const char* kTypeName = "ConfigObstacles";
    static constexpr const char* KEY = "ConfigObstacle";

    float _defaultWeightForObstacles = 1;
    float _reduceWeightForObstaclesAfterGeneration = 1;
    float _minWeightToGrow = 1;
    float _deltaObstacleGrow = 0.25f;

    /// The last created one; the settings above with their defaults when there is none.
    static const ConfigObstacles* Instance();
    static float DefaultWeightForObstacles();
    static float ReduceWeightForObstaclesAfterGeneration();
    static float MinWeightToGrow();
    static float DeltaObstacleGrow();

    /// The stored weight; the default is written on first read.
    static float GetWeight(const std::string& tag);
    static void SetWeight(const std::string& tag, float value);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

/// The process-wide tag pools. Map-like members keep the order in which entries were added.
class ObstaclePools {
public:
    using List = std::vector<ObstacleSpec>;
    using Entry = std::pair<std::string, std::shared_ptr<List>>;

    static ObstaclePools& Instance();

    /// Once per built level, before its first chunk: the source pools from the level's obstacle set, the
    /// first emptied active tag dropped, new tags drawn until two are active, and the refill source.
    void Form(const std::vector<ObstacleSpec>& obstacleSet);
    /// The n obstacles of one chunk in the tag mode. `minLongLenght`: above it an obstacle counts as long.
    std::vector<ObstacleSpec> PickForChunk(int n, float minLongLenght);
    /// Draws a tag by the stored weights (uniformly when they give none).
    std::string DrawTagByWeight() const;
    /// Lowers the activated tag's weight (not below 0) and raises the others that are below the threshold.
    void UpdateWeights(const std::string& activated) const;
    void Clear();

    const std::vector<std::string>& HasTags() const { return _hasTags; }
    const std::vector<Entry>& ActivePools() const { return _selectedActivePools; }
    const std::vector<Entry>& ActivePoolsClone() const { return _selectedActivePoolsClone; }

    static constexpr int COUNT_TRY_RANDOM = 20;

private:
    const List* Source(const std::string& tag) const;
    /// Entry at index 0 or 1 of the list (equal chance) among the entries that exist and hold something;
    /// null when none does.
    static const Entry* DrawEntry(const std::vector<Entry>& pools);

    std::vector<std::string> _hasTags;
    std::vector<std::pair<std::string, List>> _sourceTagPools;
    std::vector<Entry> _selectedActivePools;
    std::vector<Entry> _selectedActivePoolsClone;
};

/// Predefined mode: obstacle i of a level is list[counter % size]; the counter runs across the level's chunks.
std::vector<ObstacleSpec> PickPredefined(const std::vector<ObstacleSpec>& list, int n, int& generatedObstacle);

/// The obstacle count of a chunk: a float drawn from [1, curveValue], truncated.
int DrawObstacleCount(float curveValue);

}  // namespace swarmline
