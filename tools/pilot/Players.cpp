#include "pilot/Players.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/flow/GameManager.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "meta/location/MetaGame.h"
#include "pilot/Driver.h"
#include "run/bonus/BonusWheels.h"
#include "run/bows/Bows.h"
#include "run/cannon/BlockTower.h"
#include "run/cannon/Cannon.h"
#include "run/control/Controller.h"
#include "run/crowd/RunLayers.h"
#include "run/gates/Gate.h"
#include "run/human/Human.h"
#include "run/obstacles/Obstacles.h"

namespace pilot {
namespace {

using engine::Vec2;
using engine::Vec3;
using swarmline::TypeLevel;

/// Where the finger rests on the screen while steering: low in the middle, clear of the buttons.
constexpr float kFingerY = 700;
/// The finger starts anew at the middle when it comes this close to a side of the screen.
constexpr float kFingerMargin = 80;

template <class T, class F>
void ForEachInScene(F&& f) {
    for (const auto& root : engine::SceneManager::Active().Roots())
        for (T* t : root->GetComponentsInChildren<T>()) f(*t);
}

/// Whether a collider met ahead hurts the crowd: killer volumes, pit zones, and the solid parts of an
/// obstacle other than the ramp (which only makes figures jump).
bool Hurts(const engine::Collider& collider) {
    const engine::GameObject& o = collider.gameObject();
    if (o.GetComponentInParent<swarmline::Human>(true)) return false;  // a figure, ours or an enemy
    if (o.Layer() == swarmline::RunLayers::kRoad) return false;        // the kerbs of any tile
    if (o.GetComponentInParent<swarmline::KillerHuman>(true) || o.GetComponentInParent<swarmline::PitTrigerEvent>(true))
        return true;
    const auto* obstacle = o.GetComponentInParent<swarmline::Obstacle>(true);
    if (!obstacle || dynamic_cast<const swarmline::Ramp*>(obstacle)) return false;
    return !collider.IsTrigger();
}

}  // namespace

// ---- what the players see ----

namespace {

/// How far ahead of the crowd's front the players look at most (the next gate row), and how far behind it.
constexpr float kLookAhead = 40;
constexpr float kLongestCrowd = 16;
/// What a tile holds may reach this far beyond the length it declares (a swinging arm, a lock).
constexpr float kTilePad = 10;

/// The radius of a sphere around the collider's world centre that holds it whole, at any turn.
float BoundingRadius(const engine::Collider& c) {
    const Vec3 s = glm::abs(c.transform().LossyScale());
    const float scale = std::max({s.x, s.y, s.z});
    if (const auto* b = dynamic_cast<const engine::BoxCollider*>(&c)) return glm::length(b->Size()) / 2 * scale;
    if (const auto* b = dynamic_cast<const engine::SphereCollider*>(&c)) return b->Radius() * scale;
    if (const auto* b = dynamic_cast<const engine::CapsuleCollider*>(&c))
        return (b->Radius() + b->Height() / 2) * scale;
    if (const auto* b = dynamic_cast<const engine::CylinderCollider*>(&c))
        return std::hypot(b->Radius(), b->Height() / 2) * scale;
    if (const auto* b = dynamic_cast<const engine::ConeCollider*>(&c))
        return std::hypot(b->Radius(), b->Height() / 2) * scale;
    if (const auto* b = dynamic_cast<const engine::HullCollider*>(&c)) {
        float r = 0;
        for (const Vec3& p : b->Points()) r = std::max(r, glm::length(p - c.Center()));
        return r * scale;
    }
    return std::numeric_limits<float>::max();  // a shape not known here: always asked
}

/// The bonus gate whose wheel is up, looked for over the whole scene.
swarmline::BonusGate* WheelUp() {
    swarmline::BonusGate* wheel = nullptr;
    ForEachInScene<swarmline::BonusGate>([&](swarmline::BonusGate& g) {
        if (const engine::GameObject* menu = g._menuSubGame.Get(); menu && menu->ActiveInHierarchy()) wheel = &g;
    });
    return wheel;
}

}  // namespace

RunView RunView::Read() {
    RunView v;
    swarmline::ICrowd* crowd = swarmline::GameManager::CrowdPlayer.Get();
    if (!crowd) {
        v.wheel = WheelUp();
        return v;
    }
    v.crowd = true;
    v.position = crowd->GetTransform().Position();
    v.figures = crowd->CountHuman();
    v.front = v.back = v.position.z;
    for (const swarmline::Human* h : crowd->Humans()) {
        const Vec3 p = h->transform().Position();
        v.halfWidth = std::max(v.halfWidth, std::abs(p.x - v.position.x));
        v.front = std::max(v.front, p.z);
        v.back = std::min(v.back, p.z);
    }
    v.halfWidth = std::min(v.halfWidth, 3.0f);
    if (const swarmline::BaseLevel* level = swarmline::GameManager::LevelActive())
        v.finishZ = level->FinishPosition().z;
    else
        v.finishZ = std::numeric_limits<float>::max();
    if (const auto* controller = crowd->GetTransform().gameObject().GetComponent<swarmline::Controller>())
        v.speedZ = controller->SpeedZ();
    v.clampX = swarmline::Controller::ClampBounds.x > 0 ? swarmline::Controller::ClampBounds.x : 3.2f;

    // One pass over what is switched on. A figure holds nothing the players read, and a tile far from
    // the crowd nothing they look at.
    const float zLow = std::min(v.back, v.front - kLongestCrowd) - 4, zHigh = v.front + kLookAhead + 1;
    const auto visit = [&](const engine::GameObject& o) {
        if (o.GetComponent<swarmline::Human>()) return false;
        if (const auto* tile = o.GetComponent<swarmline::BaseTile>()) {
            const float z = o.transform().Position().z;
            if (z + tile->Lenght() + kTilePad < zLow || z - kTilePad > zHigh) return false;
        }
        for (const auto& component : o.Components()) {
            engine::Component* c = component.get();
            if (auto* gate = dynamic_cast<swarmline::BonusGate*>(c)) {
                if (const engine::GameObject* menu = gate->_menuSubGame.Get(); menu && menu->ActiveInHierarchy())
                    v.wheel = gate;
                continue;
            }
            if (!c->IsActiveAndEnabled()) continue;
            if (const auto* collider = dynamic_cast<const engine::Collider*>(c)) {
                const Vec3 at = collider->WorldCenter();
                const float r = BoundingRadius(*collider);
                if (at.z + r >= zLow && at.z - r <= zHigh && Hurts(*collider)) v.hazards.push_back({collider, at, r});
            } else if (const auto* rotor = dynamic_cast<const swarmline::Rotor*>(c)) {
                // A turning bar is read by the circle it sweeps, not by where it points this moment.
                const engine::Transform* arm = rotor->anchorAction.Get();
                const auto* bar = arm ? arm->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
                if (!bar) continue;
                const Vec3 at = arm->Position();
                if (at.z < v.back - 4 || at.z > v.front + kLookAhead) continue;
                v.sweeps.push_back({at.x, at.z, bar->Size().x / 2});
            } else if (const auto* side = dynamic_cast<const swarmline::GateSide*>(c)) {
                if (!side->Block()) v.sides.push_back({side, side->transform().Position()});
            } else if (const auto* lock = dynamic_cast<const swarmline::ShootableLock*>(c)) {
                v.locks.push_back({lock->transform().Position(), lock->HealthLeft()});
            }
        }
        return true;
    };
    for (const auto& root : engine::SceneManager::Active().Roots()) root->Visit(visit, false);
    return v;
}

namespace {

/// About how many arrows a crowd that keeps to one lane puts into its lock before reaching it at z. Bows are
/// handed out at the row's start, so the crowd counts as armed from there on.
float ArrowsBefore(const RunView& view, float lockZ) {
    constexpr float kReload = 0.4f;
    constexpr float kLaneHalf = 1.85f;  // half a lane of a two-sided row
    const float speed = std::max(view.speedZ, 1.0f);
    const float seconds = std::max(lockZ - std::max(view.front, lockZ - 17.5f), 0.f) / speed;
    const float inLane = std::min(1.0f, kLaneHalf / std::max(view.halfWidth, 0.3f));
    return static_cast<float>(view.figures) * inLane * seconds / kReload;
}

}  // namespace

std::vector<GateOption> NextGateRow(const RunView& view, float reach) {
    std::vector<GateOption> row;
    if (!view.crowd) return row;
    float nearest = std::numeric_limits<float>::max();
    for (const RunView::Side& s : view.sides)
        if (s.at.z >= view.front - 0.2f && s.at.z <= view.front + reach) nearest = std::min(nearest, s.at.z);
    for (const auto& [side, p] : view.sides) {
        if (p.z < view.front - 0.2f || p.z > view.front + reach || p.z >= nearest + 1.0f) continue;
        int result = side->GetResultCount(view.figures);
        // The locks still shut in front of a row, read from their labels like the player would.
        for (const auto& [at, hp] : view.locks)
            if (std::abs(at.x - p.x) < 0.5f && at.z < p.z && at.z > p.z - 3) {
                // A shut lock bars its side: worth taking only if the arrows still to come wear it down.
                if (hp - 1 > ArrowsBefore(view, at.z)) result = view.figures;
            }
        row.push_back({p.x, p.z, result});
    }
    std::sort(row.begin(), row.end(), [](const GateOption& a, const GateOption& b) { return a.x < b.x; });
    return row;
}

namespace {

/// Whether a ball there could touch one of the hazards read.
bool Near(const RunView& view, Vec3 ball, float radius) {
    for (const RunView::Hazard& h : view.hazards) {
        const float reach = h.radius + radius;
        const Vec3 d = ball - h.centre;
        if (glm::dot(d, d) <= reach * reach) return true;
    }
    return false;
}

bool IsHazard(const RunView& view, const engine::Collider* c) {
    return std::any_of(view.hazards.begin(), view.hazards.end(),
                       [c](const RunView::Hazard& h) { return h.collider == c; });
}

}  // namespace

Footprint Ahead(const RunView& view, float x, float reach) {
    // Balls the size of a figure swept over the crowd's footprint and on ahead: a query that starts inside
    // a hazard sees it too, and the low row finds spikes waiting under the road.
    constexpr float kBall = 0.55f;
    const float hw = std::max(view.halfWidth, 0.3f);
    const int across = std::max(1, static_cast<int>(std::ceil(2 * hw / (2 * kBall))));
    Footprint out{reach, 0};
    int hit = 0;
    for (int i = 0; i <= across; ++i) {
        // Figures that would stand beyond the kerb are squeezed in against it.
        const float at =
            std::clamp(x - hw + 2 * hw * static_cast<float>(i) / static_cast<float>(across), -view.clampX, view.clampX);
        // A figure thrown far behind (the boss flings them) is no longer part of the crowd's footprint.
        bool blocked = false;
        for (const Vec3& disc : view.sweeps) {
            const float dx = std::max(std::abs(at - disc.x) - kBall, 0.f);
            const float z0 = std::max(view.back, view.front - kLongestCrowd), z1 = view.front + reach;
            const float dz = disc.y < z0 ? z0 - disc.y : (disc.y > z1 ? disc.y - z1 : 0.f);
            if (dx * dx + dz * dz < disc.z * disc.z) {
                out.clear = std::min(out.clear, std::max(disc.y - disc.z - view.front, 0.f));
                blocked = true;
            }
        }
        for (float z = std::max(view.back, view.front - kLongestCrowd); z <= view.front + reach && !blocked; z += 1.0f)
            for (float y : {-0.2f, 0.6f}) {
                const Vec3 ball{at, view.position.y + y, z};
                if (!Near(view, ball, kBall)) continue;
                for (const engine::Collider* c :
                     engine::Physics::OverlapSphere(ball, kBall, engine::kAllLayers, engine::QueryTriggers::Collide))
                    if (IsHazard(view, c)) {
                        out.clear = std::min(out.clear, std::max(z - view.front, 0.f));
                        blocked = true;
                        break;
                    }
                if (blocked) break;
            }
        hit += blocked ? 1 : 0;
    }
    out.blocked = static_cast<float>(hit) / static_cast<float>(across + 1);
    return out;
}

float ClearAhead(const RunView& view, float x, float reach) { return Ahead(view, x, reach).clear; }

bool SlideClear(const RunView& view, float x) {
    // Sideways the crowd covers about a unit every few frames: what lies within a few units ahead of its
    // front, and beside it, matters on the way.
    constexpr float kNear = 4;
    const float step = x > view.position.x ? 0.5f : -0.5f;
    for (float at = view.position.x; (step > 0 ? at < x : at > x); at += step)
        if (ClearAhead(view, at, kNear) < kNear) return false;
    return ClearAhead(view, x, kNear) >= kNear;
}

// ---- the finger ----

void Finger::SteerTo(const RunView& view, float target) {
    const float error = target - view.position.x;
    // The controller moves the crowd by finger dx x sensitivity x frame time; aim to close a quarter of
    // the gap each frame, at most as fast as the controller takes it.
    const float dt = engine::Time::Delta() > 0 ? engine::Time::Delta() : 1.0f / 60;
    const float sense = std::max(swarmline::Saves::MouseSenceX().Value(), 0.05f);
    float dx = error * 0.25f / (sense * dt);
    const float most = std::min(swarmline::Controller::CLAMP_DELTA_X * dt, 60.0f);
    dx = std::clamp(dx, -most, most);
    if (std::abs(error) < 0.05f) dx = 0;
    Slide(dx);
}

void Finger::Slide(float dx) {
    if (!_held) {
        _x = engine::Screen::kWidth / 2;
        _driver.Press({_x, kFingerY});
        _held = true;
        return;
    }
    const float next = _x + dx;
    if (next < kFingerMargin || next > engine::Screen::kWidth - kFingerMargin) {
        // Out of room: lift the finger; it lands in the middle again on the next frame.
        _driver.Release();
        _held = false;
        return;
    }
    _x = next;
    _driver.MoveTo({_x, kFingerY});
}

void Finger::Lift() {
    if (_held) {
        _driver.Release();
        _held = false;
    } else {
        _driver.Frames(1);
    }
}

// ---- runners ----

namespace {

/// Picks the gate that leaves the most figures, then dodges what lies in the coming metres; centred
/// otherwise, which also keeps it centred in fights.
class BestRunner : public Runner {
public:
    void Frame(Finger& finger, const RunView& view) override {
        if (_frame++ % 4 == 0) _target = Plan(view);
        finger.SteerTo(view, _target);
    }

private:
    float Plan(const RunView& view) {
        const float limit = std::max(view.clampX - view.halfWidth * 0.5f, 0.f);
        float target = 0;
        const std::vector<GateOption> row = NextGateRow(view, 40);
        if (!row.empty()) {
            const GateOption* best = &row.front();
            for (const GateOption& g : row)
                if (g.result > best->result) best = &g;
            target = best->x;
        }
        target = std::clamp(target, -limit, limit);
        // Dodging: the way to the target is kept unless something hurts there within the lookahead;
        // then the nearest clear lane wins, or the one that stays clear longest.
        constexpr float kReach = 14;
        if (ClearAhead(view, target, kReach) >= kReach && SlideClear(view, target)) return target;
        // Where no lane is clear (a wide crowd beside thorns), the one that leaves the fewest figures in
        // the way wins; the crowd may then lean on the kerb.
        const float edge = std::max(view.clampX - 0.3f, limit);
        float bestX = view.position.x, bestScore = -1e9f;
        for (float x = -edge; x <= edge + 1e-3f; x += 0.5f) {
            const Footprint ahead = Ahead(view, x, kReach);
            float score =
                ahead.clear * 4 - ahead.blocked * 60 - std::abs(x - view.position.x) - std::abs(x - target) * 0.5f;
            if (std::abs(x) > limit) score -= 6;    // figures on the kerb's side may be pushed off
            if (!SlideClear(view, x)) score -= 40;  // crossing a hazard alongside costs figures
            if (score > bestScore) bestScore = score, bestX = x;
        }
        return bestX;
    }

