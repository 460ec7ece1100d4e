#include "meta/location/MetaGame.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundEvents.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/timers/FunctionTimer.h"
#include "foundation/types/VibrationConfig.h"
#include "meta/location/LocationController.h"
#include "meta/worldmap/WorldMap.h"
#include "platform/WallClock.h"
#include "run/human/HumanMeshAnimator.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

namespace swarmline::meta {
namespace {

MetaGameController* gInstance = nullptr;
constexpr float kAtSea = 60;  ///< How far out the ship lies while it is away, world units.

double Wall() { return platform::WallClock().LocalSeconds(); }
int TutorialStep() { return Saves::BuildTutorial().Value(); }

void Play(sound::SoundEvents e) {
    if (auto* s = sound::SoundSystem::Instance()) s->PlayOneShot(e, nullptr);
}

float RouteLength(const std::vector<engine::Vec3>& r) {
    float l = 0;
    for (size_t i = 1; i < r.size(); ++i) l += glm::distance(r[i - 1], r[i]);
    return l;
}

engine::Vec3 PositionFromDistance(const std::vector<engine::Vec3>& r, float s) {
    if (r.empty()) return engine::Vec3{0};
    float at = 0;
    for (size_t i = 1; i < r.size(); ++i) {
        const float seg = glm::distance(r[i - 1], r[i]);
        if (s <= at + seg && seg > 0) return glm::mix(r[i - 1], r[i], std::clamp((s - at) / seg, 0.f, 1.f));
        at += seg;
    }
    return r.back();
}

}  // namespace

// ---- BuildingComponent ----

void BuildingComponent::Active(bool canPay, int cost) {
    if (_state == State::Open || _state == State::Ready) return;
    _state = State::Active;
    _levelCost = cost;
    _canPay = canPay;
    if (_marker) _marker->SetActive(canPay);
    if (_plot) _plot->SetActive(true);
    if (_lock) _lock->SetActive(false);
}

void BuildingComponent::Apply(const Entity& e) {
    production.maxPedestrian = e.MaxPedestrian;
    production.startPedestrian = (TutorialStep() >= 1 && TutorialStep() <= 3) ? 0 : e.StartPedestrian;
    // The tutorial building starts full, so the tutorial's send fills the ship at once.
    if (_isTutorial) production.startPedestrian = e.StartPedestrian;
    production.secondsPerPedestrian = e.TimeSecondsGenerate;
}

void BuildingComponent::Build(const Entity& e) {
    Apply(e);
    _state = State::Open;
    if (_marker) _marker->SetActive(false);
    if (_plot) _plot->SetActive(false);
    if (_body) {
        _body->SetActive(true);
        _body->transform().SetLocalScale(engine::Vec3{0.01f});
    }
    _buildAnim = 0;
    production.Build(engine::Time::Now());
    Play(sound::SoundEvents::META_BUILD_BUILDING);
}

void BuildingComponent::Completed(const Entity& e) {
    Apply(e);
    _state = State::Ready;
    if (_marker) _marker->SetActive(false);
    if (_plot) _plot->SetActive(false);
    if (_body) _body->SetActive(true);
    production.Completed(engine::Time::Now(), TutorialStep());
    production.Load(Serializer::Load<BuildingSaveData>(gameObject().Name()), engine::Time::Now(), Wall());
}

void BuildingComponent::Deactivate() { gameObject().SetActive(false); }

void BuildingComponent::HidePart(const std::string& part) {
    if (part.empty()) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().Visit([&](const engine::GameObject& o) {
        if (o.Name() == part) const_cast<engine::GameObject&>(o).SetActive(false);
        return true;
    });
}

void BuildingComponent::SaveData() {
    const bool standing = _state == State::Open || _state == State::Ready;
    if (auto record = production.Record(TutorialStep(), standing, Wall()))
        Serializer::Save(gameObject().Name(), *record);
}

void BuildingComponent::ShowFinger(bool shown) {
    if (_finger) _finger->SetActive(shown);
}

void BuildingComponent::OnFrame() {
    const float dt = engine::Time::Delta();
    if (_buildAnim >= 0 && _body) {
        _buildAnim += dt;
        // A squash-and-stretch rise: overshoots, then settles.
        const float t = std::min(_buildAnim / 0.6f, 1.f);
        const float s = 1 + std::sin(t * 3.14159f) * 0.25f * (1 - t);
        const float rise = 1 - std::pow(1 - t, 3.f);
        _body->transform().SetLocalScale({s * rise + 0.01f, (2 - s) * rise + 0.01f, s * rise + 0.01f});
        if (t >= 1) {
            _body->transform().SetLocalScale(engine::Vec3{1});
            _buildAnim = -1;
        }
    }
    if (_marker && _marker->ActiveSelf()) {
        const float bob = std::sin(static_cast<float>(engine::Time::Now()) * 4) * 0.3f;
        auto p = _marker->transform().LocalPosition();
        _marker->transform().SetLocalPosition({p.x, 7.5f + bob, p.z});
    }
    if (production.IsComplete()) {
        if (production.Step(engine::Time::Now(), TutorialStep())) Play(sound::SoundEvents::UPGRADE);
        const bool shown = production.CounterVisible(percentFullBuild, TutorialStep()) && production.Count() > 0;
        if (_counter) _counter->SetActive(shown);
        if (_counterFill && production.maxPedestrian > 0) {
            const float f = static_cast<float>(production.Count()) / static_cast<float>(production.maxPedestrian);
            _counterFill->transform().SetLocalScale({std::max(f, 0.02f), 1, 1});
            _counterFill->transform().SetLocalPosition({(f - 1) * 1.95f, 0, -0.05f});
        }
        // The count is drawn with the interface, over the tutorial's veil: it shows only on what is lit.
        if (_counterText) {
            auto* hub = MetaGameController::Instance();
            const bool veiled =
                hub && hub->Dimmed() && gameObject().Layer() != CameraControllerMetaGame::kLayerTutorial;
            if (_counterText->gameObject().ActiveSelf() == veiled) _counterText->gameObject().SetActive(!veiled);
        }
        if (_counterText && production.Count() != _shownCount) {
            _shownCount = production.Count();
            _counterText->SetText(std::to_string(_shownCount) + "/" + std::to_string(production.maxPedestrian));
        }
    }
}

void BuildingComponent::OnDestroyed() { SaveData(); }

void BuildingComponent::OnEnabled() {
    EventManager::StartListening("DEACTIVE_META", this, &BuildingComponent::FullPedestrian);
    EventManager::StartListening("ACTIVE_META", this, &BuildingComponent::EmptyPedestrian);
    EventManager::StartListening("FILLING_META", this, &BuildingComponent::DebugFillingMeta);
}

void BuildingComponent::OnDisabled() {
    EventManager::StopListening("DEACTIVE_META", this, &BuildingComponent::FullPedestrian);
    EventManager::StopListening("ACTIVE_META", this, &BuildingComponent::EmptyPedestrian);
    EventManager::StopListening("FILLING_META", this, &BuildingComponent::DebugFillingMeta);
}

void BuildingComponent::SetCounterGrey(bool grey) {
    // While the ship is full nothing can be sent: the counters turn grey until it is back.
    if (auto* r = _counterFill ? _counterFill->GetComponent<engine::render::MeshRenderer>() : nullptr)
        r->SetColor(grey ? engine::Color::Hex(0x9aa3b5) : engine::Color::Hex(0x2ec4b6));
}

void BuildingComponent::DebugFillingMeta(const Payload&) {
    if (production.IsComplete()) production.Fill();
}

// ---- ShipController ----

void ShipController::OnCreated() {
    model.UpdateCapacity();
    _sail = -1;
}

void ShipController::LoadData() {
    model.UpdateCapacity();
    model.Load(Serializer::Load<BuildingSaveData>(gameObject().Name()), Saves::AttackShip().Value() == 1);
    if (model.IsFull()) Saves::AttackShip().SetValue(1);
}

void ShipController::SaveData() { Serializer::Save(gameObject().Name(), model.Record()); }

void ShipController::AddPassengers(int n) {
    const bool filled = model.Board(n);
    _bounce = 0.25f;
    if (filled) {
        Saves::AttackShip().SetValue(1);
        if (auto* hub = MetaGameController::Instance()) hub->PedestrianBoarded();
    }
}

void ShipController::Depart() {
    Play(sound::SoundEvents::META_BUILD_SHIP_BELL);
    model.Depart();
    SaveData();
    HideUIShip();
    _sail = 0;
    FunctionTimer::Create(
        *gameObject().GetScene(),
        [this, ref = engine::Ref<engine::GameObject>(gameObject())] {
            if (ref) Return();
        },
        ShipModel::DURATION_ATTACK, "ShipAttack");
}

void ShipController::Return() {
    model.Return();
    EventManager::EmitEvent("ACTIVE_META");
}

void ShipController::HideUIShip() {
    if (_uiShip) _uiShip->SetActive(false);
}

void ShipController::OnEnabled() {
    EventManager::StartListening("ON_CLOSE_WORLD_MAP", this, &ShipController::OnCloseWorldMap);
    EventManager::StartListening("ON_OPEN_WORLD_MAP", this, &ShipController::OnOpenWorldMap);
    EventManager::StartListening("ON_CLOSE_SHIP_ATTACK", this, &ShipController::BreakBell);
    EventManager::StartListening("CLICK_CLOSE_ROOM", this, &ShipController::BreakBell);
    EventManager::StartListening("SHIP_ARRIVED", this, &ShipController::OnShipArrived);
}

void ShipController::OnDisabled() {
    EventManager::StopListening("ON_CLOSE_WORLD_MAP", this, &ShipController::OnCloseWorldMap);
    EventManager::StopListening("ON_OPEN_WORLD_MAP", this, &ShipController::OnOpenWorldMap);
    EventManager::StopListening("ON_CLOSE_SHIP_ATTACK", this, &ShipController::BreakBell);
    EventManager::StopListening("CLICK_CLOSE_ROOM", this, &ShipController::BreakBell);
    EventManager::StopListening("SHIP_ARRIVED", this, &ShipController::OnShipArrived);
}

void ShipController::OnCloseWorldMap(const Payload&) {
    // Home from the map: a ship that was away sails in; the bell rings as it moors.
    if (_arriving == -1) _arriving = 0;
    FunctionTimer::Create(
        *gameObject().GetScene(), [] { Play(sound::SoundEvents::META_BUILD_SHIP_BELL); }, DURATION_ARRIVE, SOUD_BELL);
    StopRoutine(_arrive);
    _arrive = StartRoutine(Arrive());
}

engine::Routine ShipController::Arrive() {
    co_await engine::Seconds(DURATION_ARRIVE);
    EventManager::EmitEvent("SHIP_ARRIVED");
}

void ShipController::OnOpenWorldMap(const Payload&) {
    StopRoutine(_arrive);
    FunctionTimer::StopFirstTimerWithName(SOUD_BELL);
}

void ShipController::BreakBell(const Payload&) { FunctionTimer::StopFirstTimerWithName(SOUD_BELL); }

void ShipController::OnShipArrived(const Payload&) {
    if (_uiShip) _uiShip->SetActive(true);
}

void ShipController::OnFrame() {
    const float dt = engine::Time::Delta();
    _fill += (model.Fill() - _fill) * 0.1f;
    if (_barFill) {
        _barFill->transform().SetLocalScale({std::max(_fill, 0.02f), 1, 1});
        _barFill->transform().SetLocalPosition({(_fill - 1) * 3.f, 0, -0.05f});
    }
    if (_fullMarker) _fullMarker->SetActive(model.IsFull() && !model.IsAttack());
    if (!_hull) return;
    _bounce = std::max(0.f, _bounce - dt);
    const float t = static_cast<float>(engine::Time::Now());
    float x = 0, y = std::sin(t * 1.3f) * 0.15f - _bounce * 0.6f;
    if (_sail >= 0) {
        _sail += dt;
        // Out to sea and back within the turnaround.
        const float k = std::clamp(_sail / ShipModel::DURATION_ATTACK, 0.f, 1.f);
        x = std::sin(k * 3.14159f) * 60;
        if (!model.IsAttack()) _sail = -1;
    }
    if (_arriving == -1) {
        x = kAtSea;
    } else if (_arriving >= 0) {
        _arriving += dt;
        // Eases in and stops at the quay as the bell rings.
        const float k = std::clamp(_arriving / DURATION_ARRIVE, 0.f, 1.f);
        x = kAtSea * std::pow(1 - k, 3.f);
        if (k >= 1) _arriving = -2;
    }
    _hull->transform().SetLocalPosition({x, y, 0});
    _hull->transform().SetEuler({0, 0, std::sin(t * 0.9f) * 2});
}

void ShipController::OnDestroyed() { SaveData(); }

// ---- PedestrianPool ----

engine::GameObject& PedestrianPool::CreateFigure(engine::Transform& parent, const char* name, engine::Color tint) {
    auto& o = engine::GameObject::Create(name, &parent);
    if (!meshes || meshes->_meshesRun.empty()) {
        auto& still = o.Add<engine::render::MeshRenderer>(mesh, material);
        still.shadowScale = 0.8f;
        still.SetColor(tint);
        return o;
    }
    o.transform().SetLocalScale(engine::Vec3(figureScale));
    auto& body = engine::GameObject::Create("Body", &o.transform());
    auto& renderer = body.Add<engine::render::MeshRenderer>(meshes->_meshesRun.front(), material);
    renderer.shadowScale = 0.8f;
    renderer.SetColor(tint);
    auto& anim = o.Add<HumanMeshAnimator>();
    anim._filter = &renderer;
    anim._defaultAsset = meshes;
    return o;
}

void PedestrianPool::Run(engine::GameObject& figure) {
    if (auto* anim = figure.GetComponent<HumanMeshAnimator>()) anim->Run();
}

PedestrianPool::Walker& PedestrianPool::Take() {
    for (auto& w : _walkers)
        if (!w.active && w.object) return w;
    Walker w;
    w.object = CreateFigure(transform(), "Pedestrian");
    _walkers.push_back(std::move(w));
    return _walkers.back();
}

void PedestrianPool::Release(const std::vector<engine::Vec3>& route, int n) {
    if (route.size() < 2 || n <= 0) return;
    Play(sound::SoundEvents::META_BUILD_COLLECT_HUMANS);
    EventManager::EmitEvent("START_PEDESTRIAN_RUN");
    for (int i = 0; i < n; ++i) {
        Walker& w = Take();
        w.ownRoute = route;
        w.distance = 0;
        w.delay = spacing * static_cast<float>(i);
        w.active = true;
        w.last = i == n - 1;
        w.object->transform().SetPosition(route.front());
        w.object->SetActive(w.delay <= 0);
        if (w.delay <= 0) Run(*w.object);
    }
}

int PedestrianPool::Walking() const {
    return static_cast<int>(std::count_if(_walkers.begin(), _walkers.end(), [](const Walker& w) { return w.active; }));
}

void PedestrianPool::OnFrame() {
    const float dt = engine::Time::Delta();
    for (auto& w : _walkers) {
        if (!w.active || !w.object) continue;
        if (w.delay > 0) {
            w.delay -= dt;
            if (w.delay > 0) continue;
            w.object->SetActive(true);
            Run(*w.object);
        }
        w.distance += dt * speed;
        if (w.distance >= RouteLength(w.ownRoute)) {
            w.active = false;
            w.object->SetActive(false);
            if (auto* hub = MetaGameController::Instance(); hub && hub->ship) {
                hub->ship->AddPassengers(1);
                if (auto* ui = UI::Instance(); !ui || ui->CurrentPanelId() == LOCATION)
                    Play(sound::SoundEvents::META_BUILD_HUMAN_IN_SHIP);
            }
            if (w.last) EventManager::EmitEvent("STOP_PEDESTRIAN_RUN");
            continue;
        }
        auto& t = w.object->transform();
        const engine::Vec3 old = t.Position();
        const engine::Vec3 target = PositionFromDistance(w.ownRoute, w.distance);
        engine::Vec3 p = glm::mix(old, target, std::clamp(dt * 10, 0.f, 1.f));
        // A little hop per stride reads as running at this scale.
        p.y = std::abs(std::sin(w.distance * 2.2f)) * 0.35f;
        t.SetPosition(p);
        const engine::Vec3 d = target - old;
        if (d.x * d.x + d.z * d.z > 1e-8f) t.SetEuler({0, glm::degrees(std::atan2(d.x, d.z)), 0});
    }
}

// ---- Patrol ----

void Patrol::OnStart() {
    _loop = route;
    if (_loop.size() < 2) return;
    _loop.push_back(_loop.front());
    _length = RouteLength(_loop);
    auto* hub = MetaGameController::Instance();
    if (!hub || !hub->pool) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& o = hub->pool->CreateFigure(transform(), "Patroller", color);
        PedestrianPool::Run(o);
        const float speed = engine::Random::Range(3.f, 5.f);
        _walkers.push_back({o, engine::Random::Range(0.f, _length), engine::Random::Range(0, 2) == 0 ? speed : -speed});
    }
}

