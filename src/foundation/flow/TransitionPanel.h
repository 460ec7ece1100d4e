#pragma once
// The full-screen fade that lives for the whole process: a scene about to be left fades it in and loads
// the next scene in the fade's callback; the arriving scene fades it out. Fades run as routines of the
// overlay, so they carry on across the scene load that a fade-in's callback starts.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace engine::ui {
class CanvasGroup;
}

namespace swarmline {

class TransitionPanel : public engine::Component {
public:
    static constexpr const char* kTypeName = "TransitionPanel";
    /// Progress (0..1) to opacity (0..1).
    engine::Curve ease = engine::Curve::EaseInOut(0, 0, 1, 1);

    /// The one overlay, or null.
    static TransitionPanel* Instance();

    /// Fades in after `delay` scaled seconds over `time`, then calls back. A time of 0 or less jumps
    /// to the end at the first frame after the delay.
    void Open(float delay, float time, std::function<void()> callback = {});
    /// Fades out the same way; on an overlay that is already transparent it does nothing, not even call back.
    void Close(float delay, float time, std::function<void()> callback = {});

    float Opacity() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Routine FadeIn(float delay, float time, std::function<void()> callback);
    engine::Routine FadeOut(float delay, float time, std::function<void()> callback);
    void SetOpacity(float alpha);

    engine::Ref<engine::ui::CanvasGroup> _pannel;
};

/// The boot scene's loader: optionally waits for the SDK, then loads the first game scene asynchronously.
class LoadAsyncScene : public engine::Component {
public:
    static constexpr const char* kTypeName = "LoadAsyncScene";
    int scene = 1;           ///< Build index to load.
    bool waitForSdk = true;  ///< Wait until sdkReady says so.
    /// Whether the SDK has finished starting; tested once per frame.
    std::function<bool()> sdkReady;

protected:
    void OnStart() override;

private:
    engine::Routine Load();
};

}  // namespace swarmline
