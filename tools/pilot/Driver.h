#pragma once
// Drives the real game as a player would: touches on the virtual screen, on a virtual clock, with no window
// unless pictures are wanted. The pilot's commands and the end-to-end tests both use it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace app {
class App;
}
namespace engine {
class GameObject;
}

namespace pilot {

/// A button a player can press now: active, interactable and top-most at its centre.
struct VisibleButton {
    std::string caption;  ///< The text of its first label; empty when it has none.
    engine::Vec2 at{0};   ///< Its centre, in virtual screen units.
    const engine::GameObject* object = nullptr;
};

struct DriverOptions {
    std::filesystem::path dataDir;  ///< Required: the pilot never touches the user's saves.
    std::filesystem::path assetDir;
    std::optional<std::filesystem::path> shots;  ///< Draw and save PNGs there; otherwise nothing is drawn.
    uint64_t seed = 1;
    int fps = 60;
};

class Driver {
public:
    /// Starts the game. On failure returns null with one line in error.
    static std::unique_ptr<Driver> Start(const DriverOptions& options, std::string& error);
    ~Driver();

    /// Runs frames on the virtual clock.
    void Frames(int count);
    void Seconds(double gameSeconds);
    /// Moves real and wall-clock time on without frames, as a device asleep would.
    void JumpClock(double seconds);

    // A player's finger (the first touch), in virtual screen units.
    void Press(engine::Vec2 at);
    void MoveTo(engine::Vec2 at);
    void Release();
    /// Press, hold for a frame, release.
    void Tap(engine::Vec2 at);
    /// Press at from, move to to over the given seconds, release.
    void Drag(engine::Vec2 from, engine::Vec2 to, double seconds);

    /// Taps the button whose caption reads label (letter case ignored), when it is active, can be pressed
    /// and is the top-most thing at its centre: what a player would see and touch. False otherwise.
    bool TapButton(std::string_view label);
    /// Whether such a button is on screen and can be pressed now.
    bool SeesButton(std::string_view label) const;
    /// Every button a player can press now, the persistent screens first.
    std::vector<VisibleButton> Buttons() const;
    /// A point of the object's rectangle where it (or one of its children) is the top-most thing on
    /// screen; none when it is hidden, inactive or covered there.
    std::optional<engine::Vec2> VisibleSpot(const engine::GameObject& object) const;
    /// Taps the object at a visible spot; false when there is none.
    bool TapObject(const engine::GameObject& object);

    /// Saves a picture named name.png in the shots folder; false when not drawing.
    bool Shot(const std::string& name);
    bool Drawing() const;
    /// Error-level log lines since start.
    int Errors() const;
    double GameSeconds() const;
    /// The most draw calls of one frame so far (0 without drawing).
    int MaxDrawCalls() const { return _maxDrawCalls; }
    /// A hash of the game's observable state: objects, their poses and the stored values.
    uint64_t StateHash() const;
    /// How many times each sound event started playing since start, by event name.
    const std::map<std::string, int>& SoundStarts() const { return _soundStarts; }

private:
    Driver() = default;
    void Frame();

    std::unique_ptr<app::App> _app;
    std::optional<std::filesystem::path> _shots;
    int _errorsAtStart = 0;
    int _maxDrawCalls = 0;
    std::map<std::string, int> _soundStarts;
    bool _held = false;
    engine::Vec2 _finger{0};
};

}  // namespace pilot