void Patrol::OnFrame() {
    if (_length <= 0) return;
    const float dt = engine::Time::Delta();
    for (auto& w : _walkers) {
        if (!w.object) continue;
        w.distance = std::fmod(w.distance + dt * w.speed + _length, _length);
        auto& t = w.object->transform();
        const engine::Vec3 old = t.Position();
        engine::Vec3 p = PositionFromDistance(_loop, w.distance);
        p.y = std::abs(std::sin(w.distance * 2.2f)) * 0.3f;
        t.SetPosition(p);
        const engine::Vec3 d = p - old;
        if (d.x * d.x + d.z * d.z > 1e-8f) t.SetEuler({0, glm::degrees(std::atan2(d.x, d.z)), 0});
    }
}

// ---- Wanderer ----

void Wanderer::OnStart() {
    const float a = engine::Random::Range(0.f, 6.2831f);
    _dir = {std::cos(a), 0, std::sin(a)};
    _time = engine::Random::Range(0.f, 10.f);
}

void Wanderer::OnFrame() {
    const float dt = engine::Time::Delta();
    _time += dt;
    auto& t = transform();
    engine::Vec3 p = t.Position();
    auto* figure = GetComponent<HumanMeshAnimator>();
    if (_wait > 0) {
        _wait -= dt;
        if (_wait <= 0 && figure) figure->Run();
    } else {
        engine::Vec3 next = p + _dir * speed * dt;
        if (std::abs(next.x - centre.x) > halfSize.x || std::abs(next.z - centre.z) > halfSize.y) {
            const float a = engine::Random::Range(0.f, 6.2831f);
            _dir = {std::cos(a), 0, std::sin(a)};
            // Turn back toward the middle when the random pick points out.
            if (glm::dot(_dir, centre - p) < 0) _dir = -_dir;
            _wait = pause + engine::Random::Range(-pauseSpread, pauseSpread);
            if (figure) figure->Idle();  // a walker stands while it waits
        } else {
            p = next;
        }
        t.SetEuler({0, glm::degrees(std::atan2(_dir.x, _dir.z)), 0});
    }
    p.y = centre.y + (hover > 0 ? hover + std::sin(_time) * 0.8f : 0);
    t.SetPosition(p);
    if (squash > 0) {
        const float a = squash * std::sin(10 * _time);
        t.SetLocalScale({1 - 0.1f * a, 1 + a, 1 - a});
    }
}

