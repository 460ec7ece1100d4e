#pragma once
// The composition root: picks the back ends, opens the data folder and the window, starts the engine and
// the game. The game's main and the pilot both run the game through it; the pilot with a virtual clock and
// no window unless it takes pictures.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace app {

class VirtualClock;

struct AppOptions {
    std::filesystem::path dataDir;   ///< Empty: the user's standard data folder.
    std::filesystem::path assetDir;  ///< Empty: the platform default.
    uint64_t seed = 1;
    int fps = 60;
    bool draw = true;        ///< False: no renderer at all (the game behaves the same).
    bool offscreen = false;  ///< Draw without a visible window.
    bool virtualClock = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string launchLink;  ///< The link the game was opened with; empty when none.
};

class App {
public:
    /// Sets everything up. On failure returns null and one line for the user in error.
    static std::unique_ptr<App> Start(const AppOptions& options, std::string& error);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// One frame: the window's events, then the engine's frame (which draws when drawing is on).
    void Frame();
    /// The game's loop: frames paced to the target rate until the window closes or a signal arrives.
    void RunUntilQuit();
    bool QuitRequested() const;
    void RequestQuit();

    /// Saves the last drawn frame; false without drawing.
    bool SaveScreenshot(const std::filesystem::path& png);
    /// Null unless started with a virtual clock.
    VirtualClock* Clock();
    bool Drawing() const;

    /// Makes every stored value durable (also done on exit).
    void Flush();

private:
    struct State;
    explicit App(std::unique_ptr<State> state);
    std::unique_ptr<State> _s;
};

/// Set by SIGTERM and SIGINT; the loop then flushes and leaves.
void InstallSignalHandlers();

}  // namespace app
