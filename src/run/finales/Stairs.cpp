/*
 * Runs the stairs finale from the crowd's entry to the reward. Enter() trims the crowd, has it
 * form a pyramid, centres it, changes its speed and creates the camera target. Each figure that
 * meets a step leaves the crowd there, and the step's "STAIRS_STEP_COLLISION" event drives both
 * the camera target and the reward. When the crowd's last figure is gone, the destroy event brings
 * confetti and lights a step. The improved variant can also be climbed to the top, where the
 * pyramid dissolves, the remaining figures dance and a chest throws out its coins.
 */
#include "run/finales/Stairs.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/sound/SoundSystem.h"
#include "run/control/Controller.h"
#include "run/crowd/Crowd.h"
#include "run/finales/FinaleMoves.h"
#include "run/finales/StairRules.h"
#include "run/human/Human.h"
#include "screens/upgrades/IncomeRule.h"

namespace swarmline {

namespace {

// The identity rotation; w comes first.
const engine::Quat kNoRotation(1, 0, 0, 0);

bool OnPlayerLayer(const engine::GameObject& o) { return engine::Layers::Name(o.Layer()) == "PLAYER"; }

sound::SoundSystem* Sound() { return sound::SoundSystem::Instance(); }

/// The figure behind a contact, when it still belongs to a crowd.
Human* CrowdedHuman(engine::Collider& other) {
    if (!OnPlayerLayer(other.gameObject())) return nullptr;
    Human* human = other.gameObject().GetComponentInParent<Human>(true);
    // Figures that have already left for a step have no crowd and are filtered out here, so they
    // cannot trigger the finale again.
    return human && human->GetCrowd() ? human : nullptr;
}

void SetLabel(engine::GameObject& o, const std::string& text) {
    if (auto* t = o.GetComponentInChildren<engine::ui::Text>(true)) t->text = text;
}

}  // namespace

// ---- StairStep ----

void StairStep::Init(int number) {
    _number = number;
    if (!_renderer) _renderer = gameObject().GetComponentInChildren<engine::render::MeshRenderer>(true);
    // Must run before the step is lit, or the lit material would be remembered as the one to go
    // back to.
    if (auto* r = _renderer.Get()) _startMaterial = r->material;
}

void StairStep::EnableCompleteMaterial() {
    if (auto* r = _renderer.Get(); r && _material) r->material = _material;
}

void StairStep::DisableCompleteMaterial() {
    if (auto* r = _renderer.Get(); r && _startMaterial) r->material = _startMaterial;
}

// There is no separate flag: a step is complete exactly while its renderer holds the complete
// material.
bool StairStep::IsComplete() const {
    const auto* r = _renderer.Get();
    return r && _material && r->material == _material;
}

// Casts back from 50 units out on the +x side, so the ray meets the outer face first; +x counts as
// left. On a miss `point` is left as it was.
bool StairStep::GetLeftEadg(engine::Vec3& point) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform().Position() + engine::Vec3(50, 0, 0), {-1, 0, 0}, hit)) return false;
    point = hit.point;
    return true;
}

// The mirror image of GetLeftEadg(): starts on the -x side and casts towards +x.
bool StairStep::GetRightEadg(engine::Vec3& point) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform().Position() + engine::Vec3(-50, 0, 0), {1, 0, 0}, hit)) return false;
    point = hit.point;
    return true;
}

void StairStep::OnTriggerEnter(engine::Collider& other) {
    const engine::Handle who = other.gameObject().GetHandle();
    // The handle list lets each object count once per step, however often it enters the trigger
    // again.
    if (!OnPlayerLayer(other.gameObject()) || std::find(_touched.begin(), _touched.end(), who) != _touched.end())
        return;
    Human* human = CrowdedHuman(other);
    if (!human) return;
    engine::Transform& t = human->transform();
    const engine::Vec3 p = t.Position();
    // Lines the figure up with this step in z while keeping its own x and height.
    t.SetPosition({p.x, p.y, transform().Position().z - _offset.z});
    _touched.push_back(who);
    // The figure leaves the crowd before the event goes out, because listeners read the crowd's
    // count to learn whether anyone is still climbing.
    human->GetCrowd()->UnparentFromCrow(*human);
    human->Idle();
    EventManager::EmitEvent("STAIRS_STEP_COLLISION", Payload(this));
}

// ---- PointLookCameraStairs ----