// ---- CameraControllerMetaGame ----

void CameraControllerMetaGame::OnStart() {
    if (_camera) _camera->orthographicSize = startSize;
    transform().SetPosition(_startPossition);
}

void CameraControllerMetaGame::OnEnabled() {
    _timeStart = engine::Time::Now();
    if (_camera) _camera->orthographicSize = startSize;
    transform().SetPosition(_startPossition);
    _moveT = _scaleT = -1;
}

void CameraControllerMetaGame::ToMoveCameraOfObject(engine::Vec3 target) {
    if (_moveT >= 0) return;
    _moveFrom = transform().Position();
    _moveTo = {target.x, 0, target.z};
    _moveT = 0;
}

void CameraControllerMetaGame::ToScaleCameraOfObject(float size) {
    if (_scaleT >= 0 || !_camera) return;
    _scaleFrom = _camera->orthographicSize;
    _scaleTo = size;
    _scaleT = 0;
}

void CameraControllerMetaGame::SetTutorialCamera(bool on) {
    if (_cameraTutorial && _cameraTutorial->gameObject().ActiveSelf() != on)
        _cameraTutorial->gameObject().SetActive(on);
}

bool CameraControllerMetaGame::TutorialCameraActive() const {
    return _cameraTutorial && _cameraTutorial->gameObject().ActiveInHierarchy();
}

