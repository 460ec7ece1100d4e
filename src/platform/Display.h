#pragma once
// The screen's pacing and power settings: the frame rate the game's loop aims at and whether the
// screen may dim and sleep while the game runs.
namespace platform {

class IDisplay {
public:
    virtual ~IDisplay() = default;
    /// Frames per second the main loop paces itself to; values below 1 are ignored.
    virtual void SetTargetFrameRate(int fps) = 0;
    virtual int TargetFrameRate() const = 0;
    /// True keeps the screen on (no sleep time-out) while the game runs.
    virtual void SetKeepScreenOn(bool on) = 0;
    virtual bool KeepScreenOn() const = 0;
    /// Pixels per density-independent pixel (dots per inch / 160); 1 when the screen does not say.
    virtual float Density() const { return 1.0f; }
};

/// The stand-in of a machine without a screen to keep awake: it only remembers the settings.
class RecordingDisplay : public IDisplay {
public:
    static constexpr int kDefaultFrameRate = 60;

    void SetTargetFrameRate(int fps) override {
        if (fps >= 1) _fps = fps;
    }
    int TargetFrameRate() const override { return _fps; }
    void SetKeepScreenOn(bool on) override { _keepOn = on; }
    bool KeepScreenOn() const override { return _keepOn; }

private:
    int _fps = kDefaultFrameRate;
    bool _keepOn = false;
};

/// The process's display: a RecordingDisplay until SetDisplay is called (null restores it).
IDisplay& Display();
void SetDisplay(IDisplay* display);

}  // namespace platform