bool PointLookCameraStairs::Has(Step s) const {
    return std::find(_updater.begin(), _updater.end(), s) != _updater.end();
}

void PointLookCameraStairs::Remove(Step s) { std::erase(_updater, s); }

void PointLookCameraStairs::Init(Crowd& crowd, std::vector<StairStep*> stairs) {
    _crowd = &crowd;
    _stairs.assign(stairs.begin(), stairs.end());
    // Follow is queued first and Grow is added behind it, so within a frame the target moves along
    // the ground before its height is set.
    _updater.push_back(Step::Follow);
}

void PointLookCameraStairs::StopMoveForwardSync() { Remove(Step::Follow); }
void PointLookCameraStairs::StopGrow() { Remove(Step::Grow); }

void PointLookCameraStairs::OnEnabled() {
    EventManager::StartListening("STAIRS_STEP_COLLISION", this, &PointLookCameraStairs::OnStep);
}
void PointLookCameraStairs::OnDisabled() {
    EventManager::StopListening("STAIRS_STEP_COLLISION", this, &PointLookCameraStairs::OnStep);
}

void PointLookCameraStairs::OnStep(const Payload& p) {
    Crowd* crowd = _crowd.Get();
    if (!crowd || crowd->CountHuman() == 0) {
        // With no figure left to climb, the target stops where it is.
        _updater.clear();
        return;
    }
    // Only the first step touched sets up the climb; later ones would reset its starting point.
    if (_didTouchUpperStair) return;
    _startPosition = _lastPosition = transform().Position();
    _didTouchUpperStair = p.Get<StairStep>();
    Human* upper = crowd->GetUpperHuman();
    // The highest figure marks how far up this crowd can get. Without one, the target's own height
    // is used.
    _maxAltitude = upper ? upper->transform().Position().y : transform().Position().y;
    _updater.push_back(Step::Grow);
}

void PointLookCameraStairs::OnFrame() {
    // A snapshot: a step may empty the chain.
    const std::vector<Step> steps = _updater;
    for (Step s : steps) {
        // A step removed earlier in this frame is skipped, and one added during the loop waits for
        // the next frame.
        if (!Has(s)) continue;
        engine::Transform& t = transform();
        switch (s) {
            case Step::Follow: {
                Crowd* crowd = _crowd.Get();
                if (!crowd) break;
                // Taken before the move, so that Grow can work out this frame's displacement from
                // it.
                _lastPosition = t.Position();
                const engine::Vec3 c = crowd->transform().Position();
                t.SetPosition({c.x, t.Position().y, c.z});
                break;
            }
            case Step::Grow: {
                Crowd* crowd = _crowd.Get();
                if (!crowd) break;
                engine::Vec3 p = t.Position();
                // The height is set outright from the distance covered since the first step, not
                // added up frame by frame, so it does not drift.
                p.y = (crowd->transform().Position().z - _startPosition.z) * COEFF_HEIGHT_DIVIATE_LENGHT;
                t.SetPosition(p);
                const StairStep* last = _stairs.empty() ? nullptr : _stairs.back().Get();
                const float lastY = last ? last->transform().Position().y : 0;
                const float start = _maxAltitude - _beforeOffsetStartFriction;
                // Braking applies only to a crowd whose top lies below the last stair. A taller
                // one keeps the target rising until StopGrow() or until the crowd is empty.
                if (_maxAltitude < lastY && start > 0 && p.y > start && !_isFriction) {
                    _isFriction = true;
                    _updater.clear();
                    const float dt = engine::Time::Delta();
                    // Converts the displacement to units per frame at 60 frames a second: 0.1
                    // units in 0.02 s is 5 a second, or about 0.083. A zero frame time gives no
                    // movement instead of a division by zero.
                    _directionMove = dt > 0 ? (p - _lastPosition) / dt / 60.0f : engine::Vec3(0);
                    _updater.push_back(Step::Brake);
                }
                break;
            }
            case Step::Brake: {
                const float y = t.Position().y;
                // k runs from 0 where braking starts to 1 at the top height. With a top of 10, a
                // braking distance of 4 and a height of 8, k is 0.5 and the target moves at 1 -
                // 0.25 = 0.75 of its speed.
                const float k = std::clamp(1 - (_maxAltitude - y) / _beforeOffsetStartFriction, 0.0f, 1.0f);
                t.SetPosition(t.Position() + _directionMove * (1 - k * k));
                if (glm::dot(_directionMove, _directionMove) < _sqrLenghtTrgetMoveForStop) _updater.clear();
                break;
            }
        }
    }
}