void CameraControllerMetaGame::SetVeil(float alpha) {
    if (!_veil) return;
    const bool shown = alpha > 0.001f;
    if (_veil->gameObject().ActiveSelf() != shown) _veil->gameObject().SetActive(shown);
    _veil->SetColor({0.02f, 0.03f, 0.08f, alpha});
}

void CameraControllerMetaGame::OnLateFrame() {
    // The tutorial camera hangs under the main one and keeps its zoom.
    if (_cameraTutorial && _camera) _cameraTutorial->orthographicSize = _camera->orthographicSize;
}

void CameraControllerMetaGame::Clamp() {
    engine::Vec3 p = transform().Position();
    p.x = std::clamp(p.x, _limitMin.x, _limitMax.x);
    p.z = std::clamp(p.z, _limitMin.y, _limitMax.y);
    p.y = 0;
    transform().SetPosition(p);
}

void CameraControllerMetaGame::OnFrame() {
    const float dt = engine::Time::Delta();
    if (_moveT >= 0) {
        _moveT += dt;
        transform().SetPosition(glm::mix(_moveFrom, _moveTo, std::clamp(_moveT / TIME_DURATION_COUNT, 0.f, 1.f)));
        if (_moveT >= TIME_DURATION_COUNT) _moveT = -1;
    }
    if (_scaleT >= 0 && _camera) {
        _scaleT += dt;
        _camera->orthographicSize = glm::mix(_scaleFrom, _scaleTo, std::clamp(_scaleT / TIME_DURATION_SCALE, 0.f, 1.f));
        if (_scaleT >= TIME_DURATION_SCALE) _scaleT = -1;
    }
    if (engine::Time::Now() - _timeStart < DURATION_ENABLED_META || !_camera) return;

    const bool overUI = engine::ui::IsPointerOverUI();
    auto* hub = MetaGameController::Instance();
    const bool dimmed = hub && hub->Dimmed();
    if (engine::Input::PointerDown()) {
        _timeClick = engine::Time::Now();
        _dragged = false;
    }
    if (engine::Input::PointerUp()) {
        if (engine::Time::Now() - _timeClick <= DURATION_CLICK_BUILDING && !_dragged && (!overUI || dimmed))
            Pick(engine::Input::PointerPosition());
        return;
    }
    if (Gliding()) return;
    // Pan: one finger, movements below 4 pixels on an axis ignored.
    if (engine::Input::PointerHeld() && engine::Input::TouchCount() <= 1 && !overUI && !dimmed) {
        engine::Vec2 d = engine::Input::PointerDelta();
        if (std::abs(d.x) < 4) d.x = 0;
        if (std::abs(d.y) < 4) d.y = 0;
        if (d.x != 0 || d.y != 0) {
            _dragged = true;
            const float k = _moveSpeed * _camera->orthographicSize / 30;
            engine::Vec3 right = _camera->transform().Right();
            engine::Vec3 fwd = _camera->transform().Forward();
            right.y = 0;
            fwd.y = 0;
            if (glm::length(fwd) > 1e-4f) fwd = glm::normalize(fwd);
            transform().SetPosition(transform().Position() - right * d.x * k - fwd * d.y * k * 1.4f);
        }
    }
    Clamp();
    // Zoom: spreading the fingers (or the wheel up) enlarges the size and shows more of the town.
    if (const float pinch = engine::Input::Pinch(); pinch != 0 && !dimmed) {
        _camera->orthographicSize = std::clamp(_camera->orthographicSize + pinch * _zoomSpeed * 100,
                                               _minSizeOrthographic, _maxSizeOrthographic);
    }
}

void CameraControllerMetaGame::Pick(engine::Vec2 screen) {
    auto* hub = MetaGameController::Instance();
    if (!hub) return;
    const engine::render::Ray ray = _camera->ScreenPointToRay(screen);
    if (std::abs(ray.direction.y) < 1e-4f) return;
    // The town stands on the ground plane; buildings are picked by their footprint and height. While
    // the tutorial camera is on, only what it highlights can be picked.
    const bool tutorial = TutorialCameraActive();
    auto pickable = [tutorial](const engine::GameObject& o) {
        return o.ActiveInHierarchy() && (!tutorial || o.Layer() == kLayerTutorial);
    };
    BuildingComponent* best = nullptr;
    float bestD = 1e9f;
    for (float h : {6.f, 3.f, 0.f}) {
        const float s = (h - ray.origin.y) / ray.direction.y;
        if (s < 0) continue;
        const engine::Vec3 p = ray.GetPoint(s);
        if (hub->ship && pickable(hub->ship->gameObject())) {
            const engine::Vec3 c = hub->ship->transform().Position();
            if (std::abs(p.x - c.x) < 9 && std::abs(p.z - c.z) < 4.5f && h <= 3) {
                hub->OnClickAttack();
                return;
            }
        }
        for (auto* b : hub->buildings) {
            if (!pickable(b->gameObject())) continue;
            const engine::Vec3 c = b->transform().Position();
            const float d = std::max(std::abs(p.x - c.x), std::abs(p.z - c.z));
            if (d < 3.6f && d < bestD) best = b, bestD = d;
        }
        if (best) break;
    }
    if (!best) return;
    if (best->GetState() == BuildingComponent::State::Active) {
        if (best->CanPay()) hub->OnClickBuild();
        return;
    }
    hub->Send(*best);
}

