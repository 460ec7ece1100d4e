/*
 * Drives small decorations from the frame clock, from being enabled, or from animation events. The
 * steady movers write their transforms each frame, while the explosion and the trails run routines
 * that a new trigger stops and starts again. Targets are held as references and resolved again at
 * each use, because a piece or trail may disappear while a routine waits.
 */
#include "run/effects/TrackEffects.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace swarmline {

using engine::Vec3;

void Rotator::OnFrame() {
    rot += speed * engine::Time::Delta();
    transform().SetLocalEuler(rot);
}

void CoinCracked::OnFrame() {
    // An own scale of 2 gives the children 1 + 1 * (0.000001 - 1) / 2, about 0.5. Past 3 the
    // result turns negative.
    const float s = ChildScale(transform().LocalScale().x);
    for (auto& c : childs)
        if (engine::Transform* t = c.Get()) t->SetLocalScale(Vec3(s));
}

// ---- Explosion ----

void Explosion::OnEnabled() {
    // The rest pose has to be recorded before the blast starts, since Blast() overwrites the
    // root's scale.
    Restore();
    // A blast still running is stopped, or two routines would write the same scales.
    StopRoutine(_blast);
    _blast = StartRoutine(Blast());
}

void Explosion::Restore() {
    engine::Transform* root = piesesRoot.Get();
    if (!root) return;
    // The first call only records; later calls put the recorded pose back. Recording again after a
    // blast would take the blown-up scale for the rest pose.
    if (!_recorded) {
        _recorded = true;
        _rootScale = root->LocalScale();
        for (int i = 0; i < root->ChildCount(); ++i) {
            engine::Transform& t = root->Child(i);
            _pieces.push_back({&t, t.LocalPosition(), t.LocalRotation()});
        }
        return;
    }
    root->SetLocalScale(_rootScale);
    for (Piece& p : _pieces)
        if (engine::Transform* t = p.transform.Get()) {
            t->SetLocalPosition(p.position);
            t->SetLocalRotation(p.rotation);
            // The scale of a piece is not recorded: pieces are taken to rest at scale 1.
            t->SetLocalScale(Vec3(1));
        }
}

// Moves t from 0 to 1 over `time` seconds: with time 0.5 and a frame of 0.02 s, t grows by 0.04 a
// frame. The root grows on top of its recorded scale while anim2 sets the scale of the pieces.
engine::Routine Explosion::Blast() {
    auto apply = [this](float t) {
        if (engine::Transform* root = piesesRoot.Get())
            root->SetLocalScale(_rootScale + Vec3(anim1.Evaluate(t) * dist));
        for (Piece& p : _pieces)
            if (engine::Transform* tr = p.transform.Get()) tr->SetLocalScale(Vec3(anim2.Evaluate(t)));
    };
    if (engine::Transform* root = piesesRoot.Get()) root->SetLocalScale(Vec3(1));
    for (Piece& p : _pieces)
        if (engine::Transform* tr = p.transform.Get()) tr->SetLocalScale(Vec3(1));
    float t = 0;
    while (t < 1) {
        co_await engine::NextFrame{};
        // A blast of no duration ends at once rather than dividing by zero.
        t = time > 0 ? t + engine::Time::Delta() / time : 1;
        apply(t);
    }
}

// ---- Floating_FX ----

void Floating_FX::OnStart() { _offset = isSync ? 0 : engine::Random::Range(0.f, 2 * std::numbers::pi_v<float>); }

void Floating_FX::OnFrame() {
    constexpr float pi = std::numbers::pi_v<float>;
    // Peers read the same clock, so equal speeds and a zero offset keep them in step.
    const float t = static_cast<float>(engine::Time::Now()) * speedFloat + _offset;
    if (engine::Transform* a = p1.Get()) {
        // Position and angles are overwritten, so a placement given to p1 itself is lost; place
        // its parent instead. The two tilts run a quarter period apart, which makes the lean
        // circle round rather than rock.
        a->SetLocalPosition({0, 0.2f * std::sin(t), 0});
        a->SetLocalEuler({6 * std::sin(t + pi / 4), 0, 6 * std::sin(t + 3 * pi / 4)});
    }
    if (engine::Transform* b = p2.Get()) b->Rotate({0, 100 * speedRot * engine::Time::Delta(), 0});
}

// ---- HammerFX, LavaFX ----

