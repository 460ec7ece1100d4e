/*
 * Keeps hover and press flags from pointer events and turns them into one state, shown as a tint
 * on a target graphic and a vertical shift of a sinking rect. Events that change a flag reapply
 * the state at once, and the late frame reapplies it as well, because interactability can change
 * without any pointer event. Buttons and toggles add what a click does.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(gameObject()).interactable; }

Selectable::State Selectable::CurrentState() const {
    // The order is the priority: disabled hides a press, and a press hides hovering.
    if (!IsInteractable()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_hovered) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    const State s = CurrentState();
    if (Graphic* g = targetGraphic.Get()) {
        switch (s) {
            case State::Normal:
                g->stateTint = colors.normal;
                break;
            case State::Highlighted:
                g->stateTint = colors.highlighted;
                break;
            case State::Pressed:
                g->stateTint = colors.pressed;
                break;
            case State::Disabled:
                g->stateTint = colors.disabled;
                break;
        }
    }
    const bool sunk = s == State::Pressed;
    // The shift is relative, so it must be applied once per change: from y 10 with a depth of 4,
    // pressing gives 6 and release gives 10 again.
    if (RectTransform* r = sink.Get(); r && sunk != _sunk) {
        r->anchoredPosition.y += sunk ? -sinkDepth : sinkDepth;
        _sunk = sunk;
    }
}

void Selectable::OnPointerDown(PointerEvent& e) {
    e.used = true;
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEvent& e) {
    e.used = true;
    _pressed = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEvent&) {
    _hovered = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEvent&) {
    _hovered = false;
    ApplyState();
}

void Selectable::OnEnabled() { ApplyState(); }

void Selectable::OnDisabled() {
    _pressed = _hovered = false;
    ApplyState();
}

void Selectable::OnLateFrame() { ApplyState(); }

void Button::OnPointerClick(PointerEvent& e) {
    e.used = true;
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::SetIsOn(bool on, bool notify) {
    const bool changed = on != _isOn;
    // Stored before the callback, so a listener that reads the toggle sees the new value.
    _isOn = on;
    if (GameObject* g = graphic.Get()) g->SetActive(on);
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEvent& e) {
    e.used = true;
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    // Brings the graphic in line with the stored value, without notifying listeners.
    if (GameObject* g = graphic.Get()) g->SetActive(_isOn);
}

}  // namespace engine::ui
