/*
 * Passes commands from senders to handlers and runs the moving parts they start. Send checks its
 * cool-down and calls Receive, which calls OnInteraction on the handlers of that type; these run
 * PerformInteraction now or after a delay. In a SimpleTransformer this switches on the physics
 * step, which advances time, maps it to a position and hands that to PerformTransform.
 * SimpleTranslator moves its body there and gives the step to the Platform for the character it
 * carries. HealthSystem stands apart from this chain.
 */
#include "run/obstacles/GameCommands.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace swarmline {

void GameCommandReceiver::Register(GameCommandType type, GameCommandHandler& handler) {
    handlers[type].push_back(&handler);
}

void GameCommandReceiver::Remove(GameCommandType type, GameCommandHandler& handler) {
    auto it = handlers.find(type);
    if (it == handlers.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return r.Get() == &handler; }),
               list.end());
}

void GameCommandReceiver::Receive(GameCommandType type) {
    auto it = handlers.find(type);
    if (it == handlers.end()) return;
    const auto list = it->second;  // a handler may register or remove others
    for (const auto& r : list)
        if (GameCommandHandler* h = r.Get()) h->OnInteraction();
}

void SendGameCommand::Send() {
    const auto now = static_cast<float>(engine::Time::Now());
    if (oneShot && isTriggered) return;
    // Both checks come before any state changes, so a refused send does not prolong the cool-down.
    if (now - lastSendTime < coolDown) return;
    isTriggered = true;
    lastSendTime = now;
    GameCommandReceiver* receiver = interactiveObject.Get();
    if (!receiver) receiver = gameObject().GetComponent<GameCommandReceiver>();
    if (receiver) receiver->Receive(interactionType);
    if (onSendAudio) onSendAudio->PlayDelayed(audioDelay);
}

float SendGameCommand::Temperature() const {
    const auto now = static_cast<float>(engine::Time::Now());
    if (now < lastSendTime) return 1;
    return 1 - std::min(now - lastSendTime, 1.0f);
}

void GameCommandHandler::OnCreated() {
    if (auto* receiver = gameObject().GetComponent<GameCommandReceiver>()) receiver->Register(interactionType, *this);
}

void GameCommandHandler::OnInteraction() {
    if (isOneShot && isTriggered) return;
    isTriggered = true;
    const auto now = static_cast<float>(engine::Time::Now());
    if (coolDown > 0) {
        if (now <= startTime + coolDown) return;
        // The cool-down counts from the delayed action, not from the command: with a cool-down of
        // 2 and a delay of 1, a command at 10 stores 11 and the next is accepted after 13.
        startTime = now + startDelay;
    }
    if (startDelay > 0)
        StartRoutine(Delayed(startDelay));
    else
        PerformInteraction();
}

engine::Routine GameCommandHandler::Delayed(float delay) {
    co_await engine::Seconds{delay};
    PerformInteraction();
}

void SimpleTransformer::OnCreated() {
    // The base call registers this handler at the receiver; without it no command would arrive.
    GameCommandHandler::OnCreated();
    m_Platform = gameObject().GetComponentInChildren<Platform>(true);
}

void SimpleTransformer::PerformInteraction() {
    activate = true;
    if (auto* c = OnStartCommand.Get()) c->Send();
    if (onStartAudio) onStartAudio->Play();
}

float SimpleTransformer::PositionAt(LoopType loop, float t) {
    switch (loop) {
        case LoopType::Once:
            return std::clamp(t, 0.0f, 1.0f);
        case LoopType::PingPong:
            // Time 1.5 gives 0.5 on the way back, and 2.25 gives 0.25 on the next way out.
            return 1 - std::abs(t - 2 * std::floor(t / 2) - 1);
        case LoopType::Repeat:
            return std::clamp(t - std::floor(t), 0.0f, 1.0f);
    }
    return 0;
}

void SimpleTransformer::OnPhysicsStep() {
    if (!activate) return;
    // A duration of 0 finishes at once rather than dividing by it.
    time += duration > 0 ? direction * engine::Time::Delta() / duration : direction;
    position = PositionAt(loopType, time);
    const bool finished = loopType == LoopType::Once && time >= 1;
    // Applied before the finish is handled: a time of 1.02 is clamped to 1, so a Once run is given
    // its end position before the stop command goes out.
    PerformTransform(position);
    if (finished) {
        SetEnabled(false);
        if (auto* c = OnStopCommand.Get()) c->Send();
        direction = -direction;
    }
}

void SimpleTranslator::PerformTransform(float p) {
    const float a = std::clamp(accelCurve.Evaluate(p), 0.0f, 1.0f);
    const engine::Vec3 target = transform().TransformPoint(start + (end - start) * a);
    // Read before the body is moved, so that target minus this is the step the platform passes on.
    const engine::Vec3 before = rigidbody ? rigidbody->transform().Position() : transform().Position();
    if (rigidbody) rigidbody->MovePosition(target);
    if (Platform* platform = m_Platform.Get()) platform->MoveCharacterController(target - before);
}

void CharacterController::Move(engine::Vec3 delta) { transform().SetPosition(transform().Position() + delta); }

void Platform::OnTriggerStay(engine::Collider& other) {
    if (!(layers & (1u << other.gameObject().Layer()))) return;
    if (auto* c = other.gameObject().GetComponent<CharacterController>()) m_CharacterController = c;
}

void Platform::OnTriggerExit(engine::Collider& other) {
    if (!(layers & (1u << other.gameObject().Layer()))) return;
    // Another character leaving the volume must not drop the one being carried.
    if (CharacterController* c = m_CharacterController.Get(); c && &c->gameObject() == &other.gameObject())
        m_CharacterController.Reset();
}

void Platform::MoveCharacterController(engine::Vec3 delta) {
    CharacterController* c = m_CharacterController.Get();
    // Squared lengths are compared: a step of 0.5 gives 0.25 and is passed on, a step of 1 or more
    // is not.
    if (c && glm::dot(delta, delta) < k_SqrMaxCharacterMovement) c->Move(delta);
}

void HealthSystem::Damage(int amount) {
    health -= amount;
    if (health <= 0) {
        // Runs before the clamp: with 10 points left, damage of 15 raises OnDead at -5, while
        // OnHealthChanged reports 0.
        OnDead.Invoke();
        health = 0;
    }
    OnHealthChanged.Invoke(OnHealthEventArgs{health});
}

}  // namespace swarmline