// ---- EndPyramidBase ----

StairStep* EndPyramidBase::Stair(int i) const {
    // Gives null for an index outside the list, so callers may pass -1 or the index below the
    // first stair.
    return i >= 0 && i < static_cast<int>(_stairs.size()) ? _stairs[static_cast<size_t>(i)].Get() : nullptr;
}

void EndPyramidBase::OnStart() {
    // -1 means that no stair has been reached, so stair 0 still counts as higher.
    _indexLastStep = -1;
    _stairs.clear();
    const auto stairs = gameObject().GetComponentsInChildren<StairStep>(true);
    for (size_t i = 0; i < stairs.size(); ++i) {
        StairStep& s = *stairs[i];
        // A stair's number is its position in the child list; labels, rewards and the "higher than
        // before" tests rely on that order running upwards.
        s.Init(static_cast<int>(i));
        _stairs.emplace_back(&s);
        if (!_prefTextCoeff) continue;
        // Labels hang under the finale rather than under their step, and the 90 degree turn about
        // x lays them flat.
        engine::GameObject& label = _prefTextCoeff->Instantiate(s.transform().Position() + OFFSET_TEXT,
                                                                engine::FromEuler({90, 0, 0}), &transform());
        SetLabel(label, StairLabel(static_cast<int>(i)));
    }
    GameManager::WinType = _winType;
}

void EndPyramidBase::OnEnabled() { Listen(true); }
void EndPyramidBase::OnDisabled() { Listen(false); }

// Two handlers listen to the crowd's destroy event. Whatever is added in one branch has to be
// removed in the other, or a disabled finale would still be called.
void EndPyramidBase::Listen(bool on) {
    if (on) {
        EventManager::StartListening("STAIRS_STEP_COLLISION", this, &EndPyramidBase::OnStapCollisionRelay);
        EventManager::StartListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", this, &EndPyramidBase::AddConfettyWin);
        EventManager::StartListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", this, &EndPyramidBase::AllPlayerDestroy);
    } else {
        EventManager::StopListening("STAIRS_STEP_COLLISION", this, &EndPyramidBase::OnStapCollisionRelay);
        EventManager::StopListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", this, &EndPyramidBase::AddConfettyWin);
        EventManager::StopListening("ALL_HUMAN_IN_CROWD_PALYER_DESTROY", this, &EndPyramidBase::AllPlayerDestroy);
    }
}

bool EndPyramidBase::Enter(engine::Collider& entry, engine::Collider& other, std::function<void()> formed) {
    // The entry's enabled state is the one-time guard: it is switched off below, so the rest of
    // the crowd passing through does not start the finale again.
    if (!entry.Enabled()) return false;
    Human* human = CrowdedHuman(other);
    if (!human) return false;
    Crowd& crowd = *human->GetCrowd();
    _crowd = &crowd;
    _controller = crowd.gameObject().GetComponent<Controller>();
    // The figures beyond the limit go from the head of the list, one at a time.
    const int excess = ExcessHumans(crowd.CountHuman(), _maxHumans);
    for (int i = 0; i < excess && !crowd.Humans().empty(); ++i) {
        Human* head = crowd.Humans().front();
        // Leaving the crowd takes the figure out of the list, so the next pass finds a new head.
        // With 130 figures and a limit of 100, this runs 30 times.
        crowd.UnparentFromCrow(*head);
        engine::GameObject::Destroy(head->gameObject());
    }
    GameManager::AllPlayerDestroyToWin = true;
    if (auto* common = gameObject().GetComponent<sound::IAudioSource>())
        common->PlaySound(sound::SoundEvents::CONSTRUCT_PYRAMID);
    crowd.PullFormationLongPiramid(std::move(formed), nullptr);
    // A static flag, like AllPlayerDestroyToWin above: both stay set after this object is gone
    // until other code changes them.
    Controller::BlockingMoveSite = true;
    entry.SetEnabled(false);
    StartRoutine(CameraDelay());
    StartRoutine(Centring());
    StartRoutine(SpeedChange());
    if (_prefCameraStairs) {
        engine::Transform* parent = transform().Parent();
        // Created at the crowd's position, so the camera target starts where the crowd is.
        engine::GameObject& target = _prefCameraStairs->Instantiate(crowd.transform().Position(), kNoRotation, parent);
        auto* look = target.GetComponent<PointLookCameraStairs>();
        if (!look) look = &target.Add<PointLookCameraStairs>();
        std::vector<StairStep*> stairs;
        for (const auto& s : _stairs)
            if (s) stairs.push_back(s.Get());
        // The target gets its crowd and stairs before the event hands its transform to the camera.
        look->Init(crowd, stairs);
        _pointLookCamera = look;
        EventManager::EmitEvent("INIT_CAMERA_TARGET_SMOOTH_DAMP", Payload(&target.transform()));
    }
    EventManager::EmitEvent("ON_FINISH_STAIR");
    return true;
}

