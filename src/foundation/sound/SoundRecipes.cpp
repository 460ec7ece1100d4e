/*
 * Synthesizes a default clip for each sound event and builds the object that plays them. Small
 * helpers return one layer or a list of layers, Make joins them into a recipe, and RecipeFor picks
 * the parts for an event. DefaultSoundConfig renders the recipes once, adds loop, volume and pitch
 * settings, and keeps the result in a function static. CreateSoundService hands that shared config
 * to a new SoundSystem while its object is still inactive, so the first call also pays for the
 * rendering.
 */
#include "foundation/sound/SoundRecipes.h"

#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "foundation/sound/SoundSystem.h"

namespace swarmline::sound {

namespace {

using engine::synth::Arpeggio;
using engine::synth::Envelope;
using engine::synth::Filter;
using engine::synth::Layer;
using engine::synth::Note;
using engine::synth::Recipe;
using engine::synth::Scale;
using engine::synth::Wave;

// The low root is two octaves below this one (130.81 * 4 = 523.24), so bass and melody share a
// key. A change to one root must be carried over to the other two, or layered sounds will clash.
constexpr float kRoot = 523.25f;      // C5: the pickups' and menus' key.
constexpr float kLowRoot = 130.81f;   // C3: thuds and bodies.
constexpr float kMinorRoot = 440.0f;  // A4: the relative minor, for losses.

// Degrees count scale steps, not semitones: a pentatonic scale has five notes, so five degrees
// make an octave. Hi(5) is about 1046.5 Hz, and a negative degree goes below the root, as Hi(-5)
// at about 261.6 Hz.
float Hi(int degree) { return Note(kRoot, Scale::MajorPentatonic, degree); }
float Lo(int degree) { return Note(kLowRoot, Scale::MajorPentatonic, degree); }
float Minor(int degree) { return Note(kMinorRoot, Scale::MinorPentatonic, degree); }

// The four values are attack, decay, sustain level and release, with times in seconds. Pluck sinks
// to 0.35 for short notes, while Soft stays at 0.8 for air and pads.
Envelope Pluck(float decay = 0.06f, float release = 0.06f) { return {0.003f, decay, 0.35f, release}; }
Envelope Soft(float attack, float release) { return {attack, 0.05f, 0.8f, release}; }

// The base of the other layer helpers. It gives every layer the Pluck envelope, so a helper or
// recipe that needs another shape must assign its own after this call.
Layer Tone(Wave wave, float hz, float hold, float gain = 1, float start = 0) {
    Layer l;
    l.wave = wave;
    l.frequency = hz;
    l.hold = hold;
    l.gain = gain;
    l.start = start;
    l.envelope = Pluck();
    return l;
}

// Takes the end frequency before the hold. Every argument after the wave is a float, so one in the
// wrong place still compiles and only the sound tells.
Layer Glide(Wave wave, float from, float to, float hold, float gain = 1, float start = 0) {
    Layer l = Tone(wave, from, hold, gain, start);
    l.frequencyEnd = to;
    return l;
}

/// Filtered noise; the cutoff glides from `from` to `to`.
Layer Noise(Filter::Kind kind, float from, float to, float hold, float gain = 1, float start = 0) {
    // The pitch argument is the same for every noise layer; callers shape the colour through the
    // filter's two cutoffs instead. The Pluck envelope from Tone stays unless the caller replaces
    // it, as Puff, Hit and Step do.
    Layer l = Tone(Wave::Noise, 12000, hold, gain, start);
    l.filter = {kind, from, to, 1.2f};
    return l;
}

/// A round pop: a sine that jumps up into its note.
std::vector<Layer> Pop(float hz, float start = 0, float gain = 1) {
    // For Hi(0) the body rises from about 288 Hz to 523 Hz while a short, quiet triangle an octave
    // above marks the onset. Note the argument order: Pop and Coin take start before gain, but
    // Hit, Puff and Tone take gain before start.
    Layer body = Glide(Wave::Sine, hz * 0.55f, hz, 0.05f, gain, start);
    body.envelope = Pluck(0.04f, 0.05f);
    Layer click = Tone(Wave::Triangle, hz * 2, 0.012f, 0.25f * gain, start);
    click.envelope = {0.001f, 0.01f, 0.1f, 0.02f};
    return {body, click};
}

/// A soft puff of air.
std::vector<Layer> Puff(float from, float to, float hold, float gain = 1, float start = 0) {
    Layer l = Noise(Filter::Kind::BandPass, from, to, hold, gain, start);
    // The release scales with the hold, so long puffs also fade longer: a hold of 0.35 s gets 0.28
    // s of release, one of 0.1 s gets 0.08 s.
    l.envelope = Soft(0.01f, hold * 0.8f);
    return {l};
}

/// A coin: two quick bell-like notes a fourth apart.
std::vector<Layer> Coin(int degree, float start = 0, float gain = 1) {
    // An even square: an uneven one carries a constant offset that thumps at the start and end.
    Layer a = Tone(Wave::Square, Hi(degree), 0.05f, 0.35f * gain, start);
    a.filter = {Filter::Kind::LowPass, 4000, 0, 0.7f};
    // Copied after the filter is set, so the second note keeps the same low-pass and gain. It
    // starts 0.06 s in, just after the first note's 0.05 s hold, and rings longer.
    Layer b = a;
    b.frequency = Hi(degree + 2);
    b.start = start + 0.06f;
    b.hold = 0.12f;
    b.envelope = Pluck(0.08f, 0.12f);
    // Five degrees above the second note, which is one octave, and starting together with it.
    // Coin(4) therefore plays degrees 4 and 6, with 11 on top.
    Layer shine = Tone(Wave::Sine, Hi(degree + 7), 0.1f, 0.2f * gain, start + 0.06f);
    return {a, b, shine};
}

/// A dull hit: a falling sine body under a short noise crack.
std::vector<Layer> Hit(float bodyHz, float crackCutoff, float gain = 1, float start = 0) {
    // The body falls to 45% of its pitch and the crack's cutoff to 30%: Hit(150, 1800) goes from
    // 150 to 67.5 Hz under noise closing from 1800 to 540 Hz.
    Layer body = Glide(Wave::Sine, bodyHz, bodyHz * 0.45f, 0.09f, gain, start);
    body.envelope = Pluck(0.07f, 0.1f);
    Layer crack = Noise(Filter::Kind::LowPass, crackCutoff, crackCutoff * 0.3f, 0.04f, 0.6f * gain, start);
    crack.envelope = {0.001f, 0.03f, 0.2f, 0.05f};
    return {body, crack};
}

/// A rising or falling run of notes.
std::vector<Layer> Run(Wave wave, const std::vector<float>& notes, float step, float hold, float gain = 1,
                       float start = 0) {
    // The list must not be empty, because front() on an empty vector is undefined. The layer built
    // here is a template for the notes, which Arpeggio spaces by `step`; `start` delays the whole
    // run.
    Layer l = Tone(wave, notes.front(), hold, gain, start);
    l.envelope = Pluck(0.05f, 0.08f);
    // A square wave's overtones fade much more slowly than a triangle's, so only the square is
    // dulled here.
    if (wave == Wave::Square) l.filter = {Filter::Kind::LowPass, 3000, 0, 0.7f};
    return Arpeggio(l, notes, step);
}

/// A silent layer that sets the clip's length (footsteps and loops keep their period this way).
Layer Rest(float length) {
    Layer l = Tone(Wave::Sine, 100, length, 0);
    // Tone left a 0.06 s release on the layer. Without clearing it, the silence would run past
    // `length` and stretch the period. Gain 0 keeps the layer inaudible.
    l.envelope.release = 0;
    return l;
}

// Accepts any mix of single layers and layer lists. The fold expression appends them in argument
// order, and decay strips references first so that a named Layer and a temporary take the same
// branch.
template <class... Parts>
Recipe Make(SoundEvents e, float peak, Parts&&... parts) {
    Recipe r;
    r.name = std::string(SoundEventName(e));
    r.peak = peak;
    // Gives each event its own seed that never is 0 for a listed event: FIGHT_LONG gets 1 and
    // BOOST_CARD_APPLY gets 69. Reordering the enum would therefore change the seeds too.
    r.seed = static_cast<uint32_t>(e) + 1;
    auto add = [&r](auto&& part) {
        if constexpr (std::is_same_v<std::decay_t<decltype(part)>, Layer>)
            r.layers.push_back(part);
        else
            r.layers.insert(r.layers.end(), part.begin(), part.end());
    };
    (add(std::forward<Parts>(parts)), ...);
    return r;
}

// `a` is taken by value, so the caller's list stays as it was and the joined copy is returned.
std::vector<Layer> Cat(std::vector<Layer> a, const std::vector<Layer>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// A footstep on packed earth.
std::vector<Layer> Step(float start, float gain = 1) {
    Layer thud = Glide(Wave::Sine, 110, 60, 0.03f, gain, start);
    thud.envelope = {0.002f, 0.03f, 0.2f, 0.04f};
    Layer grit = Noise(Filter::Kind::BandPass, 900, 500, 0.025f, 0.5f * gain, start);
    grit.envelope = {0.002f, 0.02f, 0.2f, 0.03f};
    return {thud, grit};
}

/// A scuffle: a burst of little thumps and puffs, loopable.
std::vector<Layer> Scuffle(float period, int hits, float pitch) {
    std::vector<Layer> out;
    for (int i = 0; i < hits; ++i) {
        // Spreads the hits evenly and leaves the last gap for the loop's seam: 1.2 s with 6 hits
        // starts them at 0, 0.2 and so on to 1.0, and the next pass brings the hit at 1.2. With
        // zero hits the loop is skipped and only the silent layer remains.
        const float t = period * static_cast<float>(i) / static_cast<float>(hits);
        // The pitch cycles through three steps so that neighbouring hits differ: 150 gives 150,
        // 172.5 and 195 Hz, then 150 again.
        auto h = Hit(pitch * (1 + 0.15f * static_cast<float>(i % 3)), 1800, 0.6f, t);
        out.insert(out.end(), h.begin(), h.end());
    }
    out.push_back(Rest(period));
    return out;
}

}  // namespace

Recipe RecipeFor(SoundEvents e) {
    using E = SoundEvents;
    // There is no default label, so compilers that check enum switches can warn about an event
    // without a recipe. A value outside the list leaves the switch and gets the plain pop at the
    // end.
    switch (e) {
        case E::FIGHT_LONG:
            return Make(e, 0.5f, Scuffle(1.2f, 6, 150));
        case E::FIGHT_LONG_FAST:
            return Make(e, 0.5f, Scuffle(0.8f, 8, 170));
        case E::FIGHT_BOSS:
            return Make(e, 0.55f, Scuffle(1.2f, 4, 90));
        case E::FIGHT_CASTLE:
            return Make(e, 0.55f, Scuffle(1.0f, 5, 110));
        case E::DEAD_HUMAN:
            return Make(e, 0.45f, Puff(1400, 500, 0.07f), Pop(Minor(2), 0, 0.5f));
        case E::DEAD_PLAYER:
            return Make(e, 0.5f, Puff(1200, 400, 0.08f), Pop(Minor(0), 0, 0.6f));
        case E::DEAD_PLAYER_LAST:
            return Make(e, 0.55f, Puff(1000, 300, 0.15f),
                        Run(Wave::Triangle, {Minor(2), Minor(0), Minor(-2)}, 0.09f, 0.08f));
        case E::FALL_IN_PIT:
            // The puff starts at 0.3 s, shortly before the 0.35 s fall is over, so the landing
            // overlaps the end of the drop.
            return Make(e, 0.5f, Glide(Wave::Sine, 700, 140, 0.35f, 0.8f), Puff(600, 200, 0.2f, 0.5f, 0.3f));
        case E::CONSTRUCT_PYRAMID:
            return Make(e, 0.5f, Pop(Hi(0)), Pop(Hi(2), 0.07f, 0.8f));
        case E::CONSTRUCT_PYRAMID_PITCH:
            return Make(e, 0.5f, Pop(Hi(4)));
        case E::STAIR_RUN_UP:
            return Make(e, 0.5f, Pop(Hi(3)), Step(0));
        case E::STAIR_RUN_UP_LAST:
            // Starts on degree 3, the note of the STAIR_RUN_UP pop, and climbs from there, so the
            // last step continues the earlier ones.
            return Make(e, 0.55f, Run(Wave::Triangle, {Hi(3), Hi(5), Hi(7)}, 0.07f, 0.1f));
        case E::STAIR_SALUTE:
            return Make(e, 0.6f, Run(Wave::Square, {Hi(0), Hi(2), Hi(4), Hi(7)}, 0.08f, 0.14f, 0.7f),
                        Puff(2500, 6000, 0.3f, 0.3f, 0.3f));
        case E::DEFEATE_BOSS:
            return Make(e, 0.65f, Hit(80, 900, 1.0f),
                        Run(Wave::Square, {Hi(0), Hi(2), Hi(4), Hi(7), Hi(9)}, 0.09f, 0.16f, 0.6f, 0.15f));
        case E::BOSS_HIT:
            return Make(e, 0.55f, Hit(95, 1400));
        case E::DEATH_BOSS:
            return Make(e, 0.6f, Hit(70, 700), Glide(Wave::Saw, 220, 55, 0.5f, 0.35f, 0.05f));
        case E::GROW_PLAYER_BOSS:
            return Make(e, 0.5f, Glide(Wave::Triangle, Lo(0), Lo(7), 0.4f, 0.8f), Puff(800, 2500, 0.35f, 0.3f));
        case E::OBSTACLE_HAMMER_HIT:
            return Make(e, 0.6f, Hit(75, 600, 1.0f));
        case E::OBSTACLE_KNIFE_HIT:
            return Make(e, 0.5f, Noise(Filter::Kind::HighPass, 3000, 6000, 0.06f), Hit(240, 3000, 0.5f));
        case E::OBSTACLE_OPEN_GATE:
            return Make(e, 0.5f, Glide(Wave::Square, 180, 90, 0.3f, 0.3f), Puff(500, 300, 0.3f, 0.6f));
        case E::OBSTACLE_SWATTER:
            // The hit comes at 0.17 s, as the 0.18 s swish is about to end, so the blow closes the
            // swing.
            return Make(e, 0.5f, Noise(Filter::Kind::BandPass, 500, 2500, 0.18f), Hit(120, 1500, 0.6f, 0.17f));
        case E::OBSTACLE_SWATTER_ONE_PIVOTE:
            return Make(e, 0.45f, Noise(Filter::Kind::BandPass, 600, 2000, 0.15f));
        case E::OBSTACLE_SPIKE:
            return Make(e, 0.5f, Noise(Filter::Kind::HighPass, 2500, 4000, 0.05f),
                        Glide(Wave::Square, 900, 500, 0.05f, 0.3f));
        case E::OBSTACLE_BUTTON_ACTIVATE:
            return Make(e, 0.5f, Tone(Wave::Square, Hi(0), 0.03f, 0.4f), Pop(Hi(4), 0.05f));
        case E::JUMP:
            return Make(e, 0.5f, Glide(Wave::Square, 300, 750, 0.12f, 0.4f), Puff(800, 1600, 0.1f, 0.4f));
        case E::MUSIC: {
            // A gentle four-bar loop: a pentatonic melody over a soft bass, 8 s long.
            const std::vector<int> melody = {0, 2, 4, 2, 5, 4, 2, 1, 0, 2, 4, 7, 5, 4, 2, 0};
            std::vector<Layer> layers;
            for (size_t i = 0; i < melody.size(); ++i) {
                // Sixteen notes half a second apart fill the 8 s. Hold and release add up to 0.47
                // s, inside each 0.5 s slot. Subtracting 5 plays the melody an octave below the
                // pickups' notes.
                Layer n = Tone(Wave::Triangle, Hi(melody[i] - 5), 0.35f, 0.35f, 0.5f * static_cast<float>(i));
                n.envelope = {0.02f, 0.1f, 0.6f, 0.12f};
                layers.push_back(n);
            }
            for (int bar = 0; bar < 4; ++bar) {
                // Even bars take the root and odd bars degree 3. Each bar lasts 2 s and the note's
                // hold and release take 1.95 s. A change to the bar count or tempo must also
                // change the melody spacing and the 8 s rest.
                Layer bass = Tone(Wave::Sine, Lo(bar % 2 == 0 ? 0 : 3), 1.8f, 0.45f, 2.0f * static_cast<float>(bar));
                bass.envelope = Soft(0.05f, 0.15f);
                layers.push_back(bass);
            }
            return Make(e, 0.4f, layers, Rest(8.0f));
        }
        case E::SOUND_REWARD:
            return Make(e, 0.55f, Coin(4), Coin(7, 0.12f, 0.7f));
        case E::BUTTON_CLICK: {
            Layer c = Tone(Wave::Triangle, 1400, 0.012f, 1);
            c.envelope = {0.001f, 0.01f, 0.2f, 0.02f};
            return Make(e, 0.4f, c, Pop(Hi(5), 0, 0.4f));
        }
        case E::SKIN_FILL:
            return Make(e, 0.45f, Glide(Wave::Sine, Hi(0), Hi(5), 0.25f, 0.7f));
        case E::SKIN_GET:
            return Make(e, 0.6f, Run(Wave::Triangle, {Hi(0), Hi(2), Hi(4), Hi(5), Hi(7)}, 0.07f, 0.12f),
                        Puff(3000, 7000, 0.3f, 0.25f, 0.3f));
        case E::BOSS_BONUS_GATE_SHOW:
            return Make(e, 0.5f, Glide(Wave::Triangle, Hi(-3), Hi(4), 0.25f, 0.7f), Puff(1000, 4000, 0.25f, 0.3f));
        case E::BOSS_BONUS_GATE_WAIT: {
            // The wheel's tick, once per sector the arrow enters: a wooden click over a faint pitch.
            Layer tick = Tone(Wave::Triangle, Hi(2), 0.015f, 0.5f);
            tick.envelope = {0.001f, 0.012f, 0.2f, 0.025f};
            Layer knock = Noise(Filter::Kind::BandPass, 2400, 1600, 0.01f, 0.5f);
            knock.envelope = {0.001f, 0.008f, 0.1f, 0.015f};
            return Make(e, 0.35f, tick, knock);
        }
        case E::BOSS_BONUS_GATE_GET:
            return Make(e, 0.6f, Run(Wave::Square, {Hi(2), Hi(4), Hi(7)}, 0.06f, 0.12f, 0.7f), Coin(7, 0.2f, 0.6f));
        case E::UPGRADE:
            return Make(e, 0.55f, Run(Wave::Triangle, {Hi(0), Hi(4), Hi(7)}, 0.06f, 0.1f),
                        Puff(1500, 5000, 0.2f, 0.3f, 0.1f));
        case E::SHOP_ITEM_SELECT:
            return Make(e, 0.45f, Pop(Hi(2)));
        case E::SHOP_ITEM_SELECT_VOICED: {
            // A little "hey": a vowel-like buzz with a formant sweep.
            Layer v = Glide(Wave::Saw, 260, 330, 0.14f, 0.8f);
            v.filter = {Filter::Kind::BandPass, 700, 1200, 3.0f};
            v.envelope = Soft(0.02f, 0.08f);
            // At 6 Hz the 0.14 s hold covers less than one vibrato cycle (0.84), so the pitch
            // bends once instead of wobbling.
            v.vibratoHz = 6;
            v.vibratoDepth = 0.3f;
            return Make(e, 0.45f, v);
        }
        case E::SHOP_ITEM_OPEN:
            return Make(e, 0.55f, Pop(Hi(4)), Run(Wave::Triangle, {Hi(5), Hi(7)}, 0.07f, 0.12f, 0.7f, 0.06f));
        case E::RUN:
            // CrowdSoundRun plays this clip on two legs 0.3 s apart. With a 0.6 s period at normal
            // pitch, one leg's steps fall midway between the other's, so the rest and that offset
            // belong together.
            return Make(e, 0.35f, Step(0), Rest(0.6f));
        case E::PRIZE_OPEN_PANEL:
            return Make(e, 0.5f, Puff(600, 3000, 0.2f, 0.6f), Pop(Hi(4), 0.12f, 0.7f));
        case E::PRIZE_ROTATE_BOX:
            return Make(e, 0.45f, Noise(Filter::Kind::BandPass, 800, 1600, 0.12f, 0.5f),
                        Tone(Wave::Triangle, Hi(3), 0.03f, 0.4f));
        case E::PRIZE_OPEN_BOX:
            return Make(e, 0.6f, Hit(160, 2000, 0.6f), Coin(4, 0.08f), Puff(3000, 8000, 0.35f, 0.3f, 0.1f));
        case E::META_BUILD_BUILDING: {
            // Three knocks at 0, 0.14 and 0.28 s, each at a slightly different pitch so they do
            // not sound like one sample repeated.
            auto knocks = Cat(Hit(200, 2500, 0.7f), Hit(230, 2500, 0.6f, 0.14f));
            return Make(e, 0.5f, knocks, Hit(210, 2500, 0.5f, 0.28f));
        }
        case E::META_BUILD_OPEN_AREA:
            return Make(e, 0.55f, Glide(Wave::Triangle, Hi(-2), Hi(7), 0.4f, 0.6f), Puff(800, 5000, 0.4f, 0.35f));
        case E::META_BUILD_COLLECT_HUMANS:
            return Make(e, 0.5f, Pop(Hi(0)), Pop(Hi(2), 0.05f, 0.8f), Pop(Hi(4), 0.1f, 0.7f));
        case E::META_BUILD_HUMAN_IN_SHIP:
            return Make(e, 0.45f, Pop(Hi(5), 0, 0.8f), Step(0.02f, 0.5f));
        case E::META_BUILD_SHIP_BELL: {
            Layer bell = Tone(Wave::Sine, Hi(4), 0.05f, 0.8f);
            bell.envelope = {0.002f, 0.4f, 0.2f, 0.6f};
            // Copied after the envelope is set, so both partials fade alike. The ratio 2.76 is not
            // a whole number, which gives the metallic ring: about 880 Hz with 2429 Hz above it.
            Layer over = bell;
            over.frequency = Hi(4) * 2.76f;
            over.gain = 0.3f;
            return Make(e, 0.55f, bell, over);
        }
        case E::OPEN_POPUP:
            return Make(e, 0.45f, Puff(700, 2500, 0.12f, 0.7f), Pop(Hi(3), 0.04f, 0.6f));
        case E::META_ATTACK_START_RUN:
            return Make(e, 0.6f, Run(Wave::Square, {Lo(4), Lo(7), Hi(0)}, 0.1f, 0.15f, 0.6f), Hit(90, 800, 0.6f, 0.2f));
        case E::META_ATTACK_SELECT_PLACE:
            return Make(e, 0.45f, Pop(Hi(2)));
        // The three numbered places climb through degrees 0, 2 and 4, so picking them in order
        // rises in pitch.
        case E::META_ATTACK_SELECT_PLACE_01:
            return Make(e, 0.45f, Pop(Hi(0)));
        case E::META_ATTACK_SELECT_PLACE_02:
            return Make(e, 0.45f, Pop(Hi(2)));
        case E::META_ATTACK_SELECT_PLACE_03:
            return Make(e, 0.45f, Pop(Hi(4)));
        case E::META_ATTACK_HUMAN_KILL:
            return Make(e, 0.45f, Puff(1300, 500, 0.06f), Pop(Minor(1), 0, 0.4f));
        case E::META_ATTACK_GROW:
            return Make(e, 0.45f, Glide(Wave::Sine, Hi(0), Hi(4), 0.15f, 0.7f));
        case E::META_ATTACK_BUTTON:
            return Make(e, 0.45f, Tone(Wave::Triangle, 1200, 0.012f), Pop(Hi(7), 0, 0.5f));
        case E::GATES_GROW:
            return Make(e, 0.45f, Glide(Wave::Triangle, Hi(0), Hi(2), 0.1f, 0.6f), Puff(1500, 4000, 0.1f, 0.3f));
        case E::GATES_GROW_LONG: {
            Layer rise = Glide(Wave::Triangle, Hi(-3), Hi(7), 0.8f, 0.6f);
            rise.envelope = Soft(0.05f, 0.2f);
            rise.vibratoHz = 8;
            rise.vibratoDepth = 0.2f;
            return Make(e, 0.45f, rise);
        }
        case E::BRIDGE_UP:
            // The hit lands at 0.5 s, just when the rising glide's hold runs out.
            return Make(e, 0.5f, Glide(Wave::Saw, 80, 140, 0.5f, 0.3f), Hit(130, 1200, 0.6f, 0.5f));
        case E::META_BUILD_HUMANS_RUN:
            return Make(e, 0.35f, Step(0), Step(0.15f, 0.8f), Rest(0.3f));
        case E::META_AMBIENT_1: {
            // Birdsong: two chirps that slide up.
            Layer c1 = Glide(Wave::Sine, 2600, 3400, 0.06f, 0.5f, 0.0f);
            Layer c2 = Glide(Wave::Sine, 2800, 3700, 0.06f, 0.45f, 0.15f);
            Layer wind = Noise(Filter::Kind::LowPass, 500, 700, 1.2f, 0.25f);
            wind.envelope = Soft(0.4f, 0.6f);
            return Make(e, 0.35f, c1, c2, wind);
        }
        case E::META_AMBIENT_2: {
            Layer wave = Noise(Filter::Kind::BandPass, 300, 900, 1.4f, 0.6f);
            wave.envelope = Soft(0.6f, 0.8f);
            // Enters at 0.6 s, when the surf's 0.6 s attack has reached its top.
            Layer gull = Glide(Wave::Triangle, 1500, 1100, 0.15f, 0.3f, 0.6f);
            return Make(e, 0.35f, wave, gull);
        }
        case E::WIN_SOUND:
            // The run's last note starts at 0.3 s and holds 0.12 s, so the closing chord enters at
            // 0.42 s. A change to the step, hold or number of notes must move that start as well.
            return Make(e, 0.65f, Run(Wave::Square, {Hi(0), Hi(2), Hi(4), Hi(5)}, 0.1f, 0.12f, 0.6f),
                        Tone(Wave::Triangle, Hi(7), 0.5f, 0.8f, 0.42f), Tone(Wave::Sine, Lo(7), 0.6f, 0.5f, 0.42f));
        case E::WIN_SOUND_BOSS:
            return Make(e, 0.7f, Run(Wave::Square, {Hi(0), Hi(2), Hi(4), Hi(7), Hi(9)}, 0.09f, 0.12f, 0.6f),
                        Tone(Wave::Triangle, Hi(10), 0.7f, 0.8f, 0.47f), Tone(Wave::Sine, Lo(10), 0.8f, 0.5f, 0.47f),
                        Puff(3000, 8000, 0.5f, 0.25f, 0.47f));
        case E::LOSE_SOUND:
            // The fourth note starts at 3 * 0.16 = 0.48 s, and the low glide begins with it.
            return Make(e, 0.55f, Run(Wave::Triangle, {Minor(4), Minor(2), Minor(1), Minor(0)}, 0.16f, 0.16f, 0.8f),
                        Glide(Wave::Sine, Minor(-5), Minor(-7), 0.6f, 0.4f, 0.48f));
        case E::END_LEVEL:
            return Make(e, 0.55f, Run(Wave::Triangle, {Hi(4), Hi(7)}, 0.1f, 0.2f), Puff(2000, 6000, 0.3f, 0.3f, 0.1f));
        case E::ROTATE_SKIN_COLOR_TIK: {
            Layer t = Tone(Wave::Square, Hi(5), 0.012f, 0.6f);
            t.envelope = {0.001f, 0.008f, 0.1f, 0.015f};
            return Make(e, 0.35f, t);
        }
        case E::SHOT:
            return Make(e, 0.6f, Hit(65, 1200, 1.0f), Puff(2000, 400, 0.25f, 0.6f));
        case E::BOOST_CROWD:
            // The pop at 0.25 s repeats the pitch the glide has just reached, Hi(7).
            return Make(e, 0.55f, Glide(Wave::Square, Hi(0), Hi(7), 0.25f, 0.4f), Pop(Hi(7), 0.25f),
                        Puff(1000, 5000, 0.25f, 0.3f));
        case E::BOOST_CARD_APPLY:
            return Make(e, 0.55f, Puff(600, 2500, 0.12f, 0.6f), Coin(5, 0.08f, 0.8f));
    }
    return Make(e, 0.4f, Pop(Hi(0)));
}

// Lists the music and the four Scuffle fights, whose recipes all end in a silent layer that fixes
// their period. RUN has one too but stays a one-shot, since its legs repeat it themselves.
bool LoopsByDefault(SoundEvents e) {
    switch (e) {
        case SoundEvents::MUSIC:
        case SoundEvents::FIGHT_LONG:
        case SoundEvents::FIGHT_LONG_FAST:
        case SoundEvents::FIGHT_BOSS:
        case SoundEvents::FIGHT_CASTLE:
            return true;
        default:
            return false;
    }
}

std::shared_ptr<SoundConfig> DefaultSoundConfig() {
    // Built on the first call and then kept: the language guarantees a single initialization even
    // with several threads. Later callers get the same object, so a change made through one
    // pointer is seen by all holders.
    static std::shared_ptr<SoundConfig> config = [] {
        auto c = std::make_shared<SoundConfig>();
        // Relies on the enum being gapless from 0, so the entries end up in enum order, one clip
        // each.
        for (int i = 0; i < kSoundEventCount; ++i) {
            const auto e = static_cast<SoundEvents>(i);
            AudioClipConfig clip;
            clip._audioClip = engine::synth::Render(RecipeFor(e));
            clip._loop = LoopsByDefault(e);
            clip._volume = e == SoundEvents::MUSIC ? 0.5f : 0.85f;
            // Frequent one-shots vary a little so that repeats do not drone.
            const bool frequent = e == SoundEvents::DEAD_HUMAN || e == SoundEvents::DEAD_PLAYER ||
                                  e == SoundEvents::BOSS_HIT || e == SoundEvents::META_ATTACK_HUMAN_KILL ||
                                  e == SoundEvents::RUN || e == SoundEvents::GATES_GROW;
            if (frequent) {
                // About 8% either way around the normal pitch.
                clip._pitchMin = 0.92f;
                clip._pitchMax = 1.08f;
            }
            c->_soundEntries.push_back({e, {clip}});
        }
        return c;
    }();
    return config;
}

// Each call creates a new object, but all of them share one config. The source and mixer are added
// before the system because its fields point at these sibling components.
engine::GameObject& CreateSoundService() {
    auto& root = engine::GameObject::Create("SoundSystem");
    root.SetActive(false);  // wakes with its fields set
    auto& source = root.Add<engine::AudioSource>();
    auto& mixer = root.Add<AudioMixerManager>();
    mixer._mixerMaster = engine::AudioMixer::FindGroup("Master");
    mixer._mixerBeforeFinish = engine::AudioMixer::FindGroup("BeforeFinish");
    auto& system = root.Add<SoundSystem>();
    system._audioSource = &source;
    system._mixer = &mixer;
    system._soundConfig = DefaultSoundConfig();
    // Must stay last: activating earlier would wake the components before the source, mixer and
    // config are assigned.
    root.SetActive(true);
    return root;
}

}  // namespace swarmline::sound
