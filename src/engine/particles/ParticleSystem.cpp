/*
 * Runs the life of particles: a per-frame step walks the enabled systems, and in each one first
 * ages and moves the live particles, then emits new ones for the time that passed. Live particles
 * fill the front of a fixed buffer, and _count marks where they end, so removing, clearing and
 * adding mostly come down to changing that number. Playback calls only set flags and clocks that
 * the next step reads. Random draws come from a stream per system, while over-lifetime values are
 * derived from the seed stored in the particle.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
// Floor for lifetimes, which keeps the division in Age away from zero.
constexpr float kMinLifetime = 1e-4f;
constexpr int kMaxBurstCycles = 10000;  ///< Bounds a burst that repeats for the whole pass.

// Holds enabled systems only, so a disabled one is not stepped and its particles stay frozen until
// it is enabled again.
std::vector<ParticleSystem*> gSystems;

void SimulateAll(float) {
    // Index loop: nothing in a step enables or disables a system, but stay safe if that changes.
    for (size_t i = 0; i < gSystems.size(); ++i) {
        ParticleSystem* s = gSystems[i];
        if (s->gameObject().IsDestroyed()) continue;
        // Each system picks its own clock, so an effect on unscaled time follows UnscaledDelta
        // while its neighbours follow Delta.
        s->Simulate(s->main.useUnscaledTime ? Time::UnscaledDelta() : Time::Delta());
    }
}

// Part of every frame from the start, before drawing.
[[maybe_unused]] const int kSystem = Engine::AddSystem(Phase::Presentation, 0, SimulateAll);

/// A 0..1 value from a particle's seed, different per use.
float SeedValue(uint32_t seed, uint32_t salt) {
    // Hashes instead of drawing from a stream, so a particle gets the same value in every frame
    // and a random size or speed does not flicker. The salts keep uses independent: 1 is size, 2
    // to 4 are the velocity axes, 5 is rotation. The top 24 bits fit a float exactly, giving a
    // result in [0, 1).
    uint32_t x = seed ^ (salt * 0x9e3779b9u);
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return static_cast<float>(x >> 8) / 16777216.f;
}

// Share of the lifetime already spent: with 4 of 5 seconds remaining the age is 0.2. The floor and
// the clamp also cover particles handed in through SetParticles with a zero or inconsistent
// lifetime.
float Age(const Particle& p) {
    return std::clamp(1 - p.remainingLifetime / std::max(p.startLifetime, kMinLifetime), 0.f, 1.f);
}

}  // namespace

// ---- values ----

MinMaxCurve MinMaxCurve::Between(float a, float b) {
    MinMaxCurve c;
    c.mode = Mode::TwoConstants;
    c.constantMin = a;
    c.constantMax = b;
    return c;
}

MinMaxCurve MinMaxCurve::Over(Curve curve, float multiplier) {
    MinMaxCurve c;
    c.mode = Mode::Curve;
    c.curve = std::move(curve);
    c.curveMultiplier = multiplier;
    return c;
}

// Only TwoConstants uses random and only Curve uses t: between 2 and 6, a draw of 0.25 gives 3.
float MinMaxCurve::Evaluate(float t, float random) const {
    switch (mode) {
        case Mode::Constant:
            return constantMax;
        case Mode::TwoConstants:
            return constantMin + (constantMax - constantMin) * random;
        case Mode::Curve:
            return curve.Evaluate(t) * curveMultiplier;
    }
    return constantMax;
}

MinMaxGradient MinMaxGradient::Between(engine::Color a, engine::Color b) {
    MinMaxGradient g;
    g.mode = Mode::TwoColors;
    g.colorMin = a;
    g.colorMax = b;
    return g;
}

MinMaxGradient MinMaxGradient::Random(engine::Gradient gradient_) {
    MinMaxGradient g;
    g.mode = Mode::RandomColor;
    g.gradient = std::move(gradient_);
    return g;
}

// RandomColor feeds the draw to the gradient in place of the time, so the result is one of the
// gradient's colours and does not depend on progress.
engine::Color MinMaxGradient::Evaluate(float t, float random) const {
    switch (mode) {
        case Mode::Color:
            return colorMax;
        case Mode::TwoColors:
            return Lerp(colorMin, colorMax, random);
        case Mode::Gradient:
            return gradient.Evaluate(t);
        case Mode::RandomColor:
            return gradient.Evaluate(random);
    }
    return colorMax;
}

// ---- registry and playback ----

const std::vector<ParticleSystem*>& ParticleSystem::All() { return gSystems; }

void ParticleSystem::OnEnabled() {
    gSystems.push_back(this);
    if (main.playOnAwake) {
        // Clearing first matters: the flags survive disabling, and Play would merely resume a
        // paused system or return at once for a playing one. Both calls leave the children out.
        Stop(false, StopBehavior::StopEmittingAndClear);
        Play(false);
    }
}

void ParticleSystem::OnDisabled() { std::erase(gSystems, this); }

template <class F>
static void ForSystems(ParticleSystem& root, bool withChildren, F&& f) {
    if (!withChildren) return f(root);
    for (ParticleSystem* s : root.gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& s) {
        // Resuming keeps the clock, the remaining delay and the emission carry, so the pass goes
        // on where it was paused.
        if (s._paused) {
            s._paused = false;
            return;
        }
        if (s._playing) return;
        s.Reserve();
        s._playing = s._emitting = true;
        s._time = 0;
        s._emitCarry = 0;
        // Drawn anew at each fresh start, so a random delay differs between plays; a negative
        // result means no delay.
        s._delayLeft = std::max(0.f, s.main.startDelay.Evaluate(0, s.Random01()));
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSystems(*this, withChildren, [behavior](ParticleSystem& s) {
        // Particles left alive by StopEmitting still age and move, because Simulate handles them
        // before it looks at _playing.
        s._playing = s._emitting = s._paused = false;
        if (behavior == StopBehavior::StopEmittingAndClear) s._count = 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& s) {
        // An idle system with no particles is left unpaused; otherwise the next Play would only
        // lift the pause and start nothing.
        if (s._playing || s._count > 0) s._paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& s) { s._count = 0; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A paused system in mid-play counts as alive, since pausing leaves _playing set.
    auto alive = [](const ParticleSystem& s) { return s._playing || s._count > 0; };
    if (!withChildren) return alive(*this);
    for (const ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (alive(*s)) return true;
    return false;
}

// Matches the buffer to maxParticles, treating a negative limit as 0. It runs on a fresh Play, on
// Emit and on SetParticles, so a limit changed during play waits for one of these. Shrinking drops
// the live particles beyond the new end.
void ParticleSystem::Reserve() {
    const size_t capacity = static_cast<size_t>(std::max(0, main.maxParticles));
    if (_particles.size() == capacity) return;
    _particles.resize(capacity);
    _count = std::min(_count, capacity);
}

float ParticleSystem::Random01() {
    // Zero is the one state xorshift can never leave, so it can stand for "not seeded yet", and
    // setting the lowest bit keeps the seed from being zero.
    if (_rng == 0) _rng = Random::Next() | 1;  // the game's seed decides each system's stream
    // xorshift64*
    _rng ^= _rng >> 12;
    _rng ^= _rng << 25;
    _rng ^= _rng >> 27;
    const uint64_t r = _rng * 0x2545f4914f6cdd1dull;
    return static_cast<float>(r >> 40) / 16777216.f;  // [0, 1)
}

// ---- particles ----

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const size_t n = std::min(out.size(), _count);
    std::copy_n(_particles.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in) {
    Reserve();
    const size_t n = std::min(in.size(), _particles.size());
    std::copy_n(in.begin(), n, _particles.begin());
    // The count never shrinks here: with 10 live, passing 3 rewrites the first three and leaves
    // 10, while passing 12 makes 12 if the buffer has room.
    _count = std::max(_count, n);
}

Color ParticleSystem::DrawnColor(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.color;
    const Color k = colorOverLifetime.color.Evaluate(Age(p));
    return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
}

float ParticleSystem::DrawnSize(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.size;
    // The seed gives a fixed draw per particle, so a size between two constants holds for its
    // whole life.
    return p.size * sizeOverLifetime.size.Evaluate(Age(p), SeedValue(p.randomSeed, 1));
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Reserve();
    const Mat4& toWorld = transform().LocalToWorld();
    const Quat rotation = transform().Rotation();
    for (int i = 0; i < count && _count < _particles.size(); ++i) EmitOne(toWorld, rotation);
}

void ParticleSystem::EmitOne(const Mat4& toWorld, const Quat& worldRotation) {
    // With a full buffer the particle is dropped, and EmitOver does not make up for it later.
    if (_count >= _particles.size()) return;
    // Simulate moves _time only after EmitOver returns, so all particles of one window share the
    // progress at its start.
    const float progress = main.duration > 0 ? std::clamp(_time / main.duration, 0.f, 1.f) : 0.f;
    Vec3 pos{0}, dir = kUp;
    if (shape.enabled) {
        auto disc = [this](float& x, float& z, float& r) {  // uniform in the unit disc
            // The square root evens out the density: a quarter of the disc's area lies within half
            // its radius, and a draw of 0.25 gives exactly 0.5.
            r = std::sqrt(Random01());
            const float a = Random01() * 6.2831853f;
            x = r * std::cos(a), z = r * std::sin(a);
        };
        // Draws points in the enclosing cube until one falls inside the ball; about half of them
        // do, so the loop ends quickly.
        auto ball = [this] {  // uniform in the unit ball
            for (;;) {
                Vec3 v{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
                if (glm::dot(v, v) <= 1) return v;
            }
        };
        switch (shape.type) {
            case ShapeType::Sphere:
            case ShapeType::Hemisphere: {
                Vec3 v = ball();
                if (shape.type == ShapeType::Hemisphere) v.y = std::abs(v.y);
                const float len = glm::length(v);
                dir = len > 1e-4f ? v / len : kUp;
                pos = v * shape.radius;
                break;
            }
            case ShapeType::Cone: {
                float x, z, r;
                disc(x, z, r);
                pos = Vec3{x, 0, z} * shape.radius;
                // The tilt grows from the axis to the rim: at an angle of 25, a particle starting
                // halfway out leans 12.5 degrees.
                const float tilt = glm::radians(std::clamp(shape.angle, 0.f, 90.f)) * r;
                // Near the centre the outward direction is undefined and dividing by r would blow
                // up, so a fixed one stands in.
                const Vec3 radial = r > 1e-4f ? Vec3{x / r, 0, z / r} : Vec3{1, 0, 0};
                dir = Vec3{radial.x * std::sin(tilt), std::cos(tilt), radial.z * std::sin(tilt)};
                break;
            }
            case ShapeType::Box:
                pos = Vec3{Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f} * shape.boxSize;
                break;
            case ShapeType::Circle: {
                float x, z, r;
                disc(x, z, r);
                pos = Vec3{x, 0, z} * shape.radius;
                dir = r > 1e-4f ? Vec3{x / r, 0, z / r} : Vec3{1, 0, 0};
                break;
            }
        }
    }
    Particle& p = _particles[_count++];
    const float speed = main.startSpeed.Evaluate(progress, Random01());
    if (main.simulationSpace == SimulationSpace::World) {
        // The position takes the full matrix, scale included, but the direction is only rotated,
        // so startSpeed stays in world units per second.
        p.position = Vec3(toWorld * Vec4(pos, 1));
        p.velocity = worldRotation * dir * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.color = main.startColor.Evaluate(progress, Random01());
    p.size = main.startSize.Evaluate(progress, Random01());
    p.rotation = main.startRotation.Evaluate(progress, Random01());
    p.angularVelocity = 0;
    p.startLifetime = std::max(kMinLifetime, main.startLifetime.Evaluate(progress, Random01()));
    p.remainingLifetime = p.startLifetime;
    // The product may wrap around, which is well defined for unsigned values; the odd factor still
    // maps different draws to different seeds.
    p.randomSeed = static_cast<uint32_t>(Random01() * 16777216.f) * 257u + 1u;
}

// Emits what falls due between two moments of the current pass, given in seconds: first the steady
// rate, then the bursts.
void ParticleSystem::EmitOver(float from, float to) {
    if (!emission.enabled || to < from) return;
    const Mat4& toWorld = transform().LocalToWorld();
    const Quat rotation = transform().Rotation();
    const float duration = std::max(main.duration, 1e-3f);
    const float rate = std::max(0.f, emission.rateOverTime.Evaluate(from / duration, Random01()));
    _emitCarry += rate * (to - from);
    const int n = static_cast<int>(std::floor(_emitCarry + 1e-4f));  // sums of frame times fall just short
    // Keeps the fraction for the next window: a rate of 10 over 0.25 seconds owes 2.5, so 2 are
    // emitted and 0.5 is carried. The tolerance above can leave this slightly below zero, which
    // the next window evens out.
    _emitCarry -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) EmitOne(toWorld, rotation);
    // Bursts fire once their time lies in [from, to); the end of a pass is included by the last window.
    const bool closesPass = to >= duration;
    for (const ParticleBurst& b : emission.bursts) {
        const int cycles = b.cycles <= 0 ? kMaxBurstCycles : b.cycles;
        for (int c = 0; c < cycles; ++c) {
            const float t = b.time + static_cast<float>(c) * std::max(b.interval, 1e-4f);
            // Cycle times only increase, so the first one past the window ends the search. With
            // time 1, interval 0.5 and 3 cycles, the window [1.4, 2) fires just the cycle at 1.5,
            // and the one at 2 is left to the next window.
            if (t > duration || (t >= to && !closesPass)) break;
            if (t < from) continue;
            if (b.probability < 1 && Random01() >= b.probability) continue;
            for (int k = 0; k < b.count; ++k) EmitOne(toWorld, rotation);
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (_paused || seconds <= 0) return;
    const Quat rotation = transform().Rotation();
    const bool world = main.simulationSpace == SimulationSpace::World;
    Vec3 gravity = Vec3{0, -kGravity * main.gravityModifier, 0};
    // Local particles turn with the system, so gravity is turned back into its space to keep
    // pointing down in the world; for a system turned upside down it becomes local +y.
    if (!world) gravity = glm::inverse(rotation) * gravity;

    for (size_t i = 0; i < _count;) {
        Particle& p = _particles[i];
        p.remainingLifetime -= seconds;
        if (p.remainingLifetime <= 0) {
            // The last live particle fills the gap and i stays put, so the moved one is still
            // stepped in this pass.
            p = _particles[--_count];  // order of the rest is kept but for the one moved here
            continue;
        }
        const float age = Age(p);
        p.velocity += gravity * seconds;
        Vec3 extra{0};
        if (velocityOverLifetime.enabled) {
            extra = {velocityOverLifetime.x.Evaluate(age, SeedValue(p.randomSeed, 2)),
                     velocityOverLifetime.y.Evaluate(age, SeedValue(p.randomSeed, 3)),
                     velocityOverLifetime.z.Evaluate(age, SeedValue(p.randomSeed, 4))};
            const bool moduleWorld = velocityOverLifetime.space == SimulationSpace::World;
            if (moduleWorld && !world)
                extra = glm::inverse(rotation) * extra;
            else if (!moduleWorld && world)
                extra = rotation * extra;
        }
        // The module's velocity is added for this step only and never stored, so it follows its
        // curve instead of building up as gravity does.
        p.position += (p.velocity + extra) * seconds;
        if (rotationOverLifetime.enabled) {
            p.angularVelocity = rotationOverLifetime.angularVelocity.Evaluate(age, SeedValue(p.randomSeed, 5));
            p.rotation += p.angularVelocity * seconds;
        }
        ++i;
    }

    if (!_playing) return;
    if (_emitting) {
        float dt = seconds;
        if (_delayLeft > 0) {
            // Time beyond the delay is not lost: with 0.3 seconds to wait, a step of 0.5 leaves
            // 0.2 for emission.
            const float used = std::min(_delayLeft, dt);
            _delayLeft -= used;
            dt -= used;
        }
        if (_delayLeft <= 0 && dt > 0) {
            const float duration = std::max(main.duration, 1e-3f);
            float end = _time + dt;
            // Splits a long step at the ends of passes so that no burst is skipped: at 4.9 of 5
            // seconds, a step of 0.3 emits over [4.9, 5] and then from 0 to 0.2.
            while (end >= duration && main.looping) {  // _time stays below duration
                EmitOver(_time, duration);
                _time = 0;
                end -= duration;
            }
            if (!main.looping && end >= duration) {
                EmitOver(_time, duration);
                _time = duration;
                _emitting = false;
            } else {
                EmitOver(_time, end);
                _time = end;
            }
        }
    }
    // A pass that has run out keeps the system playing until its last particle is gone.
    if (!_emitting && _count == 0) _playing = false;
}

}  // namespace engine
