/*
 * Checks when an AudioSource counts as playing, how far into its clip it is and which voices it
 * reports, using silent clips and a clock moved by hand. The fixture starts an engine and makes
 * one source per test; Run then advances the clock and the engine together in frames of 1/32 s.
 * Most tests set a clip, start it, run to just before and just after the expected end, and compare
 * IsPlaying and Time. The last test concerns only the mixer's master volume and needs no engine.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// A power of two, so adding up frames gives exact times.
constexpr double kFrame = 1.0 / 32;

struct ManualClock : IClock {
    double now = 0;
    double Now() override { return now; }
};

// The samples are all zero because only the length matters here; it is rounded to a whole number
// of samples.
ClipRef Silence(double seconds) {
    return std::make_shared<AudioClip>(
        "clip", std::vector<float>(static_cast<size_t>(std::lround(seconds * AudioClip::kSampleRate))));
}

// No sound device is opened here: the sources alone must know when they play.
struct AudioSourceTest : ::testing::Test {
    ManualClock clock;
    AudioSource* source = nullptr;

    void SetUp() override {
        Engine::Init({.clock = &clock});
        Engine::Frame();
        source = &GameObject::Create("speaker").Add<AudioSource>();
    }
    void TearDown() override { Engine::Shutdown(); }

    /// Runs frames of 1/32 s for this many seconds. The engine's real time carries on from earlier tests in
    /// the process, so the clips below end between frames, never on one.
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 32)); i < n; ++i) {
            // The clock moves before the frame, so that frame already sees the new time.
            clock.now += kFrame;
            Engine::Frame();
        }
    }
};

}  // namespace

TEST_F(AudioSourceTest, PlayingFollowsTheEngineClock) {
    // pitch, and the last frame in which a 0.49 s clip still plays at it
    const std::tuple<float, int> cases[] = {{1.0f, 15}, {2.0f, 7}, {0.5f, 31}};
    for (auto [pitch, frames] : cases) {
        SCOPED_TRACE(pitch);
        source->SetClip(Silence(0.49));
        source->SetPitch(pitch);
        EXPECT_FALSE(source->IsPlaying());
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        Run(frames * kFrame);
        EXPECT_TRUE(source->IsPlaying());
        // Time is the position in the clip, not the time since Play: 7 frames at pitch 2 are
        // 0.21875 s of clock but 0.4375 s of clip.
        EXPECT_NEAR(source->Time(), frames * kFrame * pitch, 1e-9);
        Run(kFrame);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->Time(), 0);
    }
}

TEST_F(AudioSourceTest, TheTimeScaleDoesNotHoldSoundsBack) {
    Time::SetScale(0);
    source->SetClip(Silence(0.5));
    source->Play();
    // This is 18 frames where the clip needs 16, so it is over although game time never moved.
    Run(0.5625);
    EXPECT_FALSE(source->IsPlaying());
    Time::SetScale(1);
}

TEST_F(AudioSourceTest, APitchChangeAppliesFromThatMomentOn) {
    source->SetClip(Silence(0.99));
    source->Play();
    Run(0.5);
    // The half second already played keeps its old pitch. Applying the new pitch to it as well
    // would make the position jump to 1.0, past the end. From here 0.1875 s adds 0.375, giving
    // 0.875, and a further 0.0625 s adds 0.125 and ends the clip.
    source->SetPitch(2);
    EXPECT_NEAR(source->Time(), 0.5, 1e-9);
    Run(0.1875);
    EXPECT_NEAR(source->Time(), 0.875, 1e-9);
    EXPECT_TRUE(source->IsPlaying());
    Run(0.0625);
    EXPECT_FALSE(source->IsPlaying());
    // Values above the maximum are held at it.
    source->SetPitch(100);
    EXPECT_EQ(source->Pitch(), AudioSource::kMaxPitch);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedOrUntilItsPassEndsWhenUnlooped) {
    source->SetClip(Silence(0.49));
    source->SetLoop(true);
    source->Play();
    Run(1.625);
    EXPECT_TRUE(source->IsPlaying());
    // Three full passes take 1.47 s, which leaves the fourth at 0.155 s.
    EXPECT_NEAR(source->Time(), 1.625 - 3 * 0.49, 1e-9);
    source->SetLoop(false);  // finishes this pass: 0.335 s more
    Run(0.3125);
    EXPECT_TRUE(source->IsPlaying());
    Run(kFrame);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);  // a finished clip does not come back by looping it
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    Run(3);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayCountsAsPlayingAndStartsLater) {
    source->SetClip(Silence(0.5));
    source->PlayDelayed(0.3125f);
    EXPECT_TRUE(source->IsPlaying());
    // 8 of the 10 frames of delay: the source counts as playing, but its position has not left 0.
    Run(0.25);
    EXPECT_EQ(source->Time(), 0);
    std::vector<AudioSource::VoiceState> voices;
    source->Voices(voices);
    EXPECT_TRUE(voices.empty());  // nothing sounds yet
    // 0.5625 s since the call less the delay of 0.3125 s gives a position of 0.25 s.
    Run(0.3125);
    EXPECT_NEAR(source->Time(), 0.25, 1e-9);
    Run(0.28125);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopCutsThemOff) {
    source->SetClip(Silence(1.0));
    source->SetVolume(0.5f);
    // A one-shot's gain is its own scale times the source volume, here 0.8 * 0.5 = 0.4.
    source->PlayOneShot(Silence(0.25), 0.8f);
    Run(0.125);
    source->PlayOneShot(Silence(0.25));
    source->Play();
    std::vector<AudioSource::VoiceState> voices;
    source->Voices(voices);
    // The source's own clip comes first although it was started last; the one-shots follow in the
    // order they were started.
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.5f);  // the source's own clip
    EXPECT_FLOAT_EQ(voices[1].gain, 0.4f);
    EXPECT_NEAR(voices[1].position, 0.125, 1e-9);
    // The first one-shot is now 0.28125 s old and over, the second only 0.15625 s, so that one and
    // the clip remain.
    Run(0.15625);
    voices.clear();
    source->Voices(voices);
    EXPECT_EQ(voices.size(), 2u);  // the first one-shot is over

    // One-shots alone keep the source playing, until Stop.
    source->SetClip(Silence(1.0));  // a new clip stops the old one
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    voices.clear();
    source->Voices(voices);
    EXPECT_TRUE(voices.empty());

    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsEverythingWhereItIs) {
    source->SetClip(Silence(0.49));
    source->Play();
    source->PlayOneShot(Silence(0.49));
    Run(0.1875);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Far longer than the clip, so time that leaked through the pause would end it.
    Run(1);
    EXPECT_NEAR(source->Time(), 0.1875, 1e-9);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Run(0.28125);
    EXPECT_TRUE(source->IsPlaying());
    Run(kFrame);
    EXPECT_FALSE(source->IsPlaying());

    // A pause during the delay keeps the rest of the delay.
    source->PlayDelayed(0.375f);
    // 0.25 s of the delay are left here. After the pause, 0.21875 s are not enough to start the
    // clip, and 0.0625 s more put it 0.03125 s in.
    Run(0.125);
    source->Pause();
    Run(1);
    source->UnPause();
    Run(0.21875);
    EXPECT_EQ(source->Time(), 0);
    Run(0.0625);
    EXPECT_NEAR(source->Time(), 0.03125, 1e-9);
}

TEST_F(AudioSourceTest, MuteSilencesButTimeRunsOn) {
    source->SetClip(Silence(0.5));
    source->SetMute(true);
    source->Play();
    std::vector<AudioSource::VoiceState> voices;
    // A muted voice is still listed, with gain 0, and the clip ends when it would have ended
    // unmuted.
    source->Voices(voices);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].gain, 0);
    Run(0.53125);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OnlyAnActiveEnabledSourcePlays) {
    source->SetClip(Silence(0.5));
    // Looping rules out the end of the clip as the reason why the source stops.
    source->SetLoop(true);
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // an inactive source does not start
    source->PlayOneShot(Silence(0.5));
    EXPECT_FALSE(source->IsPlaying());
    source->gameObject().SetActive(true);
    EXPECT_FALSE(source->IsPlaying());  // nor does it resume by itself
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

TEST(AudioMixer, MasterVolumeIsInDecibels) {
    // The gain is 10 to the power of dB / 20, so -6.0206 dB halves it and 20 dB makes it ten times
    // as large. 30 dB gives no more than 20 does, and the lowest two entries are silent.
    const std::pair<float, float> cases[] = {{0, 1}, {-6.0206f, 0.5f}, {20, 10}, {30, 10}, {-80, 0}, {-200, 0}};
    for (auto [db, gain] : cases) {
        AudioMixer::SetMasterVolume(db);
        EXPECT_NEAR(AudioMixer::MasterGain(), gain, 1e-4) << db;
    }
    AudioMixer::SetMasterVolume(-200);
    EXPECT_EQ(AudioMixer::MasterVolume(), AudioMixer::kSilentDb);
}
