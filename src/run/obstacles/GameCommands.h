#pragma once
// Small typed commands that wire moving track parts: a sender sends a command type to a receiver on
// another object, which runs every handler registered there for that type; a handler may wait and keeps a
// cool-down. `SimpleTransformer` runs a normalised time over a duration; `SimpleTranslator` turns it into
// a kinematic move between two local points. `HealthSystem` is a small hit-point counter.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

namespace swarmline {

enum class GameCommandType { None = 0, Activate, Deactivate, Open, Close, Spawn, Destroy, Start, Stop };

class GameCommandHandler;

class GameCommandReceiver : public engine::Component {
public:
    static constexpr const char* kTypeName = "GameCommandReceiver";
    void Register(GameCommandType type, GameCommandHandler& handler);
    void Remove(GameCommandType type, GameCommandHandler& handler);
    /// Runs the handlers of that type in order of registration; a type without any does nothing.
    void Receive(GameCommandType type);

private:
    std::map<GameCommandType, std::vector<engine::Ref<GameCommandHandler>>> handlers;
};

class SendGameCommand : public engine::Component {
public:
    static constexpr const char* kTypeName = "SendGameCommand";
    GameCommandType interactionType = GameCommandType::None;
    engine::Ref<GameCommandReceiver> interactiveObject;  ///< The receiver on its own object when unset.
    bool oneShot = false;
    float coolDown = 1;                          ///< Least scaled seconds between two sends.
    engine::AudioSource* onSendAudio = nullptr;  ///< Optional; played on each send.
    float audioDelay = 0;                        ///< Seconds between the send and its sound.
    float lastSendTime = 0;
    bool isTriggered = false;

    void Send();
    /// 1 right after a send, falling to 0 a second later; 1 when the clock is before the last send.
    float Temperature() const;
};

class GameCommandHandler : public engine::Component {
public:
    GameCommandType interactionType = GameCommandType::None;
    bool isOneShot = false;
    float coolDown = 0;    ///< Scaled seconds.
    float startDelay = 0;  ///< Scaled seconds between the command and the action.
    bool isTriggered = false;
    float startTime = 0;

    /// The entry point registered at the receiver.
    virtual void OnInteraction();
    virtual void PerformInteraction() = 0;

protected:
    void OnCreated() override;

private:
    engine::Routine Delayed(float delay);
};

enum class LoopType { Once = 0, PingPong = 1, Repeat = 2 };

/// Something that walks on its own and can be moved by a delta: what a platform carries.
class CharacterController : public engine::Component {
public:
    static constexpr const char* kTypeName = "CharacterController";
    void Move(engine::Vec3 delta);
};

/// A moving part's deck: carries the character standing in its trigger volume along with it.
class Platform : public engine::Component {
public:
    static constexpr const char* kTypeName = "Platform";
    static constexpr float k_SqrMaxCharacterMovement = 1.0f;  ///< Larger jumps are not passed on.
    uint32_t layers = ~0u;                                    ///< Layer mask of the characters it carries.
    engine::Ref<CharacterController> m_CharacterController;

    void MoveCharacterController(engine::Vec3 delta);

private:
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

class SimpleTransformer : public GameCommandHandler {
public:
    LoopType loopType = LoopType::Once;
    float duration = 1;  ///< Scaled seconds from 0 to 1.
    engine::Curve accelCurve = engine::Curve::Linear(0, 0, 1, 1);
    bool activate = false;
    engine::Ref<SendGameCommand> OnStartCommand, OnStopCommand;
    engine::AudioSource* onStartAudio = nullptr;  ///< Optional; played when the run starts.
    engine::AudioSource* onEndAudio = nullptr;    ///< Kept for the designers; not played.
    float previewPosition = 0;                    ///< For previews while designing only.
    float time = 0;
    float position = 0;  ///< 0 to 1.
    float direction = 1;

    void PerformInteraction() override;
    /// The position of a normalised time by loop type.
    static float PositionAt(LoopType loop, float t);

protected:
    virtual void PerformTransform(float /*p*/) {}
    void OnCreated() override;
    void OnPhysicsStep() override;

    engine::Ref<Platform> m_Platform;  ///< The platform among its children when created, if any.
};

class SimpleTranslator : public SimpleTransformer {
public:
    static constexpr const char* kTypeName = "SimpleTranslator";
    engine::Rigidbody* rigidbody = nullptr;
    engine::Vec3 start{0, 0, -1};  ///< Local to the translator.
    engine::Vec3 end{0, 0, 1};

protected:
    void PerformTransform(float p) override;
};

/// A counter of hit points with death and change notifications.
class HealthSystem {
public:
    struct OnHealthEventArgs {
        int healthEnemy = 0;  ///< The health after the change.
    };
    engine::Event<const OnHealthEventArgs&> OnHealthChanged;
    engine::Event<> OnDead;
    engine::Event<> OnFullHealth;  ///< Never raised.
    int healthMax = 0;
    int health = 0;

    explicit HealthSystem(int max) : healthMax(max), health(max) {}
    void Damage(int amount);
};

}  // namespace swarmline
