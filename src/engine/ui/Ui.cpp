#include "engine/ui/Ui.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Registry.h"

namespace engine::ui {

// ---- canvases ----

namespace {
std::vector<Ref<Canvas>> g_canvases;  // Creation order; weak, so a canvas gone without notice drops out.
uint64_t g_canvasEpoch = 1;

// The canvases with no canvas above, in creation order, as of the epochs below. Whether a canvas has one
// above changes only when a canvas comes or goes or an object moves under another parent, so the
// search up every canvas's parents runs only then, not on each call.
std::vector<Ref<Canvas>> g_rootCandidates;
uint64_t g_candidatesCanvasEpoch = 0, g_candidatesHierarchyEpoch = 0;
std::vector<Canvas*> g_roots;

int ModeRank(RenderMode m) { return m == RenderMode::World ? 0 : m == RenderMode::ScreenCamera ? 1 : 2; }

bool DrawsBefore(const Canvas* a, const Canvas* b) {
    if (ModeRank(a->renderMode) != ModeRank(b->renderMode)) return ModeRank(a->renderMode) < ModeRank(b->renderMode);
    return a->sortOrder < b->sortOrder;
}

void FindRootCandidates() {
    std::erase_if(g_canvases, [](const Ref<Canvas>& c) { return !c; });
    g_rootCandidates.clear();
    for (const Ref<Canvas>& ref : g_canvases) {
        const Transform* parent = ref->transform().Parent();
        if (!parent || !parent->gameObject().GetComponentInParent<Canvas>(true)) g_rootCandidates.push_back(ref);
    }
    g_candidatesCanvasEpoch = g_canvasEpoch;
    g_candidatesHierarchyEpoch = Transform::HierarchyEpoch();
}
}  // namespace

void RegisterCanvas(Canvas* canvas) {
    g_canvases.emplace_back(canvas);
    ++g_canvasEpoch;
}
void UnregisterCanvas(Canvas* canvas) {
    std::erase_if(g_canvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
    ++g_canvasEpoch;
}
uint64_t CanvasEpoch() { return g_canvasEpoch; }

const std::vector<Canvas*>& RootCanvases() {
    if (g_candidatesCanvasEpoch != g_canvasEpoch || g_candidatesHierarchyEpoch != Transform::HierarchyEpoch())
        FindRootCandidates();
    g_roots.clear();
    for (const Ref<Canvas>& ref : g_rootCandidates) {
        Canvas* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled() || c->gameObject().IsDestroyed()) continue;
        // Stable insertion by draw order: a handful of canvases, and no buffer to allocate.
        auto at = g_roots.end();
        while (at != g_roots.begin() && DrawsBefore(c, *(at - 1))) --at;
        g_roots.insert(at, c);
    }
    return g_roots;
}

// ---- the canvas walk, shared by drawing and raycasts ----

namespace {

struct Element {
    Graphic* graphic;
    RectTransform* rect;
    bool clipped;
    Rect clip;
    float alpha;
    bool blocksRaycasts;
    bool drawn;  ///< False for a mask's hidden graphic.
    std::vector<const RectTransform*> masks;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    std::vector<const RectTransform*> masks;
};

void Walk(const Transform& t, WalkState s, std::vector<Element>& out) {
    const GameObject& o = t.gameObject();
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    // Layout places only objects with rects, so an object without one ends the UI below it.
    RectTransform* rt = RectOf(o);
    if (!rt) return;
    const RectParts& parts = rt->Parts();
    if (const CanvasGroup* g = parts.group; g && g->Enabled()) {
        if (g->ignoreParentGroups) s.alpha = 1, s.blocks = true;
        s.alpha *= g->alpha;
        s.blocks &= g->blocksRaycasts;
    }
    const Mask* mask = parts.mask;
    const bool hideOwn = mask && mask->Enabled() && !mask->showMaskGraphic;
    for (Graphic* g : parts.graphics)
        if (g->Enabled()) out.push_back({g, rt, s.clipped, s.clip, s.alpha, s.blocks, !hideOwn, s.masks});
    const RectMask* rectMask = parts.rectMask;
    if ((mask && mask->Enabled()) || (rectMask && rectMask->Enabled())) {
        const Rect bounds = rt->CanvasBounds();
        s.clip = s.clipped ? Intersect(s.clip, bounds) : bounds;
        s.clipped = true;
        s.masks.push_back(rt);
    }
    for (int i = 0; i < t.ChildCount(); ++i) Walk(t.Child(i), s, out);
}

std::vector<Element> Elements(const Canvas& canvas) {
    std::vector<Element> out;
    Walk(canvas.transform(), {}, out);
    return out;
}

}  // namespace

// ---- raycasts ----

Graphic* Raycast(Vec2 p) {
    const auto& canvases = RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!(*it)->IsScreenSpace()) continue;  // World labels take no pointer; the game raycasts the world.
        const auto elements = Elements(**it);
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            if (!e->graphic->raycastTarget || !e->blocksRaycasts) continue;
            if (!e->rect->ContainsCanvasPoint(p)) continue;
            if (!std::all_of(e->masks.begin(), e->masks.end(),
                             [&](const RectTransform* m) { return m->ContainsCanvasPoint(p); }))
                continue;
            if (!e->graphic->HitLocal(e->rect->CanvasToLocal(p))) continue;
            return e->graphic;
        }
    }
    return nullptr;
}

