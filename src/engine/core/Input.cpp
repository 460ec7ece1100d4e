/*
 * Keeps one process-wide input state that the Feed functions fill and the getters read. BeginFrame
 * has to run before a frame's feeds: it drops finished touches and clears edges, deltas, pinch and
 * text, while live touches and held keys carry over.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/ProcessState.h"

namespace engine::Input {

namespace {

struct State {
    std::vector<Touch> touches;  ///< In the order the fingers went down.
    bool pointerDown = false;
    bool pointerUp = false;
    Vec2 lastPointer{0};
    float pinch = 0;
    std::array<bool, static_cast<size_t>(Key::Count)> keys{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysDown{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysUp{};
    std::string text;
};

State& state() {
    static State s = [] {
        State st;
        st.touches.reserve(10);
        return st;
    }();
    // Registered once, on the first call. Assigning a fresh State replaces the vector, so the
    // callback reserves again.
    [[maybe_unused]] static const bool reset = OnProcessReset(ResetStage::AfterObjects, [] {
        s = State();
        s.touches.reserve(10);
    });
    return s;
}

bool Live(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

/// The pointer is the earliest finger still down.
const Touch* Primary() {
    for (const Touch& t : state().touches)
        if (Live(t)) return &t;
    return nullptr;
}

size_t KeyIndex(Key key) { return static_cast<size_t>(key); }
bool ValidKey(Key key) { return KeyIndex(key) < static_cast<size_t>(Key::Count); }

}  // namespace

int TouchCount() { return static_cast<int>(state().touches.size()); }

const Touch& GetTouch(int index) {
    static const Touch none{};
    const auto& t = state().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : none;
}

bool PointerHeld() { return Primary() != nullptr; }
bool PointerDown() { return state().pointerDown; }
bool PointerUp() { return state().pointerUp; }
Vec2 PointerPosition() {
    const Touch* p = Primary();
    return p ? p->position : state().lastPointer;
}
Vec2 PointerDelta() {
    const Touch* p = Primary();
    return p ? p->delta : Vec2{0};
}
float Pinch() { return state().pinch; }

bool GetKey(Key key) { return ValidKey(key) && state().keys[KeyIndex(key)]; }
bool GetKeyDown(Key key) { return ValidKey(key) && state().keysDown[KeyIndex(key)]; }
bool GetKeyUp(Key key) { return ValidKey(key) && state().keysUp[KeyIndex(key)]; }
const std::string& TypedText() { return state().text; }

void BeginFrame() {
    State& s = state();
    // An ended touch stays listed until here, so its last position and phase can be read during
    // the frame it lifted in.
    std::erase_if(s.touches, [](const Touch& t) { return !Live(t); });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.delta = Vec2{0};
    }
    s.pointerDown = s.pointerUp = false;
    s.pinch = 0;
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.text.clear();
}

// Only live touches are matched, so an id reused after a lift in the same frame starts a new
// entry.
void FeedPointer(int fingerId, Vec2 position, bool down) {
    State& s = state();
    auto it = std::find_if(s.touches.begin(), s.touches.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId && Live(t); });
    const Touch* first = Primary();
    // Settled before anything changes: push_back may move the touch that first points to, and an
    // ended touch no longer counts as the pointer. A new finger is primary only when no other is
    // down.
    bool primary = it == s.touches.end() ? first == nullptr : &*it == first;
    if (it == s.touches.end()) {
        if (!down) return;
        s.touches.push_back({fingerId, position, Vec2{0}, TouchPhase::Began});
        if (primary) s.pointerDown = true;
    } else {
        // Adds up over several feeds in one frame: x going 10, 13, 15 gives a delta of 5.
        it->delta += position - it->position;
        it->position = position;
        if (!down) {
            it->phase = TouchPhase::Ended;
            if (primary) s.pointerUp = true;
        } else if (it->phase != TouchPhase::Began && it->delta != Vec2{0}) {
            it->phase = TouchPhase::Moved;
        }
    }
    // PointerPosition falls back on this once no finger is down.
    if (primary) s.lastPointer = position;
}

void FeedPinch(float amount) { state().pinch += amount; }

void FeedKey(Key key, bool down) {
    if (!ValidKey(key)) return;
    State& s = state();
    size_t i = KeyIndex(key);
    // Compared with the held state, so repeated downs give one edge. A press and release within
    // one frame set both edges and leave the key up.
    if (down && !s.keys[i]) s.keysDown[i] = true;
    if (!down && s.keys[i]) s.keysUp[i] = true;
    s.keys[i] = down;
}

void FeedText(std::string_view utf8) { state().text.append(utf8); }

// Raises no up edges, and lastPointer keeps its value.
void Reset() {
    State& s = state();
    s.touches.clear();
    s.pointerDown = s.pointerUp = false;
    s.pinch = 0;
    s.keys.fill(false);
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.text.clear();
}

}  // namespace engine::Input
