#pragma once
// The bases every level, tile and obstacle share, so that the game flow, the level generator and the
// screens can handle any of them without knowing its kind; and the enumerations of level and win kinds.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace swarmline {

enum class TypeLevel : int { UNDEFINED = -1, STAIR = 0, BOSS = 1, SHIP_ATTACK = 2, CANNON = 3, STAIR_IMPROVEMENT = 4 };
enum class TypeWin : int { STAIRS = 0, BOSS = 1, STAIRS_IMPROVEMENTS = 2, GUN = 3 };
/// The lane parts an obstacle is entered from or left by; bit flags.
enum TypeSiteObstacle : int { NULL_SITE = 0, LEFT = 1, CENTER = 2, RIGHT = 4 };

/// The level name as configuration files write it ("STAIR"...), and back; UNDEFINED for an unknown name.
const char* TypeLevelName(TypeLevel type);
TypeLevel TypeLevelFromName(std::string_view name);

/// The root component of a level template.
class BaseLevel : public engine::Component {
public:
    TypeLevel typeLevel = TypeLevel::UNDEFINED;  ///< Designer-set.

    virtual engine::Vec3 FinishPosition() const { return _finishPosition; }
    /// Set by the level builders once the finish is placed.
    virtual void SetFinishPosition(engine::Vec3 p) { _finishPosition = p; }
    /// The object that holds the whole level: its own object unless set.
    virtual engine::GameObject* RootObject() const;
    virtual TypeLevel GetTypeLevel() const { return typeLevel; }
    void SetRootObject(engine::GameObject* root) { _rootObject = root; }

protected:
    engine::Vec3 _finishPosition{0};
    engine::Ref<engine::GameObject> _rootObject;
};

/// Anything that occupies track length.
class ITile {
public:
    virtual ~ITile() = default;
    virtual float Lenght() const = 0;              ///< World units along the track.
    virtual int RequiredMinimumLevel() const = 0;  ///< Least completed-level count that may use it.
};

class BaseTile : public engine::Component, public ITile {
public:
    static constexpr float DEFAULT_LENGHT_TITLE = 10.0f;
    float lenght = DEFAULT_LENGHT_TITLE;
    int requiredMinimumLevel = 0;
    float Lenght() const override { return lenght; }
    int RequiredMinimumLevel() const override { return requiredMinimumLevel; }
};

class Obstacle : public BaseTile {
public:
    std::string tag;  ///< The obstacle's kind: the generator's weight key.
    int countGenerateInPool = 1;
    float coeffDifficulty = 1;
    TypeSiteObstacle inTypeSite = NULL_SITE;
    TypeSiteObstacle outTypeSite = NULL_SITE;

    const std::string& Tag() const { return tag; }
    int CountGenerateInPool() const { return countGenerateInPool; }
    virtual float CoeffDifficulty() const { return coeffDifficulty; }
    TypeSiteObstacle InType() const { return inTypeSite; }
    TypeSiteObstacle OutType() const { return outTypeSite; }
};

/// An obstacle whose action starts on the first touch of a player figure, at most once.
class ObstacleAction : public Obstacle {
public:
    float delayStart = 0;  ///< Seconds.
    engine::Ref<engine::Transform> anchorAction;
    engine::Ref<engine::Component> sensorFirstTouch;  ///< The trigger collider that sees the first touch.

    /// Disables the sensor and starts the action; also called by separate trigger pieces of the track.
    void EmitAction();
    /// The contact rule: a figure on the "PLAYER" layer touching a still enabled sensor starts the action.
    /// Returns whether it did.
    bool OnFirstTouch(const engine::GameObject& toucher);

protected:
    virtual engine::Routine StartAction() = 0;
    void OnTriggerEnter(engine::Collider& other) override;
};

/// What runs when a crowd has lost its last human.
class BaseAllDestroy : public engine::Component {
public:
    std::function<void()> callBackAllDestroy;
    void AllHumanDestroy() { StartRoutine(DelayAllDestroy()); }

protected:
    virtual engine::Routine DelayAllDestroy() = 0;
};

}  // namespace swarmline
