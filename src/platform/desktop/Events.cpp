/*
 * Turns SDL's queued events into engine input, once per frame. Mouse and touch positions are first
 * scaled to drawable pixels, then converted by Screen::FromWindow and fed as pointers, while keys
 * pass through a small mapping table. The mouse button's state and one held-back release live in
 * statics, so they carry over from one PumpEvents call to the next. Focus changes and low-memory
 * notices are passed on at once; a quit is just reported in the result.
 */
#include "platform/desktop/Events.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "platform/Memory.h"

namespace platform::desktop {
namespace {

using engine::Key;

// Returns false and leaves key untouched for a key the engine has no use for, so the caller may
// read key after true alone.
bool MapKey(SDL_Keycode code, Key& key) {
    if (code >= SDLK_a && code <= SDLK_z) {
        // Relies on the engine's letters being consecutive, as SDL's are: SDLK_d is 3 past SDLK_a
        // and becomes Key::A + 3. The digits below work the same way from Num0.
        key = static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
        return true;
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        key = static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
        return true;
    }
    switch (code) {
        case SDLK_ESCAPE:
            key = Key::Escape;
            return true;
        case SDLK_SPACE:
            key = Key::Space;
            return true;
        case SDLK_RETURN:
            key = Key::Return;
            return true;
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDLK_TAB:
            key = Key::Tab;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        default:
            return false;
    }
}

/// Window coordinates of a mouse event to pixels of the drawable (they differ on high-density screens).
engine::Vec2 MousePixel(SDL_Window* window, int x, int y) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    // An 800-wide window with a 1600-pixel drawable gives a factor of 2, so x = 100 becomes 200. A
    // size of zero falls back to 1 instead of dividing by it.
    float sx = ww > 0 ? engine::Screen::WindowWidth() / static_cast<float>(ww) : 1.f;
    float sy = wh > 0 ? engine::Screen::WindowHeight() / static_cast<float>(wh) : 1.f;
    return {x * sx, y * sy};
}

// Touch fingers get ids above the mouse's 0 so the two never mix.
constexpr int kFingerBase = 1;

}  // namespace

PumpResult PumpEvents() {
    PumpResult result;
    // Opens the input frame before anything is fed, so that the events below count towards this
    // frame.
    engine::Input::BeginFrame();
    SDL_Event e;
    static bool mouseDown = false;
    // A press and its release within one frame would leave the frame with no press to see: a quick click
    // (or a tap) keeps its release, and everything after it, for the next frame.
    static bool heldBack = false;
    static SDL_Event heldEvent;
    bool pressedThisFrame = false;
    // The held release comes out ahead of SDL's queue, which keeps the events in the order they
    // happened.
    auto next = [&](SDL_Event& out) {
        if (heldBack) {
            heldBack = false;
            out = heldEvent;
            return true;
        }
        return SDL_PollEvent(&out) != 0;
    };
    while (next(e)) {
        bool release = (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) || e.type == SDL_FINGERUP;
        // For a click within one frame the press is fed now and the release ends the loop; the
        // next call starts with pressedThisFrame false and lets it through. Pointers are not
        // matched: a finger lifted after another one's press in the same frame waits too.
        if (release && pressedThisFrame) {
            heldEvent = e;
            heldBack = true;
            break;
        }
        if ((e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) || e.type == SDL_FINGERDOWN)
            pressedThisFrame = true;
        switch (e.type) {
            case SDL_QUIT:
                result.quit = true;
                break;
            case SDL_APP_LOWMEMORY:  // raised where the system tells (rarely on a desktop)
                LowMemory().Invoke();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The release may go to another window and never arrive here, so the button is
                    // forgotten along with the input, before the focus message goes out.
                    engine::Input::Reset();
                    mouseDown = false;
                    engine::Engine::SendFocus(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    engine::Engine::SendFocus(true);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also reports touches as mouse events; without this test one finger would be
                // fed both as the mouse and as a finger.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
                engine::Input::FeedPointer(0,
                                           engine::Screen::FromWindow(MousePixel(SDL_GetWindowFromID(e.button.windowID),
                                                                                 e.button.x, e.button.y)),
                                           mouseDown);
                break;
            case SDL_MOUSEMOTION:
                // Moves without the left button held are dropped, so a hovering mouse feeds no
                // pointer.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                engine::Input::FeedPointer(0,
                                           engine::Screen::FromWindow(MousePixel(SDL_GetWindowFromID(e.motion.windowID),
                                                                                 e.motion.x, e.motion.y)),
                                           true);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives finger positions as fractions of the window, so 0.5 on a 1920-pixel
                // width is 960; MousePixel is not needed.
                engine::Vec2 pixel{e.tfinger.x * engine::Screen::WindowWidth(),
                                   e.tfinger.y * engine::Screen::WindowHeight()};
                // The mask fits SDL's 64-bit finger id into an int: id 0 becomes pointer 1, and
                // the results run from 1 to 65536.
                engine::Input::FeedPointer(kFingerBase + static_cast<int>(e.tfinger.fingerId & 0xffff),
                                           engine::Screen::FromWindow(pixel), e.type != SDL_FINGERUP);
                break;
            }
            case SDL_MOUSEWHEEL:
                // One notch forward (y = 1) feeds a pinch of 0.1, two notches back feed -0.2.
                engine::Input::FeedPinch(0.1f * static_cast<float>(e.wheel.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                Key key;
                // Auto-repeat is skipped, so a key held down is fed as a single press.
                if (!e.key.repeat && MapKey(e.key.keysym.sym, key)) engine::Input::FeedKey(key, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_TEXTINPUT:
                engine::Input::FeedText(e.text.text);
                break;
            default:
                break;
        }
    }
    return result;
}

}  // namespace platform::desktop