// ---- OnMouseClick ----

void OnMouseClick::OnEnabled() {
    _allowClickInBuild = true;
    EventManager::StartListening("ON_CLOSE_WORLD_MAP", this, &OnMouseClick::OnOpenMap);
    EventManager::StartListening("ON_CLICK_SHIP_ATTACK", this, &OnMouseClick::OnAttack);
}

void OnMouseClick::OnDisabled() {
    EventManager::StopListening("ON_CLOSE_WORLD_MAP", this, &OnMouseClick::OnOpenMap);
    EventManager::StopListening("ON_CLICK_SHIP_ATTACK", this, &OnMouseClick::OnAttack);
}

void OnMouseClick::OnFrame() {
    auto* hub = MetaGameController::Instance();
    auto* cam = engine::render::Camera::Main();
    if (!engine::Input::PointerUp() || !hub || !cam) return;
    const auto ray = cam->ScreenPointToRay(engine::Input::PointerPosition());
    if (std::abs(ray.direction.y) < 1e-4f) return;
    const engine::Vec3 p = ray.GetPoint(-ray.origin.y / ray.direction.y);
    if (hub->ship && glm::distance(p, hub->ship->transform().Position()) < 6) {
        hub->ship->Depart();
        return;
    }
    for (auto* b : hub->buildings) {
        if (glm::distance(p, b->transform().Position()) > 3.5f) continue;
        switch (b->GetState()) {
            case BuildingComponent::State::Open:
                if (hub->pool) hub->pool->Release(b->route, 10);
                break;
            case BuildingComponent::State::Active:
                b->Build(Entity{60, 20, 0, b->gameObject().Name(), "", ""});
                break;
            case BuildingComponent::State::Inactive:
                b->Active(true, 0);
                break;
            case BuildingComponent::State::Ready:
                break;
        }
        return;
    }
}

// ---- MetaGameController ----

MetaGameController* MetaGameController::Instance() { return gInstance; }

BuildingComponent* MetaGameController::Find(const std::string& name) const {
    for (auto* b : buildings)
        if (b->gameObject().Name() == name) return b;
    return nullptr;
}

void MetaGameController::Completed(const Entity& e) {
    if (auto* b = Find(e.EntityObject)) b->Completed(e);
}

void MetaGameController::Build(const Entity& e) {
    auto* b = Find(e.EntityObject);
    if (!b) return;
    b->Build(e);
    if (cameraController) {
        cameraController->ToMoveCameraOfObject(b->transform().Position());
        cameraController->ToScaleCameraOfObject(SCALE_BUILDING);
    }
    if (b->_isTutorial && TutorialStep() == 1) {
        Saves::BuildTutorial().SetValue(2);
        b->ShowFinger(false);
    }
}

void MetaGameController::Active(const std::string& name, bool canPay, int cost, bool isCamMove) {
    auto* b = Find(name);
    if (!b) return;
    b->Active(canPay, cost);
    if (isCamMove && cameraController) cameraController->ToMoveCameraOfObject(b->transform().Position());
}

void MetaGameController::HideObject(const std::string& name, const std::string& part) {
    for (auto* b : buildings)
        if (b->gameObject().ActiveSelf() && b->gameObject().Name().find(name) != std::string::npos) b->HidePart(part);
}

void MetaGameController::Deactivate(const std::string& name) {
    if (auto* b = Find(name)) b->Deactivate();
}

void MetaGameController::TryPlaySounOpenArea(int index) {
    if (index < 0 || index >= static_cast<int>(buildings.size()) || !sound::SoundSystem::Instance()) return;
    auto* cam = engine::render::Camera::Main();
    if (!cam) return;
    const engine::Vec3 p = cam->WorldToScreenPoint(buildings[static_cast<size_t>(index)]->transform().Position());
    const float x = p.x / engine::Screen::kWidth, y = p.y / engine::Screen::kHeight;
    if (x >= 0 && x <= 1 && y >= 0 && y <= 1) Play(sound::SoundEvents::META_BUILD_OPEN_AREA);
}

void MetaGameController::OnButtonActivated() {
    _buildPending = false;
    UpdateUI();
}

void MetaGameController::ToChekedBuy(int) { UpdateUI(); }

void MetaGameController::SetShown(bool shown) {
    _buildShown = shown;
    UpdateUI();
}

void MetaGameController::OnCreated() {
    gInstance = this;
    EventManager::StartListening("ON_CLOSE_WORLD_MAP", this, &MetaGameController::OnCloseWorldMap);
    EventManager::StartListening("SAVE_DATA_LOCATION", this, &MetaGameController::OnSaveDataLocation);
    velkora::VelkoraAdvertising::OnAdClosed().Add(this, &MetaGameController::OnAdClosed);
}

void MetaGameController::OnStart() {
    if (ship) ship->LoadData();
    if (_buttonBuild) _buttonBuild->onClick.Add(this, &MetaGameController::OnClickBuild);
    if (_buttonAttack) _buttonAttack->onClick.Add(this, &MetaGameController::OnClickAttack);
    if (_buttonMap) _buttonMap->onClick.Add(this, &MetaGameController::OnClickWorldMap);
    // Back from a won attack the location controller reopens the map; the ship is still at sea and
    // sails home once the map closes.
    _wonMapShown = LocationController::IsAttack && LocationController::IsAttackWin;
    if (_wonMapShown && ship) ship->AwayAtSea();
    UpdateUI();
}