    int _frame = 0;
    float _target = 0;
};

/// Random drags: a new random aim every so often, reached with a finger held down.
class CarelessRunner : public Runner {
public:
    explicit CarelessRunner(uint64_t seed) : _rng(seed ^ 0xc2b2ae3d27d4eb4full) {}
    void Frame(Finger& finger, const RunView& view) override {
        if (engine::Time::Now() >= _next) {
            _target = std::uniform_real_distribution<float>(-view.clampX, view.clampX)(_rng);
            _next = engine::Time::Now() + std::uniform_real_distribution<double>(0.4, 2.0)(_rng);
            _lift = std::uniform_real_distribution<float>(0, 1)(_rng) < 0.25f;
        }
        if (_lift)
            finger.Lift();
        else
            finger.SteerTo(view, _target);
    }

private:
    std::mt19937_64 _rng;
    double _next = 0;
    float _target = 0;
    bool _lift = false;
};

class IdleRunner : public Runner {
public:
    void Frame(Finger& finger, const RunView&) override { finger.Lift(); }
};

// ---- finales ----

/// The stairs and the chest: the crowd climbs by itself; the finger stays off.
class StairFinale : public Finale {
public:
    void Frame(Driver&, Finger& finger, const RunView&) override { finger.Lift(); }
};

/// The boss fight runs by itself once the crowd reaches the boss: run in on the centre line, then let go.
class BossFinale : public Finale {
public:
    void Frame(Driver&, Finger& finger, const RunView& view) override {
        if (std::abs(view.position.x) > 0.1f)
            finger.SteerTo(view, 0);
        else
            finger.Lift();
    }
};

/// Where the reticle must stand for a shot to strike `target`. The cannon turns its launch axis to the
/// point the reticle's camera ray reaches at the aim radius, and a fired figure flies straight along that
/// axis: the point wanted is where the line from the muzzle through the target crosses the sphere of that
/// radius around the camera.
std::optional<Vec2> ReticleFor(const engine::render::Camera& camera, Vec3 muzzle, Vec3 target) {
    const Vec3 eye = camera.transform().Position();
    const Vec3 d = target - muzzle, m = muzzle - eye;
    const float r = swarmline::AimCannonController::RADIUS_RAYCAST_AIM_SPHERE;
    const float a = glm::dot(d, d), b = 2 * glm::dot(d, m), c = glm::dot(m, m) - r * r;
    const float disc = b * b - 4 * a * c;
    Vec3 point = target;
    if (a > 1e-6f && disc >= 0) point = muzzle + d * ((-b + std::sqrt(disc)) / (2 * a));
    const Vec3 s = camera.WorldToScreenPoint(point);
    if (s.z <= 0) return std::nullopt;  // behind the camera
    return Vec2{s.x, s.y};
}

/// The cannon: once the crowd has loaded it, a press starts the firing and the held finger drags the
/// reticle (it follows a share of the drag each frame) onto the lowest block still standing, or onto the
/// gold block once it is there.
class CannonFinale : public Finale {
public:
    ~CannonFinale() override {
        if (_driver && _held) _driver->Release();
    }

