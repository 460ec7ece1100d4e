#pragma once
// How the game flow and the finales see a crowd. The crowd itself, its figures and its creator belong
// to the run; the flow only adds humans and idles the player's crowd.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace swarmline {

class Human;

class ICrowd {
public:
    virtual ~ICrowd() = default;
    virtual engine::GameObject& RootObject() = 0;
    virtual engine::Transform& GetTransform() = 0;
    /// The live list itself.
    virtual const std::vector<Human*>& Humans() const = 0;
    virtual bool FetchGateAction() const = 0;
    virtual int CountHuman() const = 0;
    /// Spread over time; ends by raising "PLAYER_END_ADD" with the new count.
    virtual void AddHumanBatch(int count) = 0;
    /// All at once, without a count notification.
    virtual void AddHuman(int count) = 0;
    virtual void KillHuman(int count) = 0;
    virtual void CreateBlinkFX() = 0;
    virtual void PushFromNormalize(engine::Vec3 fromPoint, float sizeForce) = 0;
    virtual void PullFormationLongPiramid(std::function<void()> callback,
                                          std::function<void(int)> callbackCountRows) = 0;
    virtual void UnFormationLongPiramid(std::function<void()> callback) = 0;
    virtual Human* GetUpperHuman() = 0;
    virtual void Idle() = 0;
    virtual void UnparentFromCrow(Human& hum) = 0;
    virtual std::function<void()>& EndAddHumansCallback() = 0;
};

}  // namespace swarmline
