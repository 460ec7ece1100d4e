/*
 * Switches full-screen panels by hiding the old top of a stack and showing the requested one,
 * which is reused from the stack or the known list, or else instantiated from a template. Panels
 * are held as component references and resolved to IPanel at each use, so one destroyed in the
 * meantime reads as null and is passed over. OnStart clears the stack and the known list before
 * opening the first panel, so an earlier Open is forgotten.
 */
#include "foundation/panels/UI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace swarmline {
namespace {

engine::Ref<UI>& Current() {
    static engine::Ref<UI> instance;
    return instance;
}

engine::Component* AsComponent(IPanel* panel) { return dynamic_cast<engine::Component*>(panel); }

}  // namespace

IPanel* UI::PanelRef::Get() const {
    engine::Component* c = component.Get();
    return c && !c->gameObject().IsDestroyed() ? dynamic_cast<IPanel*>(c) : nullptr;
}

UI* UI::Instance() { return Current().Get(); }

void UI::OnCreated() { Current() = this; }

void UI::OnDestroyed() {
    // Another manager may already have taken the slot, so only the current holder empties it.
    if (Current().Get() == this) Current().Reset();
}

void UI::OnStart() {
    Current() = this;
    _stack.clear();
    _history.clear();
    _known.clear();
    for (const auto& object : canvasPanels)
        if (engine::GameObject* o = object.Get())
            if (auto* panel = o->GetComponent<IPanel>()) _known.push_back({AsComponent(panel)});
    _started = true;
    Open(initPanelId);
}

void UI::Open(int id, std::shared_ptr<const IDataProvider> data) {
    // With a limit of 2, opening 1, 2 and 6 leaves 2, 6. A negative limit counts as 0, because the
    // loop would otherwise go on erasing from an empty list.
    _history.push_back(id);
    while (static_cast<int>(_history.size()) > std::max(maxCountHistory, 0)) _history.erase(_history.begin());

    if (!_stack.empty())
        if (IPanel* top = _stack.back().Get(); top && top->Id() != id) StartRoutine(HidePanel(_stack.back()));

    IPanel* found = nullptr;
    bool onStack = false;
    for (const PanelRef& p : _stack)
        if (IPanel* panel = p.Get(); panel && panel->Id() == id) onStack = true;
    if (onStack) {
        // Pop down to and including it; the panels above it are not hidden again.
        while (!_stack.empty()) {
            // With 1, 2, 6 on the stack, opening 1 pops all three and the push further down puts 1
            // back, leaving just 1.
            PanelRef top = _stack.back();
            _stack.pop_back();
            IPanel* panel = top.Get();
            if (panel && panel->Id() == id) {
                found = panel;
                break;
            }
        }
    } else {
        for (const PanelRef& p : _known)
            if (IPanel* panel = p.Get(); panel && panel->Id() == id) {
                found = panel;
                break;
            }
    }

    if (!found) {
        found = FromTemplate(id);
        if (found) _known.push_back({AsComponent(found)});
    }
    if (found) {
        _stack.push_back({AsComponent(found)});
        ShowPanel(*found, data);
    }
    OnPanelChanged.Invoke(id);
}

IPanel* UI::FromTemplate(int id) {
    for (const engine::Template* t : templatePanels) {
        if (!t) continue;
        const IPanel* proto = t->Prototype().GetComponent<IPanel>();
        if (!proto || proto->Id() != id) continue;
        engine::GameObject& object = t->Instantiate(&transform());
        return object.GetComponent<IPanel>();
    }
    return nullptr;
}

void UI::ShowPanel(IPanel& panel, const std::shared_ptr<const IDataProvider>& data) {
    engine::Component* c = AsComponent(&panel);
    if (!c) return;
    // Activation comes first because Show is started on the panel's own component, and only if
    // that is active and enabled; under an inactive parent the data is set but Show does not run.
    if (!c->gameObject().ActiveSelf()) c->gameObject().SetActive(true);
    if (data)
        if (auto* consumer = dynamic_cast<IDataConsumer*>(c)) consumer->SetData(*data);
    if (c->IsActiveAndEnabled()) c->StartRoutine(panel.Show());
}

// Takes the reference by value, since Open changes the stack while this routine may still be
// waiting.
engine::Routine UI::HidePanel(PanelRef ref) {
    IPanel* panel = ref.Get();
    if (!panel) co_return;
    engine::Component* c = AsComponent(panel);
    if (!c->gameObject().ActiveInHierarchy()) co_return;
    auto* destroyable = dynamic_cast<IDestroyable*>(c);
    // Forgotten before the hide begins, so that Open cannot pick a panel about to be destroyed
    // from the known list.
    if (destroyable) std::erase_if(_known, [&](const PanelRef& k) { return k.component.Get() == c; });
    engine::RoutineHandle hiding = c->StartRoutine(panel->Hide());
    co_await engine::WaitFor{hiding};
    if (!destroyable) co_return;
    if (!ref.component) co_return;
    destroyable->Destroy();
    if (engine::Component* still = ref.component.Get()) engine::GameObject::Destroy(still->gameObject());
}

void UI::Back() {
    const int current = CurrentPanelId();
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it)
        if (IPanel* panel = it->Get(); panel && panel->Id() != current) {
            // The id is on the stack, so Open pops down to it: 1, 2, 6 becomes 1, 2. That
            // invalidates the iterator, hence the immediate return.
            Open(panel->Id());
            return;
        }
}

int UI::CurrentPanelId() const {
    if (_stack.empty()) return NONE;
    IPanel* top = _stack.back().Get();
    return top ? top->Id() : NONE;
}

// Makes a new instance on each call and leaves the stack, the history and OnPanelChanged
// untouched.
IPanel* UI::CreateSinglePanel(int id, std::shared_ptr<const IDataProvider> data) {
    IPanel* panel = FromTemplate(id);
    if (!panel) return nullptr;
    std::erase_if(_singles, [](const PanelRef& p) { return !p.Get(); });
    _singles.push_back({AsComponent(panel)});
    ShowPanel(*panel, data);
    return panel;
}

bool UI::IsSinglePanelShown() const {
    return std::ranges::any_of(_singles, [](const PanelRef& p) {
        IPanel* panel = p.Get();
        engine::Component* c = AsComponent(panel);
        return c && c->gameObject().ActiveInHierarchy();
    });
}

engine::Routine Panel::Show() {
    gameObject().SetActive(true);
    co_return;
}

engine::Routine Panel::Hide() {
    gameObject().SetActive(false);
    co_return;
}

}  // namespace swarmline
