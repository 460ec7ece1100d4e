#pragma once
// Small components that decide when sounds play: the crowd's footsteps and fight loop, which follow run
// events on the bus; the location's ambience; button clicks; sounds started by scene triggers; and the
// testers' sound panel. They own no sound data; everything goes through SoundSystem.
#include <string>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/sound/SoundSystem.h"

namespace engine {
class AudioSource;
}
namespace engine::ui {
class Button;
class Dropdown;
}  // namespace engine::ui

namespace swarmline {
class Payload;
}

namespace swarmline::sound {

/// The crowd's footsteps: two legs repeating RUN back to back, the left one a little behind.
class CrowdSoundRun : public engine::Component {
public:
    static constexpr const char* kTypeName = "CrowdSoundRun";
    float OFFSET_SOUD_STEP_RIGHT_FROM_LEFT = 0.3f;  ///< Seconds the left leg lags the right one.

    void PlaySound();
    void StopSound();
    bool Playing() const { return _statePlaying; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnChangeTimescale(const Payload& payload);
    void OnStopEvent(const Payload& payload);
    void OnUnformPyramid(const Payload& payload);
    void PlayLeg(int leg, float delay);

    std::vector<engine::Ref<IAudioSource>> _iAudioSource;  ///< Right leg, then left leg.
    bool _statePlaying = false;
};

/// The fight loop: starts with the first death after a contact with an enemy crowd, never in a boss fight.
class CrowdSoundFight : public engine::Component {
public:
    static constexpr const char* kTypeName = "CrowdSoundFight";

private:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstContact(const Payload&);
    void OnSelfDestroy(const Payload&);
    void OnEnemyDestroyed(const Payload&);
    void OnBossFight(const Payload&);

    engine::Ref<IAudioSource> _iAudioSource;
    bool _redyStart = false;
    bool _bossFight = false;
};

/// The location's ambient cycle of 6 s waits: ambience 1 at 6 s, ambience 2 at 18 s, every 30 s.
class LocationSoundAmbient : public engine::Component {
public:
    static constexpr const char* kTypeName = "LocationSoundAmbient";
    engine::Ref<AudioSourceComponent> _audioSource;
    static constexpr float kWait = 6;  ///< Scaled seconds.

private:
    void OnEnabled() override;
    engine::Routine Cycle();
};

/// The music's holder; it follows the sound setting but changes nothing itself.
class Music : public engine::Component {
public:
    static constexpr const char* kTypeName = "Music";
    engine::Ref<engine::AudioSource> _audioSource;

private:
    void OnStart() override;
    void OnDestroyed() override;
    engine::Routine SubscribeNextFrame();
    void OnSoundSettingChanged(int value);
    bool _subscribed = false;
};

/// Plays BUTTON_CLICK on the default source whenever its button is clicked.
class ButtonSound : public engine::Component {
public:
    static constexpr const char* kTypeName = "ButtonSound";

private:
    void OnStart() override;
    void OnClick();
    engine::Ref<engine::ui::Button> _button;
};

/// A sound bound to a trigger, animation or UI event, at most once per `_soundSequenceDelay` of wall time.
class PlaySoundByTrigger : public engine::Component {
public:
    static constexpr const char* kTypeName = "PlaySoundByTrigger";
    float _soundSequenceDelay = 0;  ///< Wall-clock seconds between plays.
    bool _playSound = true;
    SoundEvents _soundEvent = SoundEvents::BUTTON_CLICK;
    engine::Ref<engine::AudioSource> _audioSource;  ///< None: the default source.

    void PlaySound();

private:
    void OnEnabled() override;
    double _dateTime = 0;
};

/// A source component whose event is chosen in the scene; Play sounds it on the default source. Scenes
/// bind Play to a button or to an animation event named "Play" on its object.
class AudioSourceComponentSelectEvent : public AudioSourceComponent, public engine::IAnimationEventReceiver {
public:
    static constexpr const char* kTypeName = "AudioSourceComponentSelectEvent";
    SoundEvents _typeEvent = SoundEvents::BUTTON_CLICK;
    void Play();

private:
    bool OnAnimationEvent(const engine::AnimationEvent& e) override { return kEvents.Call(*this, e); }
    static constexpr engine::AnimationEventTable<AudioSourceComponentSelectEvent, 1> kEvents{
        {{{"Play", &AudioSourceComponentSelectEvent::Play}}}};
};

/// Beside the game flow in the level scene: mutes the game while a rewarded or interstitial ad is open
/// and unmutes when it closes or fails to show; the testers' keys F and N mute and unmute by hand.
class AdSoundSwitch : public engine::Component {
public:
    static constexpr const char* kTypeName = "AdSoundSwitch";

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnAdOpened(int adType);
    void OnAdEnded(int adType);
};

/// The testers' sound panel: pick any event from a list and play or stop it.
class ButtonTestSound : public engine::Component {
public:
    static constexpr const char* kTypeName = "ButtonTestSound";
    static constexpr const char* KEY = "TEST_SOUND_BUTTON";
    engine::Ref<SoundSystem> _soundSystem;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::ui::Dropdown> _dropDown;
    engine::Ref<engine::ui::Button> _buttonON;
    engine::Ref<engine::ui::Button> _buttonOFF;
    SoundEvents _typeEvent = SoundEvents::BUTTON_CLICK;

private:
    void OnStart() override;
    void OnDestroyed() override;
    void OnToggle(const Payload&);
    void OnPlay();
    void OnStop();
    void OnSelect(int index);
};

}  // namespace swarmline::sound
