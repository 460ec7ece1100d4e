/*
 * Holds a crowd's list of figures and turns game events into orders for all of them. OnStart fills
 * the list and hands its address, with that of the count event, to the creator, which has to
 * happen before figures are added. Losses take the figure off the list first, then move it out of
 * the crowd's object, report the count and check for an empty crowd. In a fight the figures head
 * for the shared fight point, and afterwards for the crowd's own transform, which is first moved
 * to their mean. The leader figure is kept ahead of its neighbours in the physics step.
 */
#include "run/crowd/Crowd.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/sound/SoundDrivers.h"
#include "foundation/sound/SoundSystem.h"
#include "run/bows/Bows.h"
#include "run/control/Controller.h"
#include "run/crowd/RunLayers.h"
#include "run/fight/Fight.h"
#include "run/human/Human.h"
#include "run/human/HumanCreator.h"

namespace swarmline {

using engine::Vec3;

namespace {
// A length near zero gives a zero vector, not a division by zero, so a figure standing right on a
// push's origin gets no force.
Vec3 Unit(Vec3 d) {
    float len = glm::length(d);
    return len < 1e-5f ? Vec3(0) : d / len;
}
bool ChunkAbove(const engine::GameObject& o) { return o.GetComponentInParent<IChunk>(true) != nullptr; }

/// Distance, in units, beyond which `PushFrom` pushes no harder: a crowd's figures stand well within it.
/// A figure further away, one still running up from a corridor behind, say, was thrown further than it
/// could run back before the next push, and so further at every push, for good.
constexpr float kPushFromReach = 10;

/// Scaled seconds that figures thrown by a burst move swept: a burst throws the edge figures at some twenty
/// units a second, fast enough to pass through a side wall in one step, and the figures' drag has them
/// back at a running pace well within it. Swept for good, figures held short of a boss in a long run.
constexpr float kSweptSeconds = 1;

/// Packed figures take a little more than the hexagonal cell of their sphere: they jostle as they run.
constexpr float kJostle = 1.2f;
/// What the crowd's body keeps clear of the steering bound on the side it is steered to, and the least
/// half-width it narrows to there, in units.
constexpr float kSpineEdgeMargin = 0.4f;
constexpr float kSpineLeastHalfWidth = 1.6f;
}  // namespace

Human* Crowd::Lead() const { return _lead.Get(); }

float Crowd::SpineHalfLength(int count, float figureRadius, float halfWidth) {
    if (count <= 0 || !(figureRadius > 0) || !(halfWidth > 0)) return 0;
    const float area = static_cast<float>(count) * 2 * std::sqrt(3.0f) * figureRadius * figureRadius * kJostle;
    const float disc = glm::pi<float>() * halfWidth * halfWidth;
    // A stadium: a disc of that half-width cut in two along the road, a rectangle between the halves.
    return area > disc ? (area - disc) / (4 * halfWidth) : 0;
}

// The first figure's sphere stands for all of them. An empty crowd gives 0, and through it a spine
// of no length.
float Crowd::FigureRadius() const {
    const engine::SphereCollider* sphere = _humans.empty() ? nullptr : _humans.front()->_sphere;
    return sphere ? sphere->Radius() : 0;
}

// The radius of one round disc with the same packed area that SpineHalfLength uses: 200 figures of
// radius 0.25 give about 4.1.
float Crowd::BodyRadius() const {
    const float r = FigureRadius();
    return std::sqrt(static_cast<float>(CountHuman()) * 2 * std::sqrt(3.0f) * r * r * kJostle / glm::pi<float>());
}

float Crowd::SpineHalfWidth() const {
    const float bound = Controller::ClampBounds.x;
    if (!(bound > 0)) return 0;
    // Steered towards a side, the crowd narrows on it and lengthens, and so still clears the wall there.
    return std::max(bound - std::abs(transform().Position().x) - kSpineEdgeMargin, kSpineLeastHalfWidth);
}

Vec3 Crowd::RunTarget(Vec3 from) const {
    const Vec3 centre = transform().Position();
    const float half = SpineHalfLength(CountHuman(), FigureRadius(), SpineHalfWidth());
    // The nearest point of the spine along the road. With a half-length of 2.4, a figure 5 units
    // ahead of the centre aims 2.4 ahead, while one 1 unit behind keeps its z and is drawn in
    // sideways alone.
    return {centre.x, centre.y, std::clamp(from.z, centre.z - half, centre.z + half)};
}

void Crowd::OnEnabled() {
    EventManager::StartListening("I_READY_SELFDESTROY", this, &Crowd::OnHumanReadySelfDestroy);
    EventManager::StartListening("FIRST_CONTACT_WITH_ENEMY", this, &Crowd::OnFirstContactEvent);
    EventManager::StartListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", this, &Crowd::OnPlayerAllDestroyed);
    EventManager::StartListening("WIN", this, &Crowd::OnWin);
}

void Crowd::OnDisabled() {
    EventManager::StopListening("I_READY_SELFDESTROY", this, &Crowd::OnHumanReadySelfDestroy);
    EventManager::StopListening("FIRST_CONTACT_WITH_ENEMY", this, &Crowd::OnFirstContactEvent);
    EventManager::StopListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", this, &Crowd::OnPlayerAllDestroyed);
    EventManager::StopListening("WIN", this, &Crowd::OnWin);
}

void Crowd::OnDestroyed() { _humans.clear(); }

void Crowd::OnStart() {
    std::vector<Human*> found;
    gameObject().Visit(
        [&](const engine::GameObject& o) {
            if (!o.ActiveSelf()) return false;
            if (Human* h = o.GetComponent<Human>()) found.push_back(h);
            return true;
        },
        false);
    _humans = std::move(found);
    // The creator gets pointers to this crowd's own list and event, not copies, so both must stay
    // where they are while it uses them.
    if (_creator) _creator->Init(&_humans, &_onChangeCountHumans);
    Idle();
    // Asks for one figure fewer than the target, whatever number was found above: a target of 10
    // asks for 9. A crowd that belongs to a chunk gets no starting formation.
    if (!ChunkAbove(gameObject())) AddHumanFormation(_targetCountOnStart - 1);
    ReportCount();
    if (_audioSource && transform().Parent()) _audioSource->transform().SetParent(transform().Parent(), true);
    if (_bowsSystem) _bowsSystem->Init(*this);
    // Sent last, so that listeners find the list, the creator and the bows already set up.
    EventManager::EmitEvent("DID_INIT_CROWD", this);
}

void Crowd::ReportCount() { _onChangeCountHumans.Invoke(CountHuman()); }

bool Crowd::Remove(Human& hum) {
    auto it = std::find(_humans.begin(), _humans.end(), &hum);
    if (it == _humans.end()) return false;
    _humans.erase(it);
    return true;
}

// Acts once per crowd. Without a handler on the object the flag stays unset and DeadCallBack is
// not invoked; with one, the handler runs before the callback.
void Crowd::CheckEmpty() {
    if (!_humans.empty() || _didAllDestroy) return;
    BaseAllDestroy* handler = gameObject().GetComponent<BaseAllDestroy>();
    if (!handler) return;
    handler->AllHumanDestroy();
    _didAllDestroy = true;
    DeadCallBack.Invoke(*this);
}

void Crowd::OnHumanReadySelfDestroy(const Payload& p) {
    Human* h = p.Get<Human>();
    // Each enabled crowd hears this event. Remove fails for a figure from another crowd, so just
    // the owner goes on.
    if (!h || !Remove(*h)) return;
    h->Dead();
    // Moved out of the crowd's object, so that the fallen figure is not carried along as the crowd
    // runs on.
    h->transform().SetParent(transform().Parent(), true);
    ReportCount();
    CheckEmpty();
    if (auto* sounds = sound::SoundSystem::Instance()) {
        // A Controller on the same object marks the player's crowd, whose last figure has a sound
        // of its own.
        if (gameObject().GetComponent<Controller>() && CountHuman() <= 0)
            sounds->PlayOneShot(sound::SoundEvents::DEAD_PLAYER_LAST, nullptr);
        else
            sounds->Play(sound::SoundEvents::DEAD_PLAYER, _audioSource, 0, 0);
    }
}

// For a figure that leaves alive: it is counted out as a dead one is, but Dead is not called and
// no sound is played.
void Crowd::UnparentFromCrow(Human& hum) {
    if (!Remove(hum)) return;
    hum.transform().SetParent(transform().Parent(), true);
    ReportCount();
    CheckEmpty();
}

void Crowd::DropAway(Human& hum, Vec3 force) {
    Remove(hum);
    hum.transform().SetParent(transform().Parent(), true);
    hum.PhysicsDrop(force);
    ReportCount();
    CheckEmpty();
}

// Unlike AddHuman, this passes a callback that ends in EndAddHumans. The Ref covers a crowd
// destroyed before the creator calls back.
void Crowd::AddHumanBatch(int count) {
    if (_creator)
        _creator->AddHumanBatch(count, [self = engine::Ref<Crowd>(this)] {
            if (Crowd* c = self.Get()) c->EndAddHumans();
        });
}

void Crowd::AddHuman(int count) {
    if (_creator) _creator->AddHumans(count);
}

void Crowd::AddHumanFormation(int count) {
    if (_creator) _creator->AddHumansFormation(count, _formationOnStart);
}

void Crowd::AddHumanOnStart(int count) {
    if (_creator) _creator->AddHumansOnStart(count);
}

void Crowd::KillHuman(int count) {
    // A negative count kills none, and one above the crowd's size kills them all.
    const int n = std::min(std::max(count, 0), CountHuman());
    // A copy, because taking a figure off _humans while looping over it would invalidate the
    // iteration.
    std::vector<Human*> victims(_humans.begin(), _humans.begin() + n);
    for (Human* h : victims) h->KillFight();
    EndAddHumans();
}

// Run after a batch is added and after KillHuman. It points every figure at the crowd again, which
// takes in new ones, and then runs the callback that the controller has chained itself onto.
void Crowd::EndAddHumans() {
    for (Human* h : _humans) h->SetTargetMove(&transform());
    EventManager::EmitEvent("PLAYER_END_ADD", CountHuman());
    if (_endAddHumansCallback) _endAddHumansCallback();
}

void Crowd::CreateBlinkFX() {
    if (_blickPlayerFX) _blickPlayerFX->Instantiate(transform().Position(), engine::Quat(1, 0, 0, 0), &transform());
}

// A burst of equal strength at any distance, varied by 0.7 to 1.3 for each figure so that they do
// not fly off in step.
void Crowd::PushFromNormalize(Vec3 fromPoint, float sizeForce) {
    std::vector<engine::Ref<Human>> thrown;
    for (Human* h : _humans) {
        Vec3 dir = Unit(h->transform().Position() - fromPoint);
        float r = engine::Random::Range(0.7f, 1.3f);
        if (engine::Rigidbody* rb = h->Rb()) {
            rb->SetContinuous(true);
            rb->AddForce(dir * sizeForce * r, engine::ForceMode::Force);
            thrown.emplace_back(h);
        }
    }
    // A second burst within the first one's second restarts the time; the old routine would
    // otherwise end the swept movement too early.
    StopRoutine(_corSwept);
    _corSwept = StartRoutine(SweptWhileThrown(std::move(thrown)));
}

// Held as Refs because figures may be destroyed during the wait.
engine::Routine Crowd::SweptWhileThrown(std::vector<engine::Ref<Human>> thrown) {
    co_await engine::Seconds{kSweptSeconds};
    for (const engine::Ref<Human>& h : thrown)
        if (Human* hu = h.Get(); hu && hu->Rb()) hu->Rb()->SetContinuous(false);
}

// Unlike the normalized burst, the force grows with distance up to the reach: before the random
// factor, a figure 4 units away gets 4 times sizeForce and one 25 away gets 10 times.
void Crowd::PushFrom(Vec3 fromPoint, float sizeForce) {
    for (Human* h : _humans) {
        Vec3 d = h->transform().Position() - fromPoint;
        if (const float len = glm::length(d); len > kPushFromReach) d *= kPushFromReach / len;
        float r = engine::Random::Range(0.7f, 1.3f);
        if (h->Rb()) h->Rb()->AddForce(d * sizeForce * r, engine::ForceMode::Force);
    }
}

void Crowd::Shrink(int countRound, float coeffSize) {
    // One shrink at a time: a new call replaces whatever rounds were left.
    StopRoutine(_corShrink);
    _corShrink = StartRoutine(ShrinkRoutine(countRound, coeffSize));
}

engine::Routine Crowd::ShrinkRoutine(int countRound, float coeffSize) {
    while (countRound > 0) {
        const Vec3 c = transform().Position();
        for (Human* h : _humans)
            if (h->Rb()) h->Rb()->AddForce(Unit(c - h->transform().Position()) * coeffSize, engine::ForceMode::Force);
        --countRound;
        // One round of pulls per physics step. The wait lies outside the loop over the figures, so
        // the list may change between rounds without upsetting an iteration.
        co_await engine::NextPhysicsStep{};
    }
}

void Crowd::PullFormationLongPiramid(std::function<void()> callback, std::function<void(int)> callbackCountRows) {
    if (_creator)
        _creator->PullFormationLongPiramid(_humans, 0.4f, 0.9f, 1, 2, std::move(callback),
                                           std::move(callbackCountRows));
}

void Crowd::UnFormationLongPiramid(std::function<void()> callback) {
    if (_creator) _creator->UnFormationLongPiramid(_humans, std::move(callback));
}

void Crowd::MakeFormationPyramid() {
    if (_creator) _creator->MakeFormationPyramid(_humans, -0.5f, 1.0f);
}
void Crowd::MakeFormationVerticalLine() {
    if (_creator && !_humans.empty()) _creator->MakeFormationVerticalLine(_humans, 1.0f, 0.5f, 2);
}
void Crowd::MakeFormationLongPyramid() {
    if (_creator) _creator->MakeFormationLongPyramid(_humans, 0.4f, 1.0f, 1, 1);
}

Human* Crowd::GetUpperHuman() {
    Human* best = nullptr;
    for (Human* h : _humans)
        if (!best || h->transform().Position().y > best->transform().Position().y) best = h;
    return best;
}

void Crowd::Idle() {
    for (Human* h : _humans) h->Idle();
}
void Crowd::Run() {
    for (Human* h : _humans) h->Run();
}
void Crowd::Dance() {
    for (Human* h : _humans) h->Dance();
}
void Crowd::SoundRunPlay() {
    if (_soundRun) _soundRun->PlaySound();
}
void Crowd::SoundRunStop() {
    if (_soundRun) _soundRun->StopSound();
}
void Crowd::InitArcherAttak(Crowd& crowdAttak) {
    // Goes by the object tree, not by _humans, so figures below the crowd that are not on the list
    // are reached too.
    for (Human* h : gameObject().GetComponentsInChildren<Human>(true)) h->InitArcherAttak(crowdAttak);
}
void Crowd::InitTowerAttak(Crowd& crowdAttak) {
    for (IEnemyTower* t : gameObject().GetComponentsInChildren<IEnemyTower>(true)) t->InitTowerAttak(crowdAttak);
}
void Crowd::BreakTargetMove() {
    for (Human* h : _humans) h->SetTargetMove(nullptr);
}

bool Crowd::HasJumpHumans() const {
    return std::any_of(_humans.begin(), _humans.end(), [](Human* h) { return h->IsJump(); });
}

Human* Crowd::GetForwardHuman() const { return GetForwardHuman(_humans); }

// Gives null for an empty list, and the earliest entry when several share the greatest z.
Human* Crowd::GetForwardHuman(const std::vector<Human*>& list) {
    Human* best = nullptr;
    for (Human* h : list)
        if (!best || h->transform().Position().z > best->transform().Position().z) best = h;
    return best;
}

// Sorts a full copy of the list by z and keeps the front part, leaving the crowd's own order
// untouched. Asking for 5 of 3 figures gives 3, and zero or less gives an empty result. The
// caller's vector is reused, so its capacity carries over between calls.
void Crowd::GetForwardHuman(int amount, std::vector<Human*>& out) const {
    out.clear();
    if (amount <= 0) return;
    out.assign(_humans.begin(), _humans.end());
    const size_t n = std::min<size_t>(amount, out.size());
    std::stable_sort(out.begin(), out.end(),
                     [](Human* a, Human* b) { return a->transform().Position().z > b->transform().Position().z; });
    out.resize(n);
}

Human* Crowd::GetCenteringHuman(const std::vector<Human*>& list) const {
    Human* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    const Vec3 c = transform().Position();
    for (Human* h : list) {
        Vec3 d = h->transform().Position() - c;
        // Squared distances rank the same as real ones and save the root; height counts in them
        // too.
        float s = glm::dot(d, d);
        if (s < bestD) {
            bestD = s;
            best = h;
        }
    }
    return best;
}

void Crowd::OnFirstContactWithEnemy() {
    engine::Transform* point = PointFight::Instance() ? &PointFight::Instance()->transform() : nullptr;
    for (Human* h : _humans) {
        // Besides marking the figure, this stops Leader::OnPhysicsStep from moving it ahead during
        // the fight.
        h->stateFight = true;
        h->SetTargetFightPoint(point);
    }
    Run();
}

void Crowd::OnFirstContactEvent(const Payload& p) {
    const Vec3* at = p.Get<Vec3>();
    if (!at) return;
    // The point is moved before the event goes out, so that listeners read the new position.
    if (PointFight* pf = PointFight::Instance()) pf->transform().SetPosition(*at);
    EventManager::EmitEvent("UPDATE_FIGHT_POSITION");
}

void Crowd::AllEnemyInCrowdDestroy() {
    // Done first, so that the transform the figures are then sent to already lies in their midst.
    CenteringPositionRelativeHumans();
    for (Human* h : _humans) {
        h->stateFight = false;
        h->SetTargetFightPoint(&transform());
    }
}

void Crowd::CenteringPositionRelativeHumans() {
    // An empty crowd has no mean to move to: it stays where it is.
    if (_humans.empty()) return;
    Vec3 mean(0);
    for (Human* h : _humans) mean += h->transform().Position();
    mean /= static_cast<float>(_humans.size());
    // Moves the crowd to its figures without moving them in the world. With the crowd at z = 10
    // and the mean at 13 the offset is -3: the crowd goes to 13 and carries its child figures 3
    // forward, and the loop takes each back by 3.
    const Vec3 offset = transform().Position() - mean;
    transform().SetPosition(transform().Position() - offset);
    for (Human* h : _humans) h->transform().SetPosition(h->transform().Position() + offset);
    EventManager::EmitEvent("CENTERING_CROWD_RELATIVE_HUMANS_COMPLETE", offset);
}

void Crowd::AttachNeutralCrowd(Crowd& other) {
    for (Human* h : other._humans) {
        h->gameObject().SetLayer(RunLayers::kPlayer);
        h->Run();
    }
    engine::GameObject::Destroy(other.gameObject());
}

void Crowd::OnPlayerAllDestroyed(const Payload&) {
    for (Human* h : _humans) {
        h->Dance();
        h->SetTargetFightPoint(nullptr);
    }
}

void Crowd::OnWin(const Payload&) {
    for (Human* h : _humans) {
        h->Dance();
        h->SetTargetMove(nullptr);
        h->DisableColliders();
    }
}

// ---- Leader ----

void Leader::OnStart() {
    _crowd = gameObject().GetComponentInParent<Crowd>(true);
    _human = gameObject().GetComponent<Human>();
    // Room for more figures than stand round the leader in a packed crowd, and for every figure of a big
    // one touched once: running, the leader's step allocates nothing.
    _humansOverlap.reserve(64);
    _hashTouched.reserve(1024);
}

void Leader::OnPhysicsStep() {
    Human* human = _human.Get();
    Crowd* crowd = _crowd.Get();
    if (!human || !crowd || human->stateFight) return;
    engine::Physics::OverlapSphere(transform().Position(), _radiusOverlap, _humansOverlap, 1u << RunLayers::kPlayer);
    if (_humansOverlap.empty()) return;
    // The check for an empty result above is what makes this first element valid.
    engine::Collider* best = _humansOverlap[0];
    for (engine::Collider* c : _humansOverlap)
        if (c->transform().Position().z > best->transform().Position().z) best = c;
    const Vec3 front = best->transform().Position();
    // Puts the leader ahead of the foremost figure nearby, on the crowd's centre line: with an
    // offset of 0.5 and a front at z = 20, it goes to 20.5. A leader that is itself foremost, or
    // already that far ahead, stays put.
    if (&best->gameObject() != &gameObject() && transform().Position().z < front.z + _offsetZ)
        transform().SetPosition({crowd->transform().Position().x, transform().Position().y, front.z + _offsetZ});
}

void Leader::OnCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject();
    if (!other) return;
    // The ids are kept sorted by inserting at the place found, which the binary search relies on.
    // An object already touched returns here, so the search up its parents happens once for each.
    auto it = std::lower_bound(_hashTouched.begin(), _hashTouched.end(), other->Id());
    if (it != _hashTouched.end() && *it == other->Id()) return;
    _hashTouched.insert(it, other->Id());
    // Touching a boss makes the leader's body kinematic, so that forces and collisions no longer
    // push it about.
    if (other->GetComponentInParent<IBossBody>(true))
        if (Human* h = _human.Get(); h && h->Rb()) h->Rb()->SetKinematic(true);
}

}  // namespace swarmline
