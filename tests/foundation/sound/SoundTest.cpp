/*
 * Checks the sound service and the components around it: one-shots, delayed starts, end callbacks,
 * mixer muting, ads, footsteps, fights, ambience and the built-in clips. The fixture builds a
 * service from a small clip table whose lengths are chosen so that the expected times can be
 * worked out by hand. Tests then request sounds on audio sources, move time on in frames and look
 * at which sources play and how many end watchers remain. Most game components are driven by named
 * events, as in play.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "../Harness.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Selectable.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundDrivers.h"
#include "foundation/sound/SoundRecipes.h"
#include "foundation/sound/SoundSystem.h"
#include "platform/Preferences.h"
#include "platform/WallClock.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

using namespace swarmline;
using namespace swarmline::sound;
using foundationtest::FoundationTest;

namespace {

// Despite the name, every sample is 0.1. What matters is the length: half a second takes half of
// kSampleRate samples.
engine::ClipRef Silence(double seconds) {
    return std::make_shared<engine::AudioClip>(
        "test", std::vector<float>(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate), 0.1f));
}

// The delay belongs to the clip and is added to the one given in the play call.
AudioClipConfig Clip(double seconds, float delay = 0) {
    AudioClipConfig c;
    c._audioClip = Silence(seconds);
    c._delay = delay;
    return c;
}

}  // namespace

// The raw pointers refer to objects in the scene and stay null until MakeSystem is called, so a
// test calls that before it uses system or AddMixer.
class SoundTest : public FoundationTest {
protected:
    platform::SettableWallClock wall{1000};
    SoundSystem* system = nullptr;
    engine::AudioSource* defaultSource = nullptr;

    void SetUp() override {
        FoundationTest::SetUp();
        platform::SetWallClock(&wall);
        engine::SceneManager::Register(0, "A", [] {});
        engine::SceneManager::Load(0);
        Frame();
    }
    void TearDown() override {
        // The wall clock is a member of the fixture, so the global pointer is cleared before the
        // clock goes away.
        platform::SetWallClock(nullptr);
        FoundationTest::TearDown();
    }
    void MakeSystem(std::vector<SoundEntry> entries) {
        auto config = std::make_shared<SoundConfig>();
        config->_soundEntries = std::move(entries);
        auto& root = engine::GameObject::Create("Sound");
        defaultSource = &root.Add<engine::AudioSource>();
        system = &root.Add<SoundSystem>();
        // The table and the default source are set before the frame in which the service starts,
        // because it checks its table at start.
        system->_soundConfig = config;
        system->_audioSource = defaultSource;
        Frame();  // start
    }
    /// The service's mixer switch on the game mixer's groups, as the boot scene sets it.
    AudioMixerManager& AddMixer() {
        // No frame is run, so the caller sees the component before it has started and decides when
        // it does.
        auto& mixer = system->gameObject().Add<AudioMixerManager>();
        mixer._mixerMaster = engine::AudioMixer::FindGroup("Master");
        mixer._mixerBeforeFinish = engine::AudioMixer::FindGroup("BeforeFinish");
        system->_mixer = &mixer;
        return mixer;
    }
    engine::AudioSource& NewSource(const char* name = "Source") {
        return engine::GameObject::Create(name).Add<engine::AudioSource>();
    }
    /// Advances both the engine's clock and the wall clock.
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The wall clock moves by one sixtieth of a second with each frame, which keeps both
            // clocks in step. Tests that call Frame directly leave the wall clock where it was.
            wall.Advance(1.0 / 60);
            Frame();
        }
    }
    static int Voices(const engine::AudioSource& s) {
        std::vector<engine::AudioSource::VoiceState> v;
        s.Voices(v);
        return static_cast<int>(v.size());
    }
};

TEST_F(SoundTest, OneShotsOfOneEventAreCappedAtFourUntilTheFirstEnds) {
    MakeSystem({{SoundEvents::DEAD_HUMAN, {Clip(0.5)}}});
    auto& source = NewSource();
    // The clips last 0.5 s and no frame passes between the calls, so the first four still sound
    // when the fifth is refused.
    for (int i = 0; i < 5; ++i) system->PlayOneShot(SoundEvents::DEAD_HUMAN, &source);
    EXPECT_EQ(Voices(source), 4);
    EXPECT_EQ(system->RunningOneShots().size(), 4u);
    Tick(40);  // 0.67 s: every earlier shot is over
    // The four finished shots must be dropped before the limit is applied; if they still counted,
    // this request would be refused. The list then holds the new shot alone.
    system->PlayOneShot(SoundEvents::DEAD_HUMAN, &source);
    EXPECT_EQ(Voices(source), 1);
    EXPECT_EQ(system->RunningOneShots().size(), 1u);
}

// On the shared default source the newest shot wins, whichever event it belongs to. The clips last
// a second and no frame is run, so an earlier voice can only have been cut, not have ended.
TEST_F(SoundTest, AOneShotWithoutSourceCutsTheDefaultSourcesEarlierShots) {
    MakeSystem({{SoundEvents::BUTTON_CLICK, {Clip(1)}}, {SoundEvents::SHOT, {Clip(1)}}});
    system->PlayOneShot(SoundEvents::BUTTON_CLICK, nullptr);
    system->PlayOneShot(SoundEvents::BUTTON_CLICK, nullptr);
    EXPECT_EQ(Voices(*defaultSource), 1);
    system->PlayOneShot(SoundEvents::SHOT, nullptr);
    EXPECT_EQ(Voices(*defaultSource), 1);
}

TEST_F(SoundTest, StoredSoundSettingZeroSilencesEveryRequest) {
    MakeSystem({{SoundEvents::RUN, {Clip(0.2)}}});
    Saves::SoundSetting().SetValue(0);
    auto& source = NewSource();
    bool ended = false;
    system->Play(
        SoundEvents::RUN, &source, [&] { ended = true; }, 0, 0);
    system->PlayOneShot(SoundEvents::RUN, &source);
    system->PlayOneShot(SoundEvents::RUN, nullptr);
    // 30 frames are 0.5 s, longer than the 0.2 s clip, so a callback for a sound that had been
    // accepted would have come by now.
    Tick(30);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(defaultSource->IsPlaying());
    EXPECT_FALSE(ended);
    // The setting is read with each request, so turning it back on takes effect without a restart
    // of the service.
    Saves::SoundSetting().SetValue(1);
    system->Play(SoundEvents::RUN, &source);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SoundTest, FinishedEndWatchersCallBackOnceAndAreDropped) {
    MakeSystem({{SoundEvents::RUN, {Clip(0.1)}}});
    // The three sounds start together and end together, so several watchers finish at once and
    // dropping one must not skip its neighbour.
    std::vector<engine::AudioSource*> sources = {&NewSource("a"), &NewSource("b"), &NewSource("c")};
    int ended = 0;
    for (auto* s : sources)
        system->Play(
            SoundEvents::RUN, s, [&] { ++ended; }, 0, 0);
    EXPECT_EQ(system->WatcherCount(), 3);
    Tick(20);
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(system->WatcherCount(), 0);
    // More time passes to show that a finished watcher does not report a second time.
    Tick(20);
    EXPECT_EQ(ended, 3);
}

TEST_F(SoundTest, StopCancelsEveryWatcherButOnlyWhenItsSourcePlays) {
    MakeSystem({{SoundEvents::RUN, {Clip(0.3)}}, {SoundEvents::SHOT, {Clip(0.05)}}});
    auto& a = NewSource("a");
    auto& b = NewSource("b");
    auto& c = NewSource("c");
    int endedB = 0, endedC = 0;
    // Played without a callback, so it adds no watcher; the count of 2 below comes from b and c.
    system->Play(SoundEvents::SHOT, &a);
    Tick(10);  // a has finished
    system->Play(
        SoundEvents::RUN, &b, [&] { ++endedB; }, 0, 0);
    system->Play(
        SoundEvents::RUN, &c, [&] { ++endedC; }, 0, 0);
    system->Stop(&a);  // not playing: nothing happens, watchers included
    EXPECT_EQ(system->WatcherCount(), 2);
    // Stopping one playing source cancels the watchers of all of them and clears the clip of the
    // stopped one. A caller that relies on an end callback loses it when some other source is
    // stopped.
    system->Stop(&b);
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_EQ(b.Clip(), nullptr);
    EXPECT_TRUE(c.IsPlaying());  // keeps sounding, but its end goes unreported
    Tick(30);
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_EQ(endedB + endedC, 0);
}

TEST_F(SoundTest, DelaysAddUpInScaledTimeAndADestroyedSourcePlaysNothing) {
    MakeSystem({{SoundEvents::JUMP, {Clip(0.2, 0.2f)}}});
    auto& kept = NewSource("kept");
    auto& doomed = NewSource("doomed");
    bool ended = false;
    // The call's 0.5 s and the clip's own 0.2 s add up to a start at 0.7 s.
    system->Play(SoundEvents::JUMP, &kept, 0.5f, 0);
    system->Play(
        SoundEvents::JUMP, &doomed, [&] { ended = true; }, 0.5f, 0);
    system->PlayOneShot(SoundEvents::JUMP, &doomed, 0.5f);
    RunFor(0.6);
    // At 0.6 s the source has no clip yet; it is assigned when the sound begins, not when it is
    // requested.
    EXPECT_EQ(kept.Clip(), nullptr);
    // Destroyed while its two requests still wait. By 0.75 s the other source sounds, and the
    // waiting requests have to notice that theirs is gone: no callback and no logged error.
    engine::GameObject::Destroy(doomed.gameObject());
    RunFor(0.15);
    EXPECT_NE(kept.Clip(), nullptr);
    EXPECT_TRUE(kept.IsPlaying());
    RunFor(0.5);
    EXPECT_FALSE(ended);
    EXPECT_EQ(NewErrors(), 0);
}

// What the pilot's summary counts: a start is announced when the sound begins, after its delay, and
// never for a request that was refused, capped or whose source went away first.
TEST_F(SoundTest, EachStartIsAnnouncedWithItsEventWhenItBeginsToSound) {
    MakeSystem({{SoundEvents::DEAD_HUMAN, {Clip(0.5)}}, {SoundEvents::JUMP, {Clip(0.2, 0.2f)}}});
    std::vector<SoundEvents> started;
    int tag = 0;
    // The address of tag identifies the listener. The removal at the end passes a different, empty
    // lambda with the same tag and still finds this one. It must be removed because the signal is
    // reached without an instance and the lambda refers to a local vector.
    SoundSystem::Started().Add(engine::Callback<SoundEvents>::Free(&tag, [&](SoundEvents e) { started.push_back(e); }));
    auto& source = NewSource("source");
    auto& doomed = NewSource("doomed");
    for (int i = 0; i < 5; ++i) system->PlayOneShot(SoundEvents::DEAD_HUMAN, &source);
    EXPECT_EQ(started, std::vector<SoundEvents>(4, SoundEvents::DEAD_HUMAN));  // the fifth is capped
    started.clear();
    // The clip waits 0.2 s, so nothing is announced yet, and one of the two sources is destroyed
    // within that time. After 0.3 s a single start is left to report.
    system->Play(SoundEvents::JUMP, &source);
    system->Play(SoundEvents::JUMP, &doomed);
    EXPECT_TRUE(started.empty());
    engine::GameObject::Destroy(doomed.gameObject());
    RunFor(0.3);
    EXPECT_EQ(started, std::vector<SoundEvents>{SoundEvents::JUMP});
    started.clear();
    // With sound off, the requests are refused at once, so nothing is announced after the delay
    // either.
    Saves::SoundSetting().SetValue(0);
    system->PlayOneShot(SoundEvents::JUMP, &source);
    system->Play(SoundEvents::JUMP, &source);
    RunFor(0.3);
    EXPECT_TRUE(started.empty());
    SoundSystem::Started().Remove(engine::Callback<SoundEvents>::Free(&tag, [](SoundEvents) {}));
}

// One empty entry is enough to write 0 to the saved setting, which silences all events, including
// those that do have clips.
TEST_F(SoundTest, AnEventWithoutClipsSwitchesSoundOffAtStart) {
    MakeSystem({{SoundEvents::RUN, {Clip(0.2)}}, {SoundEvents::JUMP, {}}});
    EXPECT_EQ(Saves::SoundSetting().Value(), 0);
}

TEST_F(SoundTest, ASecondServiceRemovesItselfAndAPoolRotates) {
    MakeSystem({{SoundEvents::SHOP_ITEM_SELECT, {Clip(0.2)}}});
    // A raw pointer would dangle once the second service has destroyed its object; the Ref tests
    // false instead.
    engine::Ref<SoundSystem> second = &engine::GameObject::Create("Second").Add<SoundSystem>();
    Frame();
    EXPECT_FALSE(second);  // it removed its own object
    EXPECT_EQ(SoundSystem::Instance(), system);

    auto& poolObject = engine::GameObject::Create("Pool");
    std::vector<engine::AudioSource*> sources;
    for (const char* n : {"0", "1", "2"}) {
        auto& child = engine::GameObject::Create(n, &poolObject.transform());
        sources.push_back(&child.Add<engine::AudioSource>());
    }
    auto& pool = poolObject.Add<AudioSourcePool>();
    // The pool is added after its three children and gets a frame to start before its first sound.
    Frame();
    std::vector<int> used;
    for (int i = 0; i < 4; ++i) {
        pool.PlaySound(SoundEvents::SHOP_ITEM_SELECT);
        used.push_back(pool._lastIndex);
        EXPECT_EQ(pool.AudioSource(), sources[static_cast<size_t>(pool._lastIndex)]);
        EXPECT_TRUE(sources[static_cast<size_t>(pool._lastIndex)]->IsPlaying());
    }
    // The index moves on before playing, so the first sound uses source 1, not 0, and after source
    // 2 the turn goes back to 0.
    EXPECT_EQ(used, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(SoundTest, FootstepsRepeatWithTheLeftLegBehindAndStopForGood) {
    MakeSystem({{SoundEvents::RUN, {Clip(0.25)}}});
    auto& crowd = engine::GameObject::Create("Crowd");
    std::vector<engine::AudioSource*> legs;
    // The order matters: the checks below take index 0 as the right leg, which steps at once, and
    // index 1 as the left one, which follows after a delay.
    for (const char* n : {"Right", "Left"}) {
        auto& leg = engine::GameObject::Create(n, &crowd.transform());
        auto& src = leg.Add<engine::AudioSource>();
        leg.Add<AudioSourceComponent>()._audioSource = &src;
        legs.push_back(&src);
    }
    auto& steps = crowd.Add<CrowdSoundRun>();
    Frame();

    steps.PlaySound();
    EXPECT_TRUE(legs[0]->IsPlaying());
    EXPECT_FALSE(legs[1]->IsPlaying());
    RunFor(0.35);
    EXPECT_TRUE(legs[1]->IsPlaying());
    // A second is four times the clip's length, so both legs can still be sounding only if each
    // step starts the next.
    RunFor(1.0);  // both legs keep stepping back to back
    EXPECT_TRUE(legs[0]->IsPlaying());
    EXPECT_TRUE(legs[1]->IsPlaying());

    EventManager::EmitEvent("ON_FINISH_STAIR");
    RunFor(1.0);
    EXPECT_FALSE(legs[0]->IsPlaying());
    EXPECT_FALSE(legs[1]->IsPlaying());
    // A watcher left behind could still report an end and bring the steps back.
    EXPECT_EQ(system->WatcherCount(), 0);

    // Stopped within the left leg's delay: the left leg never starts, the right one does not repeat.
    steps.PlaySound();
    // Only 0.1 s in, the left leg is still waiting. The stop has to cancel that pending start as
    // well as the right leg's repeat.
    RunFor(0.1);
    EventManager::EmitEvent("CHANGE_TIMESCALE", 0.3f);
    RunFor(0.5);
    // Returning to normal speed must not start the steps again; that takes a fresh start event.
    EventManager::EmitEvent("CHANGE_TIMESCALE", 1.0f);
    RunFor(1.0);
    EXPECT_FALSE(legs[0]->IsPlaying());
    EXPECT_FALSE(legs[1]->IsPlaying());
    EXPECT_FALSE(steps.Playing());

    EventManager::EmitEvent("START_UNFORM_PYRAMID");
    EXPECT_TRUE(legs[0]->IsPlaying());
}

TEST_F(SoundTest, FightLoopStartsOncePerContactAndNeverInABossFight) {
    MakeSystem({{SoundEvents::FIGHT_LONG, {Clip(0.2)}}});
    auto& crowd = engine::GameObject::Create("Crowd");
    auto& src = crowd.Add<engine::AudioSource>();
    crowd.Add<AudioSourceComponent>()._audioSource = &src;
    crowd.Add<CrowdSoundFight>();
    Frame();
    // A member's self-destruction starts the loop only after a first contact has armed it.
    EventManager::EmitEvent("I_READY_SELFDESTROY");
    EXPECT_FALSE(src.IsPlaying());  // no contact yet
    EventManager::EmitEvent("FIRST_CONTACT_WITH_ENEMY");
    EventManager::EmitEvent("I_READY_SELFDESTROY");
    EXPECT_TRUE(src.IsPlaying());
    // No frame passes between the events, so the 0.2 s clip cannot have run out: the silence comes
    // from the stop event.
    EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY");
    EXPECT_FALSE(src.IsPlaying());
    EventManager::EmitEvent("I_READY_SELFDESTROY");  // the same contact: not again
    EXPECT_FALSE(src.IsPlaying());
    EventManager::EmitEvent("START_BOSS_FIGHT");
    // A new contact would normally arm the loop again; during a boss fight it must not.
    EventManager::EmitEvent("FIRST_CONTACT_WITH_ENEMY");
    EventManager::EmitEvent("I_READY_SELFDESTROY");
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(SoundTest, TriggerSoundPlaysAtMostOncePerDelayOfWallTime) {
    MakeSystem({{SoundEvents::GATES_GROW, {Clip(0.05)}}});
    auto& trigger = engine::GameObject::Create("Trigger").Add<PlaySoundByTrigger>();
    trigger._soundSequenceDelay = 2;
    trigger._soundEvent = SoundEvents::GATES_GROW;
    auto& src = NewSource();
    trigger._audioSource = &src;
    int plays = 0;
    // The trigger is asked on every one of 300 frames, which cover 5 s. The first sound comes
    // after a full delay of 2 s, the second at 4 s, and a third would be due at 6 s, after the
    // loop has ended.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        const bool before = src.IsPlaying();
        trigger.PlaySound();
        // Counts changes from silent to sounding. The clip lasts 0.05 s, far less than the delay,
        // so two plays cannot merge into one.
        if (!before && src.IsPlaying()) ++plays;
        Tick(1);
    }
    EXPECT_EQ(plays, 2);  // at 2 s and 4 s
}

TEST_F(SoundTest, LocationAmbienceFollowsItsCycleOfSixSecondWaits) {
    MakeSystem({{SoundEvents::META_AMBIENT_1, {Clip(0.5)}}, {SoundEvents::META_AMBIENT_2, {Clip(0.25)}}});
    auto& object = engine::GameObject::Create("Ambience");
    // Inactive while its source is wired up, so the first wait is counted from the activation
    // below.
    object.SetActive(false);
    auto& src = object.Add<engine::AudioSource>();
    object.Add<AudioSourceComponent>()._audioSource = &src;
    object.Add<LocationSoundAmbient>()._audioSource = object.GetComponent<AudioSourceComponent>();
    object.SetActive(true);
    std::vector<std::pair<int, double>> heard;  // which clip started, at what second
    const engine::AudioClip* last = nullptr;
    for (int frame = 1; frame <= 60 * 70; ++frame) {
        Frame();
        // A start is a clip that differs from the last one heard. Forgetting the last clip when
        // the source falls silent lets the same clip count again if it is repeated.
        if (src.IsPlaying() && src.Clip().get() != last) {
            last = src.Clip().get();
            // The clip is recognised by its length: 0.5 s is the first ambience, 0.25 s the
            // second.
            heard.emplace_back(last->Length() > 0.3 ? 1 : 2, frame / 60.0);
        }
        if (!src.IsPlaying()) last = nullptr;
    }
    ASSERT_EQ(heard.size(), 5u);  // 6, 18, 36, 48 and 66 s
    // The pattern repeats every 30 s: the first clip at 6, 36 and 66 s, the second at 18 and 48 s.
    // The 70 s of the loop end before the next one at 78 s.
    const double at[] = {6, 18, 36, 48, 66};
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].first, i % 2 == 0 ? 1 : 2);
        EXPECT_NEAR(heard[i].second, at[i], 0.05);
    }
}

TEST_F(SoundTest, TheTestersPanelRemembersItsEventAndTogglesOnRequest) {
    MakeSystem({{SoundEvents::SHOT, {Clip(0.3)}}});
    // Stored before the panel starts, so that the list has something to restore.
    platform::Prefs().SetInt(ButtonTestSound::KEY, static_cast<int>(SoundEvents::SHOT));
    auto& panel = engine::GameObject::Create("SoundPanel");
    auto& list = engine::GameObject::Create("List", &panel.transform()).Add<engine::ui::Dropdown>();
    auto& play = engine::GameObject::Create("Play", &panel.transform()).Add<engine::ui::Button>();
    auto& src = NewSource();
    auto& tester = panel.Add<ButtonTestSound>();
    tester._dropDown = &list;
    tester._buttonON = &play;
    tester._audioSource = &src;
    Frame();
    ASSERT_EQ(static_cast<int>(list.Options().size()), kSoundEventCount);
    // The position in the list equals the number of the event, and both the stored choice and the
    // sound played depend on that. Reordering the events would change what an already stored
    // number means.
    EXPECT_EQ(list.Options()[20], "MUSIC");
    EXPECT_EQ(list.Value(), static_cast<int>(SoundEvents::SHOT));
    play.onClick.Invoke();
    EXPECT_TRUE(src.IsPlaying());

    list.SetValue(static_cast<int>(SoundEvents::RUN));
    // The choice is saved at the moment it changes, without waiting for a frame.
    EXPECT_EQ(platform::Prefs().GetInt(ButtonTestSound::KEY), static_cast<int>(SoundEvents::RUN));
    EventManager::EmitEvent("OPEN_SOUND_DEBUG");
    EXPECT_EQ(Saves::SoundPanel().Value(), 0);
    EXPECT_FALSE(panel.ActiveSelf());
    // The panel is inactive by now, so its listener has to outlive being hidden, or the panel
    // could not be opened again.
    EventManager::EmitEvent("OPEN_SOUND_DEBUG");
    EXPECT_TRUE(panel.ActiveSelf());
}

TEST_F(SoundTest, MutingSilencesTheMasterAndUnmutingRestoresItsStartValue) {
    // A level that is neither the component's initial 10 nor full volume, so the later checks can
    // tell a value that was read and restored from a default.
    engine::AudioMixer::SetMasterVolume(-3);
    MakeSystem({});
    auto& mixer = AddMixer();
    EXPECT_FLOAT_EQ(mixer._startSoundMainValue, 10);  // until it starts
    // The start value is read when the component starts; muting before that would leave 10 as the
    // value to restore.
    Frame();
    EXPECT_FLOAT_EQ(mixer._startSoundMainValue, -3);  // the mixer's "Master", read through its group
    system->SounOFF();
    EXPECT_EQ(engine::AudioMixer::MasterGain(), 0);
    float master = 0;
    // GetFloat writes its result into the argument and returns whether the name is known. Muting
    // must show through this route too, not only in the gain.
    ASSERT_TRUE(mixer._mixerMaster->GetFloat("Master", master));
    EXPECT_FLOAT_EQ(master, engine::AudioMixer::kSilentDb);
    system->SoundON();
    EXPECT_FLOAT_EQ(engine::AudioMixer::MasterVolume(), -3);
    // The mixer exposes the master volume alone; its groups are the game's two.
    EXPECT_FALSE(mixer._mixerMaster->SetFloat("Music", 0));
    EXPECT_EQ(engine::AudioMixer::FindGroup("Ambience"), nullptr);
}

TEST_F(SoundTest, FullScreenAdsMuteTheGameUntilTheyCloseOrFail) {
    engine::AudioMixer::SetMasterVolume(0);
    MakeSystem({});
    AddMixer();
    auto& switcher = engine::GameObject::Create("AdSound").Add<AdSoundSwitch>();
    Frame();
    using velkora::AdType;
    using velkora::VelkoraAdvertising;
    // A banner shares the screen with the game, so it must leave the sound on.
    VelkoraAdvertising::OnAdOpened().Invoke(AdType::Banner);
    EXPECT_GT(engine::AudioMixer::MasterGain(), 0);
    VelkoraAdvertising::OnAdOpened().Invoke(AdType::RewardedVideo);
    EXPECT_EQ(engine::AudioMixer::MasterGain(), 0);
    VelkoraAdvertising::OnAdClosed().Invoke(AdType::RewardedVideo);
    // A volume of 0 is in decibels and means unchanged level, not silence; silence is a gain of 0.
    EXPECT_FLOAT_EQ(engine::AudioMixer::MasterVolume(), 0);
    VelkoraAdvertising::OnAdOpened().Invoke(AdType::Interstitial);
    // An ad that fails to show may never send a close, so the failure has to restore the sound as
    // well.
    VelkoraAdvertising::OnAdShowFailed().Invoke(AdType::Interstitial);
    EXPECT_FLOAT_EQ(engine::AudioMixer::MasterVolume(), 0);
    // Disabled while the sound is on. An opened ad then changes nothing, which shows that the
    // listeners were removed.
    switcher.SetEnabled(false);  // outside the level scene's flow nothing listens
    VelkoraAdvertising::OnAdOpened().Invoke(AdType::RewardedVideo);
    EXPECT_FLOAT_EQ(engine::AudioMixer::MasterVolume(), 0);
}

TEST(SoundRecipes, EveryEventHasASoftEnvelopedSoundThatNeverClips) {
    auto config = DefaultSoundConfig();
    const auto& sounds = config->Sounds();
    ASSERT_EQ(static_cast<int>(sounds.size()), kSoundEventCount);
    for (int i = 0; i < kSoundEventCount; ++i) {
        const auto e = static_cast<SoundEvents>(i);
        SCOPED_TRACE(std::string(SoundEventName(e)));
        auto it = sounds.find(e);
        // The stops guard what follows: the iterator, the clip list and the clip are each used
        // right after their check.
        ASSERT_NE(it, sounds.end());
        ASSERT_FALSE(it->second.empty());
        const auto& clip = it->second.front()._audioClip;
        ASSERT_NE(clip, nullptr);
        float peak = 0;
        for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
        EXPECT_LT(peak, 1.0f);
        // The lower bound catches a recipe that comes out nearly silent, the upper one a sample at
        // or beyond full scale.
        EXPECT_GT(peak, 0.1f);
        EXPECT_GT(clip->Length(), 0.01);
        // The conditional binds more loosely than ||, so looping sounds and the music may last 8.5
        // s and all others 2.5 s.
        EXPECT_LE(clip->Length(), LoopsByDefault(e) || e == SoundEvents::MUSIC ? 8.5 : 2.5);
        // No constant offset, and enveloped: it fades in and out instead of starting or stopping at full swing.
        double sum = 0;
        for (float s : clip->Samples()) sum += s;
        // The sum is kept in double because a clip has many thousands of samples and a float total
        // would lose small ones. A mean away from zero is a constant offset, which uses up
        // headroom and clicks at the edges.
        EXPECT_LT(std::abs(sum / static_cast<double>(clip->Samples().size())), 0.01);
        // A clip that begins or ends far from zero makes the speaker jump, which is heard as a
        // click.
        EXPECT_LT(std::abs(clip->Samples().front()), 0.05f);
        EXPECT_LT(std::abs(clip->Samples().back()), 0.05f);
    }
    EXPECT_TRUE(config->AllSoundsFill());
}
