/*
 * Turns a drag over the gate grid into a chain of gates, draws the chain as arrows and starts the
 * run when the drag ends with a full one. OnFrame starts HandlerTouch, which edits _catchPlaces
 * frame by frame and passes it to the Squad for the look of the gates and to DrawLine for the
 * arrows. On release, three gates send START_RUN with the path's points, and any other number
 * clears the chain. The tutorial fills the same _catchPlaces from the squad's best path, so the
 * two routines share one chain.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/events/EventManager.h"
#include "shipattack/controller/ManagerShipAttack.h"
#include "shipattack/field/Field.h"
#include "shipattack/grid/Squad.h"

namespace swarmline::shipattack {

using engine::Vec3;

// --- DrawLine ------------------------------------------------------------------------------------------

void DrawLine::OnEnabled() { EventManager::StartListening("TIGGER_CONTACT_HUMAN_PLACE", this, &DrawLine::OnPassed); }
void DrawLine::OnDisabled() { EventManager::StopListening("TIGGER_CONTACT_HUMAN_PLACE", this, &DrawLine::OnPassed); }

// Arrow i joins points[i] to points[i + 1], so the start point and two gates use two arrows. The
// second loop goes on from the same i and hides the arrows left over from a longer chain; with one
// point or none it hides them all.
void DrawLine::ReDraw(const std::vector<Vec3>& points) {
    size_t i = 0;
    for (; i < _arrows.size() && i + 1 < points.size(); ++i) DrawArrow(int(i), points[i], points[i + 1]);
    for (; i < _arrows.size(); ++i)
        if (_arrows[i]) _arrows[i]->SetActive(false);
}

void DrawLine::CleareDraw() {
    for (engine::GameObject* a : _arrows)
        if (a) a->SetActive(false);
}

void DrawLine::DrawArrow(int idx, Vec3 s, Vec3 e) {
    if (idx < 0 || size_t(idx) >= _arrows.size() || !_arrows[size_t(idx)]) return;
    engine::GameObject& arrow = *_arrows[size_t(idx)];
    arrow.SetActive(true);
    Vec3 diff = e - s;
    float len = std::sqrt(diff.x * diff.x + diff.y * diff.y + diff.z * diff.z);
    Vec3 d = len > 0.00001f ? diff / len : Vec3(0);
    // Both ends are pulled in by _radiusPlace, so the arrow stops short of the gate centres. With
    // points 5 apart and a radius of 0.5, a to b is 4 long and the shaft's z scale becomes 3.7.
    Vec3 a = s + d * _radiusPlace, b = e - d * _radiusPlace;
    if (arrow.transform().ChildCount() < 2) return;
    engine::Transform& shaft = arrow.transform().Child(0);
    engine::Transform& head = arrow.transform().Child(1);
    shaft.SetPosition(a);
    Vec3 scale = shaft.LocalScale();
    Vec3 ab = b - a;
    scale.z = std::sqrt(ab.x * ab.x + ab.y * ab.y + ab.z * ab.z) - 0.3f;
    shaft.SetLocalScale(scale);
    if (ab.x * ab.x + ab.z * ab.z > 1e-10f) shaft.LookAt(b);
    head.SetPosition(b);
    if (len > 0.00001f) head.LookAt(b + d);
}

void DrawLine::OnPassed(const Payload& p) {
    PlaceGate* gate = p.Get<PlaceGate>();
    if (!gate) return;
    // Arrow n ends at the gate of line n, because the start point precedes the gates in the drawn
    // list.
    if (gate->line >= 0 && size_t(gate->line) < _arrows.size() && _arrows[size_t(gate->line)])
        _arrows[size_t(gate->line)]->SetActive(false);
    if (gate->line == 2) StartRoutine(HideAllLater());
}

engine::Routine DrawLine::HideAllLater() {
    co_await engine::Seconds{0.5f};
    CleareDraw();
}

// --- ListenerPath --------------------------------------------------------------------------------------

void ListenerPath::OnEnabled() {
    EventManager::StartListening("START_RUN", this, &ListenerPath::OnStartRun);
    EventManager::StartListening("COUNTER_TRY_END_ANIMATION", this, &ListenerPath::OnTryBannerEnded);
}
void ListenerPath::OnDisabled() {
    EventManager::StopListening("START_RUN", this, &ListenerPath::OnStartRun);
    EventManager::StopListening("COUNTER_TRY_END_ANIMATION", this, &ListenerPath::OnTryBannerEnded);
}

void ListenerPath::OnStart() {
    _enableHandler = true;
    _catchPlaces.clear();
    if (_driweLine) _driweLine->CleareDraw();
}

void ListenerPath::OnFrame() {
    // Touches count only once the grid has values: before that a chain could pick gates with no effect.
    bool gridReady = _squad && !_squad->BestPathAfterMixer().empty();
    // The Running check keeps to one drag routine at a time; two would both edit _catchPlaces.
    if (gridReady && engine::Input::PointerHeld() && !_corHandlerTouch.Running() && _enableHandler)
        _corHandlerTouch = StartRoutine(HandlerTouch());
}

void ListenerPath::ClearChain() {
    _catchPlaces.clear();
    ReDrawLine();
    if (_squad) _squad->RedrawPlacesChaint(&_catchPlaces);
    if (_driweLine) _driweLine->CleareDraw();
}

void ListenerPath::OnTryBannerEnded(const Payload&) {
    _enableHandler = true;
    ClearChain();
}

engine::Routine ListenerPath::HandlerTouch() {
    _catchPlaces = {};
    PlaceGate* remembered = nullptr;
    const uint32_t mask = engine::Layers::Mask({"PLACE"});
    while (engine::Input::PointerHeld()) {
        if (_camera) {
            engine::render::Ray ray = _camera->ScreenPointToRay(engine::Input::PointerPosition());
            engine::RaycastHit hit;
            bool any = engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, mask,
                                                engine::QueryTriggers::Collide);
            PlaceGate* g = any ? hit.collider->gameObject().GetComponentInParent<PlaceGate>() : nullptr;
            // A gate counts only when its line is at most one away from the chain's last line. A
            // gate further off is ignored and leaves the chain as it is, and so does a ray that
            // hits nothing.
            if (g && std::abs(g->line - LastLinePlaceInCath()) <= 1) {
                int last = LastLinePlaceInCath();
                if (g->line > last) {
                    _catchPlaces.push_back(g);
                } else if (g->line == last) {
                    _catchPlaces.back() = g;
                } else if (g->line == 1) {
                    _catchPlaces.resize(_catchPlaces.size() >= 2 ? _catchPlaces.size() - 2 : 0);
                    _catchPlaces.push_back(g);
                } else {
                    _catchPlaces = {g};
                }
            } else if (any && !g) {
                // The board round the gates: the chain is dropped.
                _catchPlaces.clear();
                if (_driweLine) _driweLine->CleareDraw();
            }
        }
        // Vibrates when the last gate changes, not on every frame the pointer rests on it.
        if (!_catchPlaces.empty() && _catchPlaces.back() != remembered) {
            _vibro.Vibrate();
            remembered = _catchPlaces.back();
        }
        if (_squad) _squad->RedrawPlacesChaint(&_catchPlaces);
        ReDrawLine();
        co_await engine::EndOfFrame{};
    }
    if (_catchPlaces.size() == 3)
        EmitRun();
    else
        ClearChain();
    _corHandlerTouch = {};
}

void ListenerPath::EmitRun() { EventManager::EmitEvent("START_RUN", GetPointsPathFull()); }

std::vector<Vec3> ListenerPath::GetPointsPathGatePlace() const {
    std::vector<Vec3> points;
    points.push_back(_pointStartDraw ? _pointStartDraw->Position() : Vec3(0));
    for (PlaceGate* g : _catchPlaces)
        if (g) points.push_back(g->transform().Position());
    return points;
}

std::vector<Vec3> ListenerPath::GetPointsPathFull() const {
    std::vector<Vec3> points = GetPointsPathGatePlace();
    if (_catchPlaces.size() > 2) {
        Vec3 g0 = _catchPlaces[0]->transform().Position(), g1 = _catchPlaces[1]->transform().Position(),
             g2 = _catchPlaces[2]->transform().Position();
        // This point lies at x = 0, four gate spacings past the last gate. With gates at z 10, 14
        // and 18 it lands at 18 + 4 * 4 = 34.
        points.push_back({0, g0.y, g2.z + 4 * (g1.z - g0.z)});
    }
    if (CastleEnemy* castle = ManagerShipAttack::CastleManager(); castle && castle->TransformCastle())
        points.push_back(castle->TransformCastle()->Position());
    return points;
}

void ListenerPath::ReDrawLine() {
    if (_driweLine) _driweLine->ReDraw(GetPointsPathGatePlace());
}

void ListenerPath::RunTutorial() {
    CleareTutorial();
    _corTutorial = StartRoutine(Tutorial());
}

void ListenerPath::CleareTutorial() {
    // With no tutorial running, the chain may belong to the player's drag, so it is left alone.
    if (!_corTutorial.Running()) return;
    StopRoutine(_corTutorial);
    ClearChain();
}

engine::Routine ListenerPath::Tutorial() {
    co_await engine::NextFrame{};
    if (!_squad) co_return;
    int k = 0;
    while (true) {
        // The pointer is read only at the start of a round, so a touch between two gates of a
        // round does not end the tutorial at once.
        if (k == 0 || k > 2) {
            if (engine::Input::PointerHeld()) {
                _corTutorial = {};
                ClearChain();
                co_return;
            }
            k = 0;
        }
        auto it = _squad->BestPathAfterMixer().find(k);
        if (it == _squad->BestPathAfterMixer().end()) co_return;
        _catchPlaces.push_back(_squad->Places()[size_t(k)][size_t(it->second)]);
        _squad->RedrawPlacesChaint(&_catchPlaces);
        ReDrawLine();
        co_await engine::Seconds{1};
        ++k;
    }
}

}  // namespace swarmline::shipattack