void MetaGameController::OnDestroyed() {
    EventManager::StopListening("ON_CLOSE_WORLD_MAP", this, &MetaGameController::OnCloseWorldMap);
    EventManager::StopListening("SAVE_DATA_LOCATION", this, &MetaGameController::OnSaveDataLocation);
    velkora::VelkoraAdvertising::OnAdClosed().Remove(this, &MetaGameController::OnAdClosed);
    Saves::DiamondSquade().SetValue(0);
    FunctionTimer::StopAllTimersWithName("ShipAttack");
    if (Saves::BuildTutorial().Value() == 2) Saves::BuildTutorial().SetValue(3);
    if (gInstance == this) gInstance = nullptr;
}

void MetaGameController::OnEnabled() {
    _countSoundPedestrianRun = 0;
    EventManager::StartListening("START_PEDESTRIAN_RUN", this, &MetaGameController::OnStartPedestrianRun);
    EventManager::StartListening("STOP_PEDESTRIAN_RUN", this, &MetaGameController::OnStopPedestrianRun);
    EventManager::StartListening("CLICK_CLOSE_ROOM", this, &MetaGameController::BreakSoundRun);
    EventManager::StartListening("ON_CLICK_SHIP_ATTACK", this, &MetaGameController::BreakSoundRun);
    EventManager::StartListening("OPEN_META_ATTACK_BUTTON", this, &MetaGameController::OnOpenAttackButton);
}

void MetaGameController::OnDisabled() {
    EventManager::StopListening("START_PEDESTRIAN_RUN", this, &MetaGameController::OnStartPedestrianRun);
    EventManager::StopListening("STOP_PEDESTRIAN_RUN", this, &MetaGameController::OnStopPedestrianRun);
    EventManager::StopListening("CLICK_CLOSE_ROOM", this, &MetaGameController::BreakSoundRun);
    EventManager::StopListening("ON_CLICK_SHIP_ATTACK", this, &MetaGameController::BreakSoundRun);
    EventManager::StopListening("OPEN_META_ATTACK_BUTTON", this, &MetaGameController::OnOpenAttackButton);
    Saves::DiamondSquade().SetValue(0);
}

void MetaGameController::OnStartPedestrianRun(const Payload&) {
    // One loop for however many groups run.
    if (++_countSoundPedestrianRun <= 1)
        if (auto* source = GetComponent<sound::AudioSourceComponent>())
            source->PlaySound(sound::SoundEvents::META_BUILD_HUMANS_RUN);
}

void MetaGameController::OnStopPedestrianRun(const Payload&) {
    if (--_countSoundPedestrianRun <= 0)
        if (auto* source = GetComponent<sound::AudioSourceComponent>()) source->StopSound();
}

void MetaGameController::BreakSoundRun(const Payload&) {
    if (auto* source = GetComponent<sound::AudioSourceComponent>()) source->StopSound();
    _countSoundPedestrianRun = 0;
}

void MetaGameController::OnOpenAttackButton(const Payload&) { DebugOpenAttackButton(); }

void MetaGameController::DebugOpenAttackButton() {
    _forceAttack = true;
    FullShip();
}

bool MetaGameController::Dimmed() const { return _fadeImage && _fadeImage->gameObject().ActiveSelf(); }

void MetaGameController::ToFadeImage(bool shown) {
    if (_fadeImage) _fadeImage->gameObject().SetActive(shown);
}

void MetaGameController::OnClickBuild() {
    // A build needs an open offer and the diamonds for it; a tap while nothing is offered does nothing.
    if (_buildPending || !LocationLevel) return;
    AnalyticsBuilding = 1;
    if (Saves::Diamond().Value() >= Cost) {
        Saves::Diamond().Add(-Cost);
        _buildPending = true;
        _vibroClick.Vibrate();
        RaiseBuild(false);
        return;
    }
    if (Saves::PurchaseNoAds().Value() != 0) return;
    _buildPending = true;
    _videoOpen = true;
    if (_buttonBuild) _buttonBuild->interactable = false;
    auto self = engine::Ref<engine::GameObject>(gameObject());
    VideoAdvertisingAdapter::ShowRewardedVideo(
        [this, self] {
            if (!self) return;
            _videoOpen = false;
            RaiseBuild(true);
        },
        "build_new_building");
}

void MetaGameController::OnAdClosed(velkora::AdType) {
    // A video that closes without its reward restores the offer, a frame later so that a reward
    // delivered at the close is seen first.
    if (!_videoOpen) return;
    auto self = engine::Ref<engine::GameObject>(gameObject());
    FunctionTimer::Create(
        *gameObject().GetScene(),
        [this, self] {
            if (!self || !_videoOpen) return;
            _videoOpen = false;
            _buildPending = false;
            UpdateUI();
        },
        0.f);
}

void MetaGameController::RaiseBuild(bool isAds) {
    // The offer is spent; the build model makes the next one a moment later.
    const meta::LocationLevel* level = LocationLevel;
    if (!level) return;
    LocationLevel = nullptr;
    OnSelected.Invoke(IBuildButton::Id, *level);
    OnBuild.Invoke(true, isAds);
    UpdateUI();
}

void MetaGameController::Send(BuildingComponent& b) {
    if (!ship || !pool || !b.production.IsComplete()) return;
    const int free = ship->model.FreeSeats();
    if (free <= 0 || b.production.Count() <= 0) return;
    const int sent = b.production.Send(free, engine::Time::Now());
    if (sent <= 0) return;
    AnalyticsCollect = 1;
    _vibroClick.Vibrate();
    if (ship->model.Reserve(sent)) {
        EventManager::EmitEvent("DEACTIVE_META");
        Saves::AttackShip().SetValue(1);
    }
    std::vector<engine::Vec3> route = b.route;
    route.push_back(ship->gangway);
    pool->Release(route, sent);
    if (cameraController) {
        cameraController->ToMoveCameraOfObject(b.transform().Position() * 0.25f + ship->transform().Position() * 0.75f);
        cameraController->ToScaleCameraOfObject(CAMERA_SIZE_GO_SHIP);
    }
    if (b._isTutorial && TutorialStep() == 4) {
        Saves::BuildTutorial().SetValue(5);
        b.ShowFinger(false);
        ToFadeImage(false);
    }
    ship->SaveData();
    b.SaveData();
}

void MetaGameController::PedestrianBoarded() { FullShip(); }

void MetaGameController::FullShip() {
    EventManager::EmitEvent("DEACTIVE_META");
    UpdateUI();
}