engine::Routine EndPyramidBase::CameraDelay() {
    co_await engine::Seconds(_delayPrestart);
    EventManager::EmitEvent("CAMERA_NEW_STATE", Payload(std::string("PreStair")));
}

engine::Routine EndPyramidBase::Centring() {
    while (Crowd* crowd = _crowd.Get()) {
        // Each physics step moves at most the given amount and the last lands exactly on 0: with a
        // limit of 0.1, x goes 0.25, 0.15, 0.05, 0. The crowd is looked up again each time because
        // it may be destroyed meanwhile.
        if (!StepToCentre(crowd->transform(), SPEED_CENTERING_CROWD)) break;
        co_await engine::NextPhysicsStep();
    }
}

engine::Routine EndPyramidBase::SpeedChange() {
    Controller* controller = _controller.Get();
    if (!controller) co_return;
    const float start = controller->SpeedZ();
    const float target = start * MULTIPLY_FINISH_SPEED;
    // t falls by 2 a second, so the change takes half a second; at t = 0.5 the speed is midway
    // between start and target.
    for (float t = 1; t > 0;) {
        if (Controller* c = _controller.Get()) c->SetSpeedZ(target + std::clamp(t, 0.0f, 1.0f) * (start - target));
        t -= 2 * engine::Time::Delta();
        co_await engine::EndOfFrame();
    }
}

void EndPyramidBase::Reward(int n, bool firstStairSound) {
    _indexLastStep = n;
    // Replaces the earlier amount instead of adding to it, so the highest stair decides. Stair 6
    // with 50 earned gives (5 * 0.2 + 1) * 50 = 100 before the income upgrade.
    GameManager::CashCouins = ApplayUpgradeIncome(StairCoinsBeforeIncome(n, GameConfig::EarnedStairs()));
    if (_vibroStair) _vibroStair->Vibrate();
    if (n == 0 && firstStairSound) {
        if (auto* common = gameObject().GetComponent<sound::IAudioSource>()) {
            // Ends the pyramid sound that Enter() started on the same source before the win sound
            // takes over.
            common->StopSound();
            common->PlaySound(sound::SoundEvents::WIN_SOUND);
        }
        EventManager::EmitEvent("STAIRS_STEP_FIRST_COLLISION_ON_LEVEL");
    }
    if (auto* s = Sound()) s->Play(sound::SoundEvents::STAIR_RUN_UP, _audioSource.Get(), 0, _lastPitch);
    // Each rewarded stair sounds at a pitch shifted by one more step.
    _lastPitch += _deltaChangePitch;
}

engine::Transform& EndPyramidBase::ConfettyParent(StairStep&) { return transform(); }

void EndPyramidBase::AddConfettyWin(const Payload&) {
    if (!_crowd && !_pointLookCamera) return;  // the crowd never reached the finale
    // The stair below the last one reached carries the printed factor that was paid;
    // AllPlayerDestroy() lights the same one.
    const int below = _indexLastStep - 1;
    if (_stairs.empty() || below >= static_cast<int>(_stairs.size())) return;
    if (auto* s = Sound()) s->Play(sound::SoundEvents::STAIR_SALUTE, _audioSourceConfetty.Get());
    // The salute still sounds when only stair 0 was reached, but there is no stair below it to
    // hold confetti.
    if (below < 0) return;
    StairStep* stair = Stair(below);
    engine::Vec3 left, right;
    // Both edges must be found before anything is created, so confetti does not appear on one side
    // alone.
    if (!stair || !_prefParticleConfetty || !stair->GetLeftEadg(left) || !stair->GetRightEadg(right)) {
        engine::Log::Warn("Error Confetty{}", _indexLastStep);
        return;
    }
    engine::Transform& parent = ConfettyParent(*stair);
    _prefParticleConfetty->Instantiate(left + OFFSET_FX_LEFT, kNoRotation, &parent);
    _prefParticleConfetty->Instantiate(right + OFFSET_FX_RIGHT, kNoRotation, &parent);
}