    void Frame(Driver& driver, Finger& finger, const RunView&) override {
        _driver = &driver;
        if (finger.Held()) {
            finger.Lift();
            return;
        }
        swarmline::UI* ui = swarmline::UI::Instance();
        swarmline::AimCannonController* aim = nullptr;
        swarmline::LaunchCannon* cannon = nullptr;
        swarmline::BlockTowerController* tower = nullptr;
        ForEachInScene<swarmline::AimCannonController>([&](swarmline::AimCannonController& c) { aim = &c; });
        ForEachInScene<swarmline::LaunchCannon>([&](swarmline::LaunchCannon& c) { cannon = &c; });
        ForEachInScene<swarmline::BlockTowerController>([&](swarmline::BlockTowerController& c) { tower = &c; });
        engine::render::Camera* camera = engine::render::Camera::Main();
        const std::optional<Vec3> target = tower ? Target(*tower) : std::nullopt;
        const engine::Transform* muzzle = cannon ? cannon->_launch.Get() : nullptr;
        if (!ui || ui->CurrentPanelId() != swarmline::CANNON || !aim || !aim->IsStart() || !camera || !muzzle ||
            !target) {
            Release(driver);
            return;
        }
        const std::optional<Vec2> want = ReticleFor(*camera, muzzle->Position(), *target);
        if (!want) {
            Release(driver);
            return;
        }
        if (!_held) {
            _at = {engine::Screen::kWidth / 2, engine::Screen::kHeight * 0.4f};
            driver.Press(_at);
            _held = true;
            return;
        }
        // The reticle moves by the finger's move x its speed x the frame time.
        const Vec3 p = aim->Position();
        const float dt = engine::Time::Delta() > 0 ? engine::Time::Delta() : 1.0f / 60;
        const float gain = std::max(aim->moveSpeed * dt, 1e-3f);
        Vec2 move = (*want - Vec2{p.x, p.y}) * 0.5f / gain;
        const float most = 90;
        if (glm::length(move) > most) move *= most / glm::length(move);
        const Vec2 next = _at + move;
        if (next.x < kFingerMargin || next.x > engine::Screen::kWidth - kFingerMargin || next.y < kFingerMargin ||
            next.y > engine::Screen::kHeight - kFingerMargin) {
            Release(driver);  // out of room: the finger lands again in the middle
            return;
        }
        _at = next;
        driver.MoveTo(_at);
    }

private:
    static std::optional<Vec3> Target(const swarmline::BlockTowerController& tower) {
        if (const engine::GameObject* gold = tower.FinalBlock()) return gold->transform().Position();
        std::optional<Vec3> lowest;
        for (const swarmline::BlockTowerInfo& info : tower.Records()) {
            const engine::Transform* t = info.BlockTransform.Get();
            if (!t || info.IsDestoy) continue;
            const Vec3 at = t->Position();
            if (glm::distance(at, info.StartPosition) > swarmline::BlockTowerController::FALLEN_DISTANCE) continue;
            if (!lowest || at.y < lowest->y - 0.3f || (at.y < lowest->y + 0.3f && std::abs(at.x) < std::abs(lowest->x)))
                lowest = at;
        }
        return lowest;
    }