void MetaGameController::OnClickAttack() {
    if (!ship || (!ship->model.IsFull() && !_forceAttack) || ship->model.IsAttack() || _attacking) return;
    _attacking = true;
    _forceAttack = false;
    _vibroClick.Vibrate();
    EventManager::EmitEvent("ON_CLICK_SHIP_ATTACK");
    AnalyticsAttack = 1;
    analytics::EventsAnalytics::AnalyticsEventBuildingAttackShip("");
    Saves::AttackShip().SetValue(0);
    Saves::BuildTutorial().SetValue(6);
    Highlight(nullptr);
    ToFadeImage(false);
    if (cameraController) {
        cameraController->ToMoveCameraOfObject(ship->transform().Position());
        cameraController->ToScaleCameraOfObject(CAMERA_SIZE_SHIP);
    }
    ship->Depart();
    UpdateUI();
    auto self = engine::Ref<engine::GameObject>(gameObject());
    FunctionTimer::Create(
        *gameObject().GetScene(),
        [this, self] {
            if (!self) return;
            OpenWorldMap(TypeDataSetOpening::ATTACK, locationController);
            Saves::CountOpenShipAttack().Add(1);
            analytics::EventsAnalytics::AnalyticsEventAttackStart();
        },
        1.3f, "ShipAttack");
}

void MetaGameController::OnClickWorldMap() {
    if (_attacking) return;
    if (ship) ship->HideUIShip();
    OpenWorldMap(TypeDataSetOpening::SIMPLE_OPEN, locationController);
}

void MetaGameController::OnCloseWorldMap(const Payload&) {
    UpdateUI();
    // Home from a won attack: the squad's crystals wait on their panel until claimed.
    if (_wonMapShown && _panelWonSquad) {
        _wonMapShown = false;
        const bool buildShown = _buttonBuild && _buttonBuild->gameObject().ActiveSelf();
        _panelWonSquad->UpdateUI(_buttonBuild, buildShown);
        _panelWonSquad->AddDiamond();
        if (_buttonBuild) _buttonBuild->gameObject().SetActive(false);
    }
}

void MetaGameController::OnSaveDataLocation(const Payload&) {
    for (auto* b : buildings) b->SaveData();
    if (ship) ship->SaveData();
}

void MetaGameController::UpdateUI() {
    const meta::LocationLevel* next = LocationLevel;
    const int diamonds = Saves::Diamond().Value();
    if (_diamondText) _diamondText->SetText(std::to_string(diamonds));
    const bool shipFull = ship && (ship->model.IsFull() || _forceAttack) && !ship->model.IsAttack();
    if (_buttonAttack) _buttonAttack->gameObject().SetActive(shipFull && !_attacking);
    if (_buttonBuild) {
        const bool squadPanel = _panelWonSquad && _panelWonSquad->gameObject().ActiveSelf();
        const bool offered = next && _buildShown && !shipFull && !squadPanel;
        _buttonBuild->gameObject().SetActive(offered);
        if (offered) {
            const int shown = std::min(diamonds, next->Cost);
            const bool ads = Saves::PurchaseNoAds().Value() == 0;
            _buttonBuild->interactable = !_buildPending && (shown >= next->Cost || ads);
            if (_buildText)
                _buildText->SetText(shown >= next->Cost || !ads
                                        ? "BUILD " + std::to_string(shown) + "/" + std::to_string(next->Cost)
                                        : "BUILD FREE (AD)");
        }
    }
    if (_progressBarLocation && ship) _progressBarLocation->fillAmount = ship->model.Fill();
    if (_shipText && ship)
        _shipText->SetText("SHIP " + std::to_string(static_cast<int>(ship->model.Fill() * 100)) + "%");
    Tutorial();
}

void MetaGameController::Tutorial() {
    const int step = TutorialStep();
    BuildingComponent* tutorial = TutorialBuilding();
    engine::GameObject* subject = nullptr;
    std::string hint;
    if (tutorial && step == 1 && tutorial->GetState() == BuildingComponent::State::Active && tutorial->CanPay()) {
        subject = &tutorial->gameObject();
        hint = "TAP THE DIAMOND TO BUILD";
    } else if (tutorial && step == 4 && tutorial->production.IsFullBuilding() && ship && !ship->model.IsFull()) {
        subject = &tutorial->gameObject();
        hint = "TAP THE BAKERY TO SEND ITS PEOPLE";
    } else if (step == 5 && ship && ship->model.IsFull() && !ship->model.IsAttack()) {
        subject = &ship->gameObject();
        hint = "THE SHIP IS FULL: TAP IT TO ATTACK";
    } else if (step == 2 || step == 3) {
        hint = "COME BACK AFTER THE NEXT LEVEL";
    }
    Highlight(subject);
    const bool dim = subject != nullptr;
    ToFadeImage(dim);
    // Under the dimmer the screen's buttons are out of play; they show as such.
    if (dim && _buttonBuild) _buttonBuild->interactable = false;
    if (dim && _buttonMap) _buttonMap->interactable = false;
    if (_buttonAttack) _buttonAttack->interactable = !dim;
    if (_buttonBack) _buttonBack->interactable = !dim;
    if (_tutorialText) {
        _tutorialText->gameObject().SetActive(!hint.empty());
        _tutorialText->SetText(hint);
    }
}

BuildingComponent* MetaGameController::TutorialBuilding() const {
    for (auto* b : buildings)
        if (b->_isTutorial) return b;
    return nullptr;
}

void MetaGameController::Highlight(engine::GameObject* subject) {
    engine::GameObject* current = _highlight.Get();
    if (current == subject) return;
    if (current) current->SetLayerRecursively(CameraControllerMetaGame::kLayerLocation);
    if (auto* tutorial = TutorialBuilding()) tutorial->ShowFinger(false);
    if (ship && ship->_fingerTutorial) ship->_fingerTutorial->SetActive(false);
    _highlight = subject ? engine::Ref<engine::GameObject>(*subject) : engine::Ref<engine::GameObject>();
    _highlightAt = engine::Time::Now();
    _highlightFramed = false;
    if (subject) subject->SetLayerRecursively(CameraControllerMetaGame::kLayerTutorial);
    if (cameraController) cameraController->SetTutorialCamera(subject != nullptr);
}