void HammerFX::OnStart() {
    const engine::Transform* s = sender.Get();
    if (!s) return;
    const Vec3 at = s->Position();
    transform().SetPosition({at.x, transform().Position().y, at.z});
}

void LavaFX::OnStart() {
    // The camera is looked up once; with no main camera at this moment the plane stays where it
    // stands.
    if (engine::render::Camera* cam = engine::render::Camera::Main()) _camera = &cam->transform();
}

void LavaFX::OnFrame() {
    const engine::Transform* cam = _camera.Get();
    if (!cam) return;
    const Vec3 p = transform().Position();
    transform().SetPosition({p.x, p.y, cam->Position().z + 55});
}

// ---- Trails_Anim ----

engine::Vec2 Trails_Anim::Offset(const engine::render::MeshRenderer& trail) {
    if (!trail.material) return {0, 0};
    return {trail.material->GetFloat(MAIN_TEX_OFFSET_X), trail.material->GetFloat(MAIN_TEX_OFFSET_Y)};
}

void Trails_Anim::SetOffset(engine::render::MeshRenderer& trail, engine::Vec2 offset) {
    if (!trail.material) return;
    trail.material->SetFloat(MAIN_TEX_OFFSET_X, offset.x);
    trail.material->SetFloat(MAIN_TEX_OFFSET_Y, offset.y);
}

void Trails_Anim::OnStart() {
    for (engine::render::MeshRenderer* trail : {trail_L.Get(), trail_R.Get()}) {
        if (!trail || !trail->material) continue;
        // Each trail sweeps on its own: it gets a material of its own, like the shared one.
        auto own = engine::render::Material::Create(trail->material->Kind(), trail->material->GetColor());
        if (auto tex = trail->material->GetTexture("_MainTex")) own->SetTexture("_MainTex", tex);
        // Replacing the material keeps the sweep of one trail from showing on others that share
        // it. Only the kind, colour and main texture are carried over.
        trail->material = own;
        // An x offset of 1 is the rest state, the same value Sweep() ends on.
        SetOffset(*trail, {1, 0});
    }
}

void Trails_Anim::LPlay() { Play(trail_L.Get(), puff_L.Get(), _left); }
void Trails_Anim::RPlay() { Play(trail_R.Get(), puff_R.Get(), _right); }

void Trails_Anim::Play(engine::render::MeshRenderer* trail, engine::ParticleSystem* puff,
                       engine::RoutineHandle& handle) {
    if (puff) {
        puff->transform().SetLocalScale(Vec3(engine::Random::Range(1.f, 1.5f)));
        puff->Clear();
        puff->Play();
    }
    if (!trail) return;
    // A repeated event restarts the sweep from its beginning instead of letting two routines fight
    // over one offset.
    StopRoutine(handle);
    handle = StartRoutine(Sweep(trail));
}

// Takes the x offset from 1 to 0 in 0.15 s and back to 1 in 0.1 s: 0.05 s after the start it is
// 0.1 / 0.15, about 0.67. The exact end values are set after each loop, as the last frame rarely
// falls on them.
engine::Routine Trails_Anim::Sweep(engine::Ref<engine::render::MeshRenderer> trail) {
    const float in = 0.15f, out = 0.1f;
    double end = engine::Time::Now() + in;
    while (engine::Time::Now() < end) {
        if (auto* r = trail.Get()) SetOffset(*r, {static_cast<float>((end - engine::Time::Now()) / in), 0});
        co_await engine::NextFrame{};
    }
    if (auto* r = trail.Get()) SetOffset(*r, {0, 0});
    const double start = engine::Time::Now();
    end = start + out;
    while (engine::Time::Now() < end) {
        if (auto* r = trail.Get()) SetOffset(*r, {static_cast<float>((engine::Time::Now() - start) / out), 0});
        co_await engine::NextFrame{};
    }
    if (auto* r = trail.Get()) SetOffset(*r, {1, 0});
}

// ---- Test_01 ----

void Test_01::OnCreated() {
    if (!transform().Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void Test_01::OnFrame() {
    engine::render::Shader::SetGlobalColor("_ShadowColor", color);
    // This is the same global value that the BlinkFX component writes, so with both active the
    // later write in a frame wins.
    engine::render::Shader::SetGlobalFloat("BlinkFX", v);
}

}  // namespace swarmline