// ---- pointer routing ----

namespace {

struct PointerState {
    Ref<GameObject> hovered, pressHit, pressed, dragging;
    Vec2 pressPosition{0}, lastPosition{0};
    bool down = false, dragStarted = false, eligibleForClick = false, pressOnUI = false, overUI = false;
    bool seen = false;
};

std::map<int, PointerState> g_pointers;
int g_routeSystem = -1, g_drawSystem = -1;
[[maybe_unused]] static const bool reset171 = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
    g_pointers.clear();
    g_routeSystem = g_drawSystem = -1;
});

using Handler = void (Component::*)(PointerEvent&);

/// Calls the handler on every component of the object that takes pointer events; returns whether one
/// marked the event used.
bool Deliver(GameObject& o, Handler h, PointerEvent& e) {
    e.used = false;
    std::vector<Component*> targets;
    for (const auto& c : o.Components())
        if (c->WantsPointer() && c->IsActiveAndEnabled()) targets.push_back(c.get());
    for (Component* c : targets) {
        Ref<Component> alive = c;
        Engine::Guard("pointer event", [&] {
            if (alive) (alive.Get()->*h)(e);
        });
    }
    return e.used;
}

bool TakesPointer(const GameObject& o) {
    return std::any_of(o.Components().begin(), o.Components().end(),
                       [](const auto& c) { return c->WantsPointer() && c->IsActiveAndEnabled(); });
}

