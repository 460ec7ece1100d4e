/*
 * Lets walkers, sheep and birds roam inside a rectangular area, and feeds the sail's material. The
 * creatures share Wander, which moves along dir until the mover leaves the area, then steps back,
 * picks a new heading and pauses before setting off again. OnPause and OnSetOff let a subclass
 * switch its animation at those moments. SinglePedestrians steers a walker taken from the pool,
 * while Sheep and Bird move their own transform inside square.
 */
#include "meta/pedestrians/Wanderers.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "meta/pedestrians/Pedestrian.h"

namespace swarmline::meta {
namespace {

engine::Vec3 RandomHorizontal() {
    const float a = glm::radians(engine::Random::Range(0.f, 360.f));
    return {std::cos(a), 0, std::sin(a)};
}

engine::Quat Facing(engine::Vec3 heading) {
    return glm::angleAxis(std::atan2(heading.x, heading.z), engine::Vec3{0, 1, 0});
}

}  // namespace

// The area's local scale is its full size around its centre: a size of 10 at x = 0 reaches from -5
// to 5, edges included. Height and the area's rotation play no part.
bool AreaWanderer::Inside(const engine::Transform& area, engine::Vec3 p) const {
    const engine::Vec3 c = area.Position(), size = area.LocalScale();
    return std::abs(p.x - c.x) <= size.x / 2 && std::abs(p.z - c.z) <= size.z / 2;
}

// Inside compares positions with a local scale, which matches the true size only while the parents
// do not scale it.
bool AreaWanderer::ParentAtUnitScale() const {
    const engine::Transform* parent = transform().Parent();
    if (!parent) return true;
    const engine::Vec3 s = parent->LossyScale();
    return glm::all(glm::lessThan(glm::abs(s - engine::Vec3{1}), engine::Vec3{1e-4f}));
}

void AreaWanderer::HideMarker() {
    if (mr) mr->SetEnabled(false);
}

void AreaWanderer::Wander(engine::Transform& mover, const engine::Transform& area, float speed, bool turn,
                          float pause) {
    const float dt = engine::Time::Delta();
    pos = mover.Position();
    const engine::Vec3 step = glm::length(dir) > 1e-6f ? glm::normalize(dir) * dt * speed : engine::Vec3{0};
    if (Inside(area, pos) && !isStop) {
        if (!isRun) {
            // The heading found before the pause takes effect only now, since stepping back still
            // needs the old one.
            if (glm::length(dirTest) > 1e-6f) dir = dirTest;
            isRun = true;
            OnSetOff();
        }
        pos += glm::length(dir) > 1e-6f ? glm::normalize(dir) * dt * speed : engine::Vec3{0};
        if (turn && glm::length(pos - posOld) > 1e-6f)
            mover.SetRotation(glm::slerp(mover.Rotation(), Facing(dir), std::clamp(dt * 10, 0.f, 1.f)));
    } else if (!Inside(area, pos)) {
        // Goes back along the old heading, again each frame until the mover is inside.
        pos -= step;
        dirTest = RandomHorizontal() * 0.5f;
        // A pause begins only if half a unit along the new heading lies inside; otherwise the next
        // frame tries another.
        if (Inside(area, pos + dirTest) && !isStop) {
            isStop = true;
            isRun = false;
            OnPause();
            waitTime = pause;
            time = 0;
        }
    }
    time += dt;
    if (isStop && time > waitTime) isStop = false;
    posOld = pos;
    // Height always comes from the area, so the mover stays on its plane.
    mover.SetPosition({pos.x, area.Position().y, pos.z});
}

// ---- SinglePedestrians ----

void SinglePedestrians::OnStart() {
    HideMarker();
    dir = RandomHorizontal();
    auto* pool = PedestrianPool::instance;
    if (!pool) return;
    engine::GameObject& walker = pool->spawnFromPool(transform().Position(), engine::Quat{1, 0, 0, 0});
    walker.transform().SetLocalScale(engine::Vec3{SCALE_DEFAULT});
    walker.transform().SetPosition(transform().Position());
    pedestrianTrans = walker;
    pedestrian = walker.GetComponent<Pedestrian>();
    if (pedestrian) {
        // A path left from earlier use would pull the walker away from Wander, and state Single
        // leaves its turning to Wander.
        pedestrian->building = nullptr;
        pedestrian->state = Pedestrian::State::Single;
        pedestrian->Run();
        if (pedestrian->mr) pedestrian->mr->SetColor(pool->pedastrianSingleColor);
    }
    // Made a sibling, not a child, as this object's scale is the size of the area and would
    // stretch the walker. The scale is set again in case the new parent changed it.
    walker.transform().SetParent(transform().Parent(), true);
    walker.transform().SetLocalScale(engine::Vec3{SCALE_DEFAULT});
}

void SinglePedestrians::OnSetOff() {
    if (pedestrian) pedestrian->Run();
}

void SinglePedestrians::OnPause() {
    if (pedestrian) pedestrian->Idle();
}

void SinglePedestrians::OnFrame() {
    if (!pedestrianTrans || !ParentAtUnitScale()) return;
    // A pause length is drawn every frame, but Wander keeps only the one from the frame in which a
    // pause begins.
    Wander(pedestrianTrans->transform(), transform(), kSpeed, true, engine::Random::Range(3.f, 4.f));
}

// ---- Sheep ----

void Sheep::OnStart() {
    HideMarker();
    dir = RandomHorizontal();
}

void Sheep::OnFrame() {
    if (!square || !ParentAtUnitScale()) return;
    Wander(transform(), *square, kSpeed, true, 1);
    // Height swings between 0.95 and 1.05 while depth does the opposite, and width changes by a
    // tenth of that.
    const float a = 0.05f * std::sin(10 * static_cast<float>(engine::Time::Now()));
    transform().SetLocalScale({1 - 0.1f * a, 1 + a, 1 - a});
}

// ---- Bird ----

void Bird::OnStart() {
    HideMarker();
    dir = RandomHorizontal();
    // Without this start value the first frame would take the whole distance from the stored
    // default as movement.
    if (bird_p2) birdPosOld = bird_p2->Position();
}

void Bird::OnFrame() {
    if (!square) return;
    Wander(transform(), *square, kSpeed, false, 1);
    const float t = static_cast<float>(engine::Time::Now());
    if (bird_p1) {
        bird_p1->SetLocalRotation(
            glm::angleAxis(glm::radians(rotSpeed * engine::Time::Delta()), engine::Vec3{0, 1, 0}) *
            bird_p1->LocalRotation());
        // Bobs between -2 and 2 units of local height, while the line above adds to the spin.
        bird_p1->SetLocalPosition(engine::Vec3{0, 1, 0} * 2.f * std::sin(t));
    }
    if (bird_p2) {
        bird_p2->SetLocalScale(engine::Vec3{1.2f + 0.2f * std::sin(t)});
        const engine::Vec3 now = bird_p2->Position(), moved = now - birdPosOld;
        // Turns toward its own horizontal movement since the last frame; when nearly still it
        // keeps its heading.
        if (moved.x * moved.x + moved.z * moved.z > 1e-8f) bird_p2->SetRotation(Facing(moved));
        birdPosOld = now;
    }
}

// ---- Sail ----

void Sail::OnFrame() {
    if (!mr || !mr->material) return;
    // Written every frame, so a change to either field shows at once.
    mr->material->SetFloat("_Intensive", intensive);
    mr->material->SetFloat("_Wind", wind);
}

}  // namespace swarmline::meta
