#pragma once
// Pointer and key state of the current frame, in virtual screen units (1080 x 1920, origin bottom left).
// The platform or the pilot feeds it; the mouse is the first touch and the wheel is a pinch.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 delta{0};  ///< Since the last frame.
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Count
};

/// What UI routing hands to pointer callbacks.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};  ///< Virtual screen units.
    Vec2 delta{0};     ///< Since the last event of this pointer.
    Vec2 pressPosition{0};
    Ref<GameObject> pressed;   ///< The object that took the press.
    Ref<GameObject> dragging;  ///< The object that took the drag.
    bool used = false;         ///< Set by a handler to stop the event bubbling to parents.
};

namespace Input {
int TouchCount();
const Touch& GetTouch(int index);
/// Button 0 is the first touch, whatever its source.
bool PointerHeld();
bool PointerDown();  ///< Pressed this frame.
bool PointerUp();    ///< Released this frame.
Vec2 PointerPosition();
Vec2 PointerDelta();
/// Relative zoom this frame: > 0 spreads (wheel up), < 0 pinches; 0 without one.
float Pinch();
bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
/// UTF-8 typed this frame, for input fields.
const std::string& TypedText();

// Feeding, once per frame, before the engine's frame runs.
void BeginFrame();  ///< Ages this frame's edges and deltas.
void FeedPointer(int fingerId, Vec2 position, bool down);
void FeedPinch(float amount);
void FeedKey(Key key, bool down);
void FeedText(std::string_view utf8);
/// Drops every pointer and key (focus lost).
void Reset();
}  // namespace Input

}  // namespace engine
