#pragma once
// The desktop's display settings: keeping the screen on turns the system's screen saver off while the
// game runs; the frame rate is what the game's loop paces itself to.
#include "platform/Display.h"

namespace platform::desktop {

class WindowDisplay final : public RecordingDisplay {
public:
    explicit WindowDisplay(int fps) { RecordingDisplay::SetTargetFrameRate(fps); }
    ~WindowDisplay() override;
    void SetKeepScreenOn(bool on) override;
    /// From the first display's diagonal dots per inch; 1 without a video subsystem.
    float Density() const override;
};

}  // namespace platform::desktop