void EndPyramidBase::AllPlayerDestroy(const Payload&) {
    if (!_crowd && !_pointLookCamera) return;
    if (_indexLastStep >= static_cast<int>(_stairs.size())) return;
    if (StairStep* stair = Stair(_indexLastStep - 1)) stair->EnableCompleteMaterial();
    if (auto* s = Sound()) s->Play(sound::SoundEvents::STAIR_RUN_UP_LAST, _audioSource.Get());
}

// ---- EndPyramid ----

void EndPyramid::OnVolume(engine::Collider& volume, engine::Collider& other) {
    if (_coll.Get() == &volume) Enter(volume, other, nullptr);
}

void EndPyramid::OnStapCollision(const Payload& p) {
    const StairStep* stair = p.Get<StairStep>();
    // Many figures can land on one stair; the first pays and the rest, or any on a lower stair,
    // are ignored.
    if (!stair || stair->Number() <= _indexLastStep) return;
    Reward(stair->Number(), true);
}

// ---- EndPyramidEmprovement ----

void EndPyramidEmprovement::StopSound() {
    if (auto* s = Sound()) {
        if (auto* a = _audioSource.Get()) s->Stop(a);
        if (auto* a = _audioSourceConfetty.Get()) s->Stop(a);
    }
}

void EndPyramidEmprovement::OnVolume(engine::Collider& volume, engine::Collider& other) {
    if (!OnPlayerLayer(other.gameObject())) return;
    // Until the entry has been used, contacts with the stop volume are ignored. Enter() disables
    // the entry, and from then on only the stop volume matters.
    if (engine::Collider* entry = _collToFormationPyramid.Get(); entry && entry->Enabled()) {
        if (entry == &volume) Enter(volume, other, [this] { StopSound(); });
        return;
    }
    engine::Collider* stop = _collStopCrowd.Get();
    if (!stop || stop != &volume || !stop->Enabled() || !CheckLastStair()) return;
    // Disabled at once, so the figures that follow do not repeat the ending.
    stop->SetEnabled(false);
    if (PointLookCameraStairs* look = _pointLookCamera.Get()) look->StopMoveForwardSync();
    EventManager::EmitEvent("ON_COLLIDE_END_STAIR_IMPROVEMENT");
    if (Crowd* crowd = _crowd.Get())
        while (!crowd->Humans().empty()) {
            // The loop ends because each figure leaves the list before it dances; without
            // UnparentFromCrow() it would take the same head forever.
            Human* head = crowd->Humans().front();
            crowd->UnparentFromCrow(*head);
            head->Dance();
        }
    if (ChestStair* chest = _chest.Get()) chest->Open();
}

void EndPyramidEmprovement::OnStapCollision(const Payload& p) {
    const StairStep* stair = p.Get<StairStep>();
    if (!stair) return;
    if (stair->Number() > _indexLastStep) {
        const Crowd* crowd = _crowd.Get();
        // The win sound is allowed on stair 0 only if nobody is left in the crowd, as a larger
        // crowd is still climbing.
        Reward(stair->Number(), !crowd || crowd->CountHuman() == 0);
    }
    if (!_didUnformPyramid && CheckLastStair()) {
        // Several figures may touch the last stair, but the pyramid is dissolved once.
        _didUnformPyramid = true;
        if (PointLookCameraStairs* look = _pointLookCamera.Get()) look->StopGrow();
        StartRoutine(Unform());
    }
}

engine::Routine EndPyramidEmprovement::Unform() {
    // This is reached from a step's trigger callback, so the crowd is rearranged one physics step
    // later rather than in the middle of it.
    co_await engine::NextPhysicsStep();
    EventManager::EmitEvent("START_UNFORM_PYRAMID");
    if (Crowd* crowd = _crowd.Get()) crowd->UnFormationLongPiramid(nullptr);
}

// Confetti hangs under the stair itself here, not under the finale as in the base class.
engine::Transform& EndPyramidEmprovement::ConfettyParent(StairStep& stair) { return stair.transform(); }

