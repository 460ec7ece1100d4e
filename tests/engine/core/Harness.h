#pragma once
// A fake clock, a frame driver and a trace of callbacks shared by the core's tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace enginetest {

struct FakeClock : engine::IClock {
    double now = 0;
    double Now() override { return now; }
};

/// Frame count when the test began, so a test reads the same alone or after others in one process.
inline int64_t& FrameBase() {
    static int64_t base = 0;
    return base;
}
inline int64_t FrameNumber() { return engine::Time::FrameCount() - FrameBase(); }

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

/// Records every lifecycle callback as "<object>.<callback>".
class Recorder : public engine::Component {
public:
    std::string tag;
    explicit Recorder(std::string t = {}) : tag(std::move(t)) {}
    void Note(const char* what) { Trace().push_back((tag.empty() ? gameObject().Name() : tag) + "." + what); }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
};

class CoreTest : public ::testing::Test {
protected:
    FakeClock clock;
    int errorsBefore = 0;

    void SetUp() override {
        Trace().clear();
        engine::Engine::Init({&clock, 1});
        errorsBefore = engine::Log::ErrorCount();
        FrameBase() = engine::Time::FrameCount();
        engine::Time::SetScale(1);
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    /// Advances the fake clock and runs one frame.
    void Frame(double seconds = 1.0 / 60) {
        clock.now += seconds;
        engine::Engine::Frame();
    }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    int NewErrors() const { return engine::Log::ErrorCount() - errorsBefore; }
    /// The trace since the last call, then cleared.
    std::vector<std::string> Take() {
        std::vector<std::string> t;
        t.swap(Trace());
        return t;
    }
};

using Lines = std::vector<std::string>;

}  // namespace enginetest
