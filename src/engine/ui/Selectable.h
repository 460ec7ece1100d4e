#pragma once
// Controls the pointer can press. A Selectable tints its target graphic by state and may sink a child
// while pressed (the kit's buttons drop onto their lip); Button and Toggle build on it.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {

class Graphic;
class RectTransform;

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.82f, 0.82f, 0.82f, 1};
    Color disabled{0.62f, 0.62f, 0.62f, 0.8f};
};

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  ///< Tinted by state; its own colour is the base the tint multiplies.
    ColorBlock colors;
    Ref<RectTransform> sink;  ///< Moved down by sinkDepth while pressed.
    float sinkDepth = 0;      ///< Canvas units.

    /// Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    enum class State { Normal, Highlighted, Pressed, Disabled };
    State CurrentState() const;

    bool WantsPointer() const override { return true; }
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerEnter(PointerEvent& e) override;
    void OnPointerExit(PointerEvent& e) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

protected:
    void ApplyState();

private:
    bool _pressed = false, _hovered = false;
    bool _sunk = false;
};

class Button final : public Selectable {
public:
    static constexpr const char* kTypeName = "Button";
    Event<> onClick;
    void OnPointerClick(PointerEvent& e) override;
};

/// An on/off switch; its graphic (a tick or a knob) shows while on.
class Toggle final : public Selectable {
public:
    static constexpr const char* kTypeName = "Toggle";
    Ref<GameObject> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(PointerEvent& e) override;
    void OnEnabled() override;

private:
    bool _isOn = false;
};

}  // namespace engine::ui