/// Offers the event to the object, then its parents, until a handler uses it; returns that object.
GameObject* Bubble(GameObject* start, Handler h, PointerEvent& e) {
    for (GameObject* o = start; o;) {
        Ref<GameObject> keep = o;
        if (Deliver(*o, h, e)) return keep.Get();
        if (!keep) return nullptr;
        const Transform* parent = o->transform().Parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

std::vector<GameObject*> Chain(GameObject* o) {
    std::vector<GameObject*> out;
    for (; o; o = o->transform().Parent() ? &o->transform().Parent()->gameObject() : nullptr) out.push_back(o);
    return out;
}

void UpdateHover(PointerState& s, GameObject* now, PointerEvent& e) {
    GameObject* before = s.hovered.Get();
    if (before == now) return;
    const auto oldChain = Chain(before), newChain = Chain(now);
    auto in = [](const std::vector<GameObject*>& v, GameObject* o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    for (GameObject* o : oldChain)
        if (!in(newChain, o)) Deliver(*o, &Component::OnPointerExit, e);
    for (GameObject* o : newChain)
        if (!in(oldChain, o)) Deliver(*o, &Component::OnPointerEnter, e);
    s.hovered = now;
}

PointerEvent MakeEvent(int id, const PointerState& s, Vec2 position) {
    PointerEvent e;
    e.pointerId = id;
    e.position = position;
    e.delta = position - s.lastPosition;
    e.pressPosition = s.pressPosition;
    e.pressed = s.pressed;
    e.dragging = s.dragging;
    return e;
}

void Release(int id, PointerState& s, Vec2 position, GameObject* hit, bool canceled) {
    PointerEvent e = MakeEvent(id, s, position);
    if (GameObject* d = s.dragging.Get(); d && s.dragStarted) Deliver(*d, &Component::OnEndDrag, e);
    if (GameObject* p = s.pressed.Get()) {
        Deliver(*p, &Component::OnPointerUp, e);
        const auto chain = Chain(hit);
        if (!canceled && s.eligibleForClick && s.pressed && std::find(chain.begin(), chain.end(), p) != chain.end())
            Deliver(*p, &Component::OnPointerClick, e);
    }
    s.down = s.dragStarted = s.eligibleForClick = s.pressOnUI = false;
    s.pressed.Reset();
    s.dragging.Reset();
    s.pressHit.Reset();
    UpdateHover(s, nullptr, e);  // A lifted finger hovers over nothing.
}

void Route(const Touch& t) {
    PointerState& s = g_pointers[t.fingerId];
    s.seen = true;
    // A new press on a finger whose last one never ended: that one is over.
    if (t.phase == TouchPhase::Began && s.down) Release(t.fingerId, s, s.lastPosition, nullptr, true);
    Graphic* g = Raycast(t.position);
    GameObject* hit = g ? &g->gameObject() : nullptr;
    Ref<GameObject> hitRef = hit;
    s.overUI = hit != nullptr;
    PointerEvent e = MakeEvent(t.fingerId, s, t.position);

    if (t.phase == TouchPhase::Began ||
        (!s.down && (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary))) {
        UpdateHover(s, hitRef.Get(), e);
        s.down = true;
        s.dragStarted = false;
        s.eligibleForClick = true;
        s.pressOnUI = hit != nullptr;
        s.pressPosition = t.position;
        s.pressHit = hitRef;
        e = MakeEvent(t.fingerId, s, t.position);
        GameObject* pressed = Bubble(hitRef.Get(), &Component::OnPointerDown, e);
        if (!pressed)
            for (GameObject* o : Chain(hitRef.Get()))
                if (TakesPointer(*o)) {
                    pressed = o;
                    break;
                }
        s.pressed = pressed;
    } else if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
        UpdateHover(s, hitRef.Get(), e);
        if (!s.dragStarted && glm::length(t.position - s.pressPosition) >= kDragThreshold) {
            s.dragStarted = true;
            s.eligibleForClick = false;
            e = MakeEvent(t.fingerId, s, t.position);
            s.dragging = Bubble(s.pressHit.Get(), &Component::OnBeginDrag, e);
            // The drag belongs elsewhere (a scroll view behind a button): the press is over.
            if (GameObject* p = s.pressed.Get(); p && p != s.dragging.Get()) {
                Deliver(*p, &Component::OnPointerUp, e);
                s.pressed.Reset();
            }
        } else if (GameObject* d = s.dragging.Get(); d && s.dragStarted && t.position != s.lastPosition) {
            Deliver(*d, &Component::OnDrag, e);
        }
    } else {
        Release(t.fingerId, s, t.position, hitRef.Get(), t.phase == TouchPhase::Canceled);
    }
    s.lastPosition = t.position;
}

}  // namespace

namespace {

/// Routes the frame's touches. Each meets the layout as it stands: a tap handler of the touch before
/// may have moved, resized or retitled anything. The first needs no check when the caller just made sure.
void RouteLaidOut(bool laidOut) {
    for (auto& [id, s] : g_pointers) s.seen = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        if (i > 0 || !laidOut) EnsureLayout();
        Route(Input::GetTouch(i));
    }
    // A pointer that vanished without an end counts as canceled.
    for (auto it = g_pointers.begin(); it != g_pointers.end();) {
        if (!it->second.seen) {
            if (it->second.down) Release(it->first, it->second, it->second.lastPosition, nullptr, true);
            it = g_pointers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void RoutePointers() { RouteLaidOut(false); }

bool IsPointerOverUI(int pointerId) {
    auto it = g_pointers.find(pointerId);
    if (it == g_pointers.end()) return false;
    return it->second.overUI || (it->second.down && it->second.pressOnUI);
}

GameObject* PressedObject(int pointerId) {
    auto it = g_pointers.find(pointerId);
    return it == g_pointers.end() ? nullptr : it->second.pressed.Get();
}

// ---- drawing ----

namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

std::vector<CanvasDraw> CollectOnce() {
    std::vector<CanvasDraw> list;
    for (Canvas* c : RootCanvases()) {
        CanvasDraw cd{c->renderMode, c->sortOrder, c->CanvasToWorld(), {}};
        MeshBuilder builder;
        for (const Element& e : Elements(*c)) {
            if (!e.drawn || e.alpha <= 0) continue;
            if (e.clipped && (e.clip.width <= 0 || e.clip.height <= 0)) continue;
            builder.Clear();
            Engine::Guard("UI mesh", [&] { e.graphic->Build(builder, e.rect->LocalRect()); });
            const Mat4& m = e.rect->CanvasMatrix();
            const Color tint = Mul(e.graphic->stateTint, {1, 1, 1, e.alpha});
            for (MeshPart& part : builder.Parts()) {
                if (part.indices.empty()) continue;
                if (cd.batches.empty() || cd.batches.back().texture != part.texture ||
                    cd.batches.back().clipped != e.clipped || (e.clipped && !(cd.batches.back().clip == e.clip)))
                    cd.batches.push_back({part.texture, e.clipped, e.clip, {}, {}});
                DrawBatch& b = cd.batches.back();
                const auto base = static_cast<uint32_t>(b.vertices.size());
                for (const UIVertex& v : part.vertices)
                    b.vertices.push_back({Vec2(m * Vec4(v.position, 0, 1)), v.uv, Mul(v.color, tint)});
                for (uint32_t i : part.indices) b.indices.push_back(base + i);
            }
        }
        list.push_back(std::move(cd));
    }
    return list;
}

}  // namespace

std::vector<CanvasDraw> BuildDrawList() {
    UpdateLayout();
    const uint64_t growths = TextureGrowths();
    auto list = CollectOnce();
    // A glyph atlas that grew while text was built has moved the coordinates taken before; once more.
    if (TextureGrowths() != growths) list = CollectOnce();
    return list;
}

void Init() {
    Shutdown();
    // The presentation phase of the frame before has laid out every canvas; lay out again only when
    // something that layout reads has changed since (a panel shown at the end of the frame, a scene
    // switch), so that the touches and the frame's callbacks read the rects as they now stand.
    g_routeSystem = Engine::AddSystem(Phase::Input, 100, [](float) {
        EnsureLayout();
        RouteLaidOut(true);
    });
    g_drawSystem = Engine::AddSystem(Phase::Presentation, kLayoutOrder, [](float) {
        if (RendererDraws())
            SubmitDrawList(BuildDrawList());
        else
            UpdateLayout();  // Layout still runs: the game reads rects whether or not anything draws.
    });
}

void Shutdown() {
    if (g_routeSystem >= 0) Engine::RemoveSystem(g_routeSystem);
    if (g_drawSystem >= 0) Engine::RemoveSystem(g_drawSystem);
    g_routeSystem = g_drawSystem = -1;
    g_pointers.clear();
}

}  // namespace engine::ui
