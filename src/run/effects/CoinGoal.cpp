/*
 * Steers live particles towards an icon of the interface after the particle system has simulated
 * them. Each late frame it finds the icon, moves the system to the anchor's screen position as
 * seen by the interface camera, then edits the particles in a buffer and writes them back. Without
 * an icon or a particle system the frame is skipped.
 */
#include "run/effects/CoinGoal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/types/VibrationConfig.h"
#include "run/camera/CameraManager.h"

namespace swarmline {

using engine::Vec3;

std::function<engine::Transform*()>& ParticleSystemGoal_FX2::CoinIconFinder() {
    static std::function<engine::Transform*()> finder;
    return finder;
}

// Stays 0 for the first half of the life, then rises as a cubic: age 0.75 gives u = 0.5 and a pull
// of 0.25. The clamp holds it at 1 from about age 0.9.
float ParticleSystemGoal_FX2::Pull(float age) {
    if (age <= 0.5f) return 0;
    const float u = 2 * (age - 0.5f);
    return std::clamp(2 * u * u * u, 0.f, 1.f);
}

void ParticleSystemGoal_FX2::OnStart() {
    targetScale = Vec3(1);
    camMain = engine::render::Camera::Main();
    if (!target && CoinIconFinder()) target = CoinIconFinder()();
    if (CameraGUI* gui = CameraGUI::Instance()) cameraGUI = gui->GetCamera();
}

void ParticleSystemGoal_FX2::OnLateFrame() {
    if (!target && CoinIconFinder()) target = CoinIconFinder()();
    engine::Transform* icon = target.Get();
    if (!icon || !particleSystem) return;
    targetPos = icon->Position();

    // Keep the system where its anchor in the world shows on screen, just in front of the icon.
    engine::render::Camera* world = camMain.Get();
    engine::render::Camera* gui = cameraGUI.Get();
    if (world && gui && particleSystem->transform().Parent()) {
        const Vec3 screen = world->WorldToScreenPoint(particleSystem->transform().Parent()->Position());
        const Vec3 p = gui->ScreenToWorldPoint(screen);
        particleSystem->transform().SetPosition({p.x, p.y, targetPos.z - 1});
    }

    const int n = particleSystem->GetParticles(array1);
    bool arrived = false;
    for (int i = 0; i < n; ++i) {
        engine::Particle& q = array1[i];
        // A particle without a start lifetime counts as fully aged, which avoids a division by
        // zero.
        const float age = q.startLifetime > 0 ? 1 - q.remainingLifetime / q.startLifetime : 1;
        const float k = Pull(age);
        if (k <= 0) continue;
        q.position += k * (targetPos - q.position);
        if (glm::distance(q.position, targetPos) < 0.1f) {
            q.remainingLifetime = 0;
            arrived = true;
            if (vibration) vibration->Vibrate();
            if (auto* sounds = sound::SoundSystem::Instance())
                sounds->PlayOneShot(sound::SoundEvents::SOUND_REWARD, nullptr);
        }
    }
    if (n > 0) particleSystem->SetParticles({array1.data(), static_cast<size_t>(n)});
    if (arrived) icon->SetLocalScale(targetScale * 2.f);
    // At 60 frames a second ease is 0.5, so an icon just doubled already shows at 1.5; the clamp
    // stops long frames from overshooting.
    const float ease = std::clamp(engine::Time::Delta() * 30, 0.f, 1.f);
    icon->SetLocalScale(glm::mix(icon->LocalScale(), targetScale, ease));
}

}  // namespace swarmline