// ---- StairsVolume ----

void StairsVolume::OnTriggerEnter(engine::Collider& other) {
    auto* finale = gameObject().GetComponentInParent<EndPyramidBase>(true);
    auto* volume = gameObject().GetComponent<engine::Collider>();
    // The volume passes its own collider along, which is how the finale tells its entry from its
    // stop volume.
    if (finale && volume) finale->OnVolume(*volume, other);
}

// ---- ChestStair and CoinStair ----

void ChestStair::OnStart() {
    _coins.clear();
    for (CoinStair* c : gameObject().GetComponentsInChildren<CoinStair>(true)) _coins.emplace_back(c);
}

void ChestStair::Open() {
    if (_opened) return;
    _opened = true;
    if (auto* a = _animator.Get()) a->SetTrigger(OPEN);
    StartRoutine(OpenRoutine());
}

engine::Routine ChestStair::OpenRoutine() {
    // Coins leave one after another: the first 1.3 s after opening, the next at 1.5 s, then 1.7 s.
    // A coin already gone still takes up its 0.2 s.
    co_await engine::Seconds(1.3f);
    for (const auto& coin : _coins) {
        if (CoinStair* c = coin.Get()) c->Move();
        co_await engine::Seconds(0.2f);
    }
}

// Keyboard shortcut to the finish: E adds `_countHum` figures and places the crowd 5 units before
// it, R adds 400 and uses 10 units. If both are pressed in one frame, E wins.
void ChestStair::OnFrame() {
    const bool e = engine::Input::GetKeyDown(engine::Key::E);
    const bool r = engine::Input::GetKeyDown(engine::Key::R);
    if (!e && !r) return;
    ICrowd* crowd = GameManager::CrowdPlayer.Get();  // the steered crowd
    BaseLevel* level = GameManager::LevelActive();
    if (!crowd || !level) return;
    crowd->AddHumanBatch(e ? _countHum : 400);
    const engine::Vec3 finish = level->FinishPosition();
    crowd->GetTransform().SetPosition(finish - engine::Vec3(0, 0, e ? 5.0f : 10.0f));
    if (engine::Component* rig = GameManager::CamManager.Get()) {
        engine::Transform& ct = rig->transform();
        const engine::Vec3 c = ct.Position();
        // The camera rig jumps along in z only, keeping its own x and height.
        ct.SetPosition({c.x, c.y, crowd->GetTransform().Position().z});
    }
}

void CoinStair::Move() { StartRoutine(Flight()); }

engine::Routine CoinStair::Flight() {
    // Moves one frame's worth towards the target and returns true on arrival. With 2 units left
    // and a speed of 0.5 it covers a quarter of the way; min() prevents overshooting, and the
    // early return avoids dividing by a zero length.
    auto hop = [this](engine::Vec3 target) -> bool {
        engine::Transform& t = transform();
        const engine::Vec3 d = target - t.Position();
        const float len = glm::length(d);
        if (len <= 0.01f) return true;
        t.SetPosition(t.Position() + d * (std::min(len, _speedMove) / len));
        return glm::length(target - t.Position()) <= 0.01f;
    };
    // Fixed before the loop: worked out from the moving position, the target would keep running
    // ahead of the coin.
    const engine::Vec3 first = transform().Position() + _targetOffsetMove;
    while (!hop(first)) co_await engine::EndOfFrame();
    if (_prefCoinFX) {
        engine::GameObject& fx = _prefCoinFX->Instantiate(transform().Position(), kNoRotation, transform().Parent());
        fx.transform().SetLocalScale({1, 1, 1});
    }
    co_await engine::Seconds(0.5f);
    // Without a camera the target stays the coin's own place, so the second flight ends at once
    // and the coin is removed.
    engine::Vec3 second = transform().Position();
    engine::render::Camera* cam = GameManager::GameCameraMain.Get();
    if (!cam) cam = engine::render::Camera::Main();
    // Aims at the screen corner given by full width and height, at the coin's own depth from the
    // camera. It is computed once, so later camera movement does not bend the flight.
    if (cam)
        second = cam->ScreenToWorldPoint({engine::Screen::Width(), engine::Screen::Height(),
                                          transform().Position().z - cam->transform().Position().z});
    while (!hop(second)) co_await engine::EndOfFrame();
    engine::GameObject::Destroy(gameObject());
}

}  // namespace swarmline