    void Release(Driver& driver) {
        if (_held) {
            driver.Release();
            _held = false;
        } else {
            driver.Frames(1);
        }
    }

    Driver* _driver = nullptr;
    bool _held = false;
    Vec2 _at{0};
};

}  // namespace

std::unique_ptr<Runner> MakeRunner(Skill skill, uint64_t seed) {
    switch (skill) {
        case Skill::Best:
            return std::make_unique<BestRunner>();
        case Skill::Careless:
            return std::make_unique<CarelessRunner>(seed);
        case Skill::Idle:
            break;
    }
    return std::make_unique<IdleRunner>();
}

std::unique_ptr<Finale> MakeFinale(TypeLevel type) {
    switch (type) {
        case TypeLevel::STAIR:
        case TypeLevel::STAIR_IMPROVEMENT:
            return std::make_unique<StairFinale>();
        case TypeLevel::BOSS:
            return std::make_unique<BossFinale>();
        case TypeLevel::CANNON:
            return std::make_unique<CannonFinale>();
        case TypeLevel::SHIP_ATTACK:
        case TypeLevel::UNDEFINED:
            break;
    }
    return nullptr;
}

// ---- the bonus wheel ----

bool StopBonusWheel(Driver& driver, Finger& finger, const RunView& view, Skill skill) {
    swarmline::BonusGate* wheel = view.wheel;
    if (!wheel) return false;
    if (finger.Held()) {
        finger.Lift();
        return true;
    }
    // The best player waits for the arrow over the richest sector; the others tap at once.
    const int richest = static_cast<int>(
        std::max_element(std::begin(swarmline::BonusGate::kHumans), std::end(swarmline::BonusGate::kHumans)) -
        std::begin(swarmline::BonusGate::kHumans));
    if (skill != Skill::Best || wheel->GetSector() == richest) {
        // The whole wheel screen is its stop button.
        const engine::Transform& menu = wheel->_menuSubGame->transform();
        for (const VisibleButton& b : driver.Buttons())
            for (const engine::Transform* t = &b.object->transform(); t; t = t->Parent())
                if (t == &menu) {
                    driver.Tap(b.at);
                    return true;
                }
    }
    driver.Frames(1);
    return true;
}

std::string DescribeButtons(const Driver& driver) {
    std::string out;
    for (const VisibleButton& b : driver.Buttons()) {
        if (!out.empty()) out += ", ";
        out += b.caption.empty() ? "(" + b.object->Name() + ")" : "\"" + b.caption + "\"";
    }
    return out.empty() ? "none" : out;
}

}  // namespace pilot