void MetaGameController::UpdateHighlight() {
    const double now = engine::Time::Now();
    engine::GameObject* subject = _highlight.Get();
    // The veil fades in as the dimmer does: 0.3 s after the tutorial starts, over 0.3 s, to 0.6.
    const float veil =
        subject ? 0.6f * std::clamp(static_cast<float>(now - _highlightAt - TIME_DELAY_ALPHA) / TIME_DURATION_ALPHA,
                                    0.f, 1.f)
                : 0;
    if (cameraController) cameraController->SetVeil(veil);
    if (!subject) return;
    const bool isShip = ship && subject == &ship->gameObject();
    // The building of the first step is framed after 0.3 s; the others at once. The finger follows at 0.7 s.
    const double frameAt = !isShip && TutorialStep() == 1 ? 0.3 : 0;
    if (!_highlightFramed && now - _highlightAt >= frameAt && cameraController) {
        _highlightFramed = true;
        cameraController->ToMoveCameraOfObject(subject->transform().Position());
        cameraController->ToScaleCameraOfObject(isShip ? CAMERA_SIZE_SHIP : SCALE_BUILDING);
    }
    if (now - _highlightAt >= 0.7) {
        if (isShip) {
            if (ship->_fingerTutorial && TutorialStep() < 6) ship->_fingerTutorial->SetActive(true);
        } else if (auto* b = subject->GetComponent<BuildingComponent>()) {
            b->ShowFinger(true);
        }
    }
}

void MetaGameController::OnFrame() {
    UpdateHighlight();
    // The running loop is heard only over the town's own screen.
    if (auto* source = GetComponent<sound::AudioSourceComponent>(); source && source->AudioSource()) {
        auto* ui = UI::Instance();
        source->AudioSource()->SetVolume(!ui || ui->CurrentPanelId() == LOCATION ? 1.f : 0.f);
    }
    // The offer follows the diamonds, the tutorial step, the ship and the no-ads purchase.
    const bool full = ship && ship->model.IsFull();
    const int diamonds = Saves::Diamond().Value(), step = TutorialStep(), noAds = Saves::PurchaseNoAds().Value();
    if (_lastDiamonds != diamonds || _lastStep != step || _lastFull != full || _lastNoAds != noAds) {
        _lastDiamonds = diamonds;
        _lastStep = step;
        _lastFull = full;
        _lastNoAds = noAds;
        if (locationComponent && LocationLevel && !_buildPending) locationComponent->GenerateButtons(false);
        UpdateUI();
    }
    if (ship && ship->model.IsAttack() == false && _attacking == false && _progressBarLocation)
        _progressBarLocation->fillAmount = ship->model.Fill();
    if (TutorialStep() == 5 && ship && ship->model.IsFull() && cameraController &&
        engine::Time::Now() - _shipTutorialTime > 0.5) {
        _shipTutorialTime = engine::Time::Now();
        cameraController->ToMoveCameraOfObject(ship->transform().Position());
        cameraController->ToScaleCameraOfObject(CAMERA_SIZE_SHIP);
    }
}

// ---- OpenLocationButton ----

void OpenLocationButton::OnStart() {
    if (_buttonLocation) _buttonLocation->onClick.Add(this, &OpenLocationButton::OpenLocation);
    UpdateUI();
}

void OpenLocationButton::OnEnabled() {
    _timeCheck = engine::Time::RealNow();
    if (_fadeImage) _fadeImage->gameObject().SetActive(false);
    if (_finger) _finger->SetActive(false);
    UpdateUI();
}

engine::Routine OpenLocationButton::DoAlpha(engine::Color target) {
    co_await engine::Seconds(TIME_DELAY_ALPHA);
    if (!_fadeImage) co_return;
    const engine::Color from = _fadeImage->color;
    for (float t = 0; t < TIME_DURATION_ALPHA; t += engine::Time::UnscaledDelta()) {
        _fadeImage->color = engine::Lerp(from, target, std::clamp(t / TIME_DURATION_ALPHA, 0.f, 1.f));
        co_await engine::NextFrame{};
    }
    _fadeImage->color = target;
}

void OpenLocationButton::OnFrame() {
    if (_strip) {
        auto* ui = UI::Instance();
        const bool shown = ui && ui->CurrentPanelId() == START;
        if (_strip->ActiveSelf() != shown) {
            _strip->SetActive(shown);
            if (shown) UpdateUI();
        }
    }
    if (engine::Time::RealNow() - _timeCheck > DURATION_CHECK) {
        _timeCheck = engine::Time::RealNow();
        UpdateUI();
    }
}

void OpenLocationButton::UpdateUI() {
    const bool unlocked = Saves::OpenLocation().Value() == 1;
    _isLocked = !unlocked;
    if (_buttonLocation) _buttonLocation->interactable = unlocked;
    const int step = Saves::BuildTutorial().Value();
    const bool firstVisit = unlocked && step == 0;
    if (_fadeImage) {
        // The first visit: the screen dims round the button and the finger follows 0.7 s later.
        const bool shown = _fadeImage->gameObject().ActiveSelf();
        if (firstVisit && !shown) {
            _fadeImage->gameObject().SetActive(true);
            _fadeImage->color = {0, 0, 0, 0};
            _alpha = StartRoutine(DoAlpha({0, 0, 0, 0.6f}));
            if (_finger) _finger->SetActive(false);
            auto self = engine::Ref<engine::GameObject>(gameObject());
            FunctionTimer::Create(
                *gameObject().GetScene(),
                [this, self] {
                    if (self && _finger && Saves::BuildTutorial().Value() == 0) _finger->SetActive(true);
                },
                0.7f, "CloseMeta");
        } else if (!firstVisit && shown) {
            StopRoutine(_alpha);
            _fadeImage->gameObject().SetActive(false);
        }
    }
    if (_finger && !(firstVisit && _fadeImage))
        _finger->SetActive(unlocked && (step == 0 || (step == 4 && Saves::LevelCompleteSum().Value() > 7)));
    const int icon = location ? LocationBadgeIcon(*location, _isLocked, Wall()) : -1;
    if (_badge) _badge->gameObject().SetActive(icon >= 0);
    if (_badgeText) _badgeText->SetText(icon == 0 ? "!" : icon == 1 ? "+" : "$");
}

void OpenLocationButton::OpenLocation() {
    if (_isLocked) return;
    analytics::EventsAnalytics::AnalyticsEventBuildingEnter("");
    if (Saves::BuildTutorial().Value() == 0) Saves::BuildTutorial().SetValue(1);
    auto load = [] { engine::SceneManager::Load(2); };
    if (auto* panel = TransitionPanel::Instance())
        panel->Open(0, 0.2f, load);
    else
        load();
}

}  // namespace swarmline::meta
