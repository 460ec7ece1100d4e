#pragma once
// The taken boost's extra humans joining the player's crowd before the run: the crowd flashes, a "+N"
// rises above it, a sound plays, the humans appear one after another over 0.8 s and every figure blinks.
// A start tap before the show has ended adds the rest at once.
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "foundation/events/Payload.h"

namespace engine {
class AudioSource;
class Template;
}  // namespace engine

namespace swarmline {

class Crowd;
class HumanCreator;

class CrowdBonusFx : public engine::Component {
public:
    static constexpr const char* kTypeName = "CrowdBonusFx";
    static constexpr const char* BLINK_FX = "BlinkFX";

    engine::Ref<HumanCreator> _humanCreator;
    engine::Ref<Crowd> _crowd;
    const engine::Template* _templateText = nullptr;  ///< The "+N" popup.
    engine::Ref<engine::AudioSource> _audioSource;
    float _blinkDuration = 0.6f;
    float _blinkDelay = 0.1f;
    engine::Curve _blinkCurve = engine::Curve::Linear(0, 1, 1, 0);

    void AddMobsFx(const Payload&);
    void PreemptiveSpawn(const Payload&);
    void StopAddMobsRoutine();
    int HumansLeftToAdd() const { return _humansLeftToAdd; }

private:
    void OnStart() override;
    void OnDestroyed() override;
    engine::Routine StartShow();
    engine::Routine Show(int n);
    engine::Routine Blink();
    void AddOne();
    void ReportCount();

    engine::RoutineHandle _addMobsRoutine;
    int _humansLeftToAdd = 0;
    bool _subscribed = false;
};

}  // namespace swarmline
