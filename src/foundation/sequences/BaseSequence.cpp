/*
 * Runs a list of steps strictly one after another: each is initialised, started as its own routine
 * on the owner and awaited before the next begins. Null steps are skipped.
 */
#include "foundation/sequences/BaseSequence.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "foundation/sound/SoundSystem.h"

namespace swarmline {

engine::Routine FadeAlphaCanvasGroup::Do() {
    auto set = [this](float alpha) {
        // Resolved on every write, because the group may go away while the fade is suspended; the
        // fade then runs out its time without effect.
        if (engine::ui::CanvasGroup* g = canvasGroups.Get()) g->alpha = alpha;
    };
    set(start);
    if (time > 0) {
        float elapsed = 0;
        // The clamp absorbs the last overshoot: with time 0.3 and frames of 0.2 s, the fractions
        // are 0.67 and then 1.
        while (elapsed <= time) {
            elapsed += engine::Time::Delta();
            set(start + std::clamp(elapsed / time, 0.f, 1.f) * (end - start));
            co_await engine::EndOfFrame{};
        }
    }
    set(end);
    co_await engine::NextFrame{};
}

void PlaySound::Init() {
    engine::Component* c = audioSourceComponent.Get();
    if (c && !dynamic_cast<sound::IAudioSource*>(c))
        engine::Log::Error("Sequence audio source must implement IAudioSource. ({})", c->DebugName());
}

engine::Routine PlaySound::Do() {
    co_await engine::NextFrame{};
    if (auto* source = dynamic_cast<sound::IAudioSource*>(audioSourceComponent.Get())) source->PlaySound(typeEvent);
}

engine::Routine SetActiveObject::Do() {
    for (const auto& o : objects)
        if (engine::GameObject* object = o.Get()) object->SetActive(setActive);
    co_await engine::NextFrame{};
}

engine::Routine WaitForSecondFloat::Do() { co_await engine::Seconds{time}; }

void BaseSequence::OnEnabled() {
    if (!sequences.empty()) StartRoutine(Play(*this, sequences));
}

// The list is taken by value so that the coroutine itself keeps every step alive across
// suspensions, whatever happens to the caller's vector.
engine::Routine BaseSequence::Play(engine::Component& owner, std::vector<std::shared_ptr<ISequence>> steps) {
    for (const auto& step : steps) {
        if (!step) continue;
        step->Init();
        engine::RoutineHandle running = owner.StartRoutine(step->Do());
        co_await engine::WaitFor{running};
    }
}

}  // namespace swarmline
