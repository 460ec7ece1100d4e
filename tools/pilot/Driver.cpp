/*
 * Feeds a finger and virtual time into one running app and reads back what is on screen. Start
 * puts the wall clock and the sound handler in place before it launches the app, and the
 * destructor takes both away once the app is gone. Frame, Press and Release share one order: begin
 * input, feed the finger, advance the wall clock by a step, run the app's frame. Taps by caption
 * or by object first find a point through the UI raycast, so a covered control is not touched.
 * Clock, scenes and input are process-wide, so two live drivers would share them.
 */
#include "pilot/Driver.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

#include "app/App.h"
#include "app/Clocks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Stats.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "foundation/sound/SoundSystem.h"
#include "platform/WallClock.h"

namespace pilot {
namespace {

/// FNV-1a over bytes.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size()); }
    /// Positions rounded to a millimetre so that the hash ignores float noise below what a player sees.
    void Vec(engine::Vec3 v) {
        // Both 1.2341 and 1.2344 become 1234 and hash alike. Going through an integer also makes
        // 0.0 and -0.0 equal, whose float bytes differ.
        for (float c : {v.x, v.y, v.z}) {
            auto q = static_cast<int64_t>(std::llround(static_cast<double>(c) * 1000.0));
            Bytes(&q, sizeof q);
        }
    }
};

// Mixes in name, active flag and position in visiting order, so the same objects met in another
// order give another hash.
void HashScene(Hasher& hash, const engine::Scene& scene) {
    for (const auto& root : scene.Roots())
        root->Visit([&](const engine::GameObject& o) {
            hash.Text(o.Name());
            bool active = o.ActiveSelf();
            hash.Bytes(&active, 1);
            hash.Vec(o.transform().Position());
            return true;
        });
}

// Lives outside the driver because the platform is handed its address. Start sets it again, so a
// later run in the same process begins at the same time.
platform::SettableWallClock gWall;

// The size check lets the loop index both strings with one counter. Case is folded byte by byte,
// so in the default C locale letters outside ASCII must match exactly.
bool SameCaption(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

/// Whether the graphic on top at that point belongs to the object.
bool OnTop(const engine::GameObject& o, engine::Vec2 at) {
    // The ancestor test lets a caption drawn over its button count as the button itself.
    engine::ui::Graphic* top = engine::ui::Raycast(at);
    return top && top->transform().IsChildOf(o.transform());
}

/// Hands every pressable button that is top-most at its centre to take, until take returns true.
template <class F>
void VisitButtons(F&& take) {
    // Shared by both searches: once take accepts a button, the remaining objects are passed over
    // and the active scene is not searched.
    bool done = false;
    auto search = [&](const engine::Scene& scene) {
        for (const auto& root : scene.Roots())
            root->Visit(
                [&](const engine::GameObject& o) {
                    if (done) return false;
                    auto* button = o.GetComponent<engine::ui::Button>();
                    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return true;
                    auto* rect = o.GetComponent<engine::ui::RectTransform>();
                    if (!rect) return true;
                    engine::Vec2 centre = rect->CanvasBounds().Center();
                    if (!OnTop(o, centre)) return true;
                    auto* caption = o.GetComponentInChildren<engine::ui::Text>();
                    // The object pointer is borrowed from the scene, so use it before running
                    // frames that may destroy the object.
                    done = take(VisibleButton{caption ? caption->text : std::string(), centre, &o});
                    return true;
                },
                false);
    };
    // Persistent screens come first, so their button wins when the active scene has one with the
    // same caption.
    search(engine::SceneManager::Persistent());
    if (!done) search(engine::SceneManager::Active());
}

/// The centre of a pressable button with that caption that is top-most at its centre, if any.
std::optional<engine::Vec2> FindButton(std::string_view label) {
    std::optional<engine::Vec2> found;
    VisitButtons([&](const VisibleButton& b) {
        if (SameCaption(b.caption, label)) found = b.at;
        return found.has_value();
    });
    return found;
}

}  // namespace

std::unique_ptr<Driver> Driver::Start(const DriverOptions& options, std::string& error) {
    if (options.dataDir.empty()) {
        error = "the pilot needs --data-dir";
        return nullptr;
    }
    // A fixed, movable wall clock: the same run on any day.
    gWall.Set(1'800'000'000.0);
    platform::SetWallClock(&gWall);

    app::AppOptions ao;
    ao.dataDir = options.dataDir;
    ao.assetDir = options.assetDir;
    ao.seed = options.seed;
    ao.fps = options.fps;
    ao.virtualClock = true;
    ao.draw = options.shots.has_value();
    ao.offscreen = true;
    auto d = std::unique_ptr<Driver>(new Driver());
    // Taken before the app starts, so that errors logged during start-up count towards Errors().
    d->_errorsAtStart = engine::Log::ErrorCount();
    // The handler is added before the app starts, to count start-up sounds too. It keeps a raw
    // pointer, which stays valid when the unique_ptr is moved because the driver itself does not
    // move.
    Driver* self = d.get();
    swarmline::sound::SoundSystem::Started().Add(
        engine::Callback<swarmline::sound::SoundEvents>::Free(self, [self](swarmline::sound::SoundEvents e) {
            ++self->_soundStarts[std::string(swarmline::sound::SoundEventName(e))];
        }));
    d->_app = app::App::Start(ao, error);
    // Dropping d here runs the destructor, which removes the handler and the wall clock again.
    if (!d->_app) return nullptr;
    d->_shots = options.shots;
    if (d->_shots) std::filesystem::create_directories(*d->_shots);
    return d;
}

Driver::~Driver() {
    // The app goes first, while the clock and the handler it may still use are in place.
    _app.reset();
    // The handler is identified by its tag, this driver.
    swarmline::sound::SoundSystem::Started().Remove(
        engine::Callback<swarmline::sound::SoundEvents>::Free(this, [](swarmline::sound::SoundEvents) {}));
    platform::SetWallClock(nullptr);
}

void Driver::Frame() {
    engine::Input::BeginFrame();
    // A held finger is fed again every frame, so the touch stays down between Press and Release.
    if (_held) engine::Input::FeedPointer(0, _finger, true);
    gWall.Advance(_app->Clock()->Step());
    _app->Frame();
    if (_app->Drawing()) _maxDrawCalls = std::max(_maxDrawCalls, engine::render::Stats().drawCalls);
}

void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Driver::Seconds(double gameSeconds) {
    // Game time runs at the time scale; the loop counts frames of real time and stops when game time is in.
    double end = engine::Time::Now() + gameSeconds;
    // At a time scale of 0.5 the loop needs twice as many frames as at 1. The guard bounds it when
    // game time hardly moves.
    for (int guard = 0; engine::Time::Now() < end && guard < 1'000'000; ++guard) {
        Frame();
        // The scale is looked at only every 600 frames, ten seconds at 60 fps, so shorter pauses
        // are waited out.
        if (engine::Time::Scale() <= 0 && guard > 0 && guard % 600 == 0) break;  // paused game: do not hang
    }
}

// Both clocks move by the same amount to stay in step. No frame runs, so the game meets the jump
// in its next one.
void Driver::JumpClock(double seconds) {
    _app->Clock()->Jump(seconds);
    gWall.Advance(seconds);
}

void Driver::Press(engine::Vec2 at) {
    _finger = at;
    _held = true;
    engine::Input::BeginFrame();
    engine::Input::FeedPointer(0, at, true);
    gWall.Advance(_app->Clock()->Step());
    _app->Frame();
}

// Without a Press before it, this only records the position and runs a frame; no touch is fed.
void Driver::MoveTo(engine::Vec2 at) {
    _finger = at;
    Frame();
}

void Driver::Release() {
    // With no finger down, nothing is fed and no frame runs.
    if (!_held) return;
    _held = false;
    engine::Input::BeginFrame();
    engine::Input::FeedPointer(0, _finger, false);
    gWall.Advance(_app->Clock()->Step());
    _app->Frame();
}

void Driver::Tap(engine::Vec2 at) {
    Press(at);
    Release();
}

void Driver::Drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
    Press(from);
    // Half a second at a step of 1/60 gives 30 moves; a zero duration still gives one. The last
    // move has the fraction 1 and so ends on the target before the release.
    int frames = std::max(1, static_cast<int>(std::lround(seconds / _app->Clock()->Step())));
    for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / frames));
    Release();
}

bool Driver::TapButton(std::string_view label) {
    std::optional<engine::Vec2> at = FindButton(label);
    if (!at) return false;
    Tap(*at);
    return true;
}

bool Driver::SeesButton(std::string_view label) const { return FindButton(label).has_value(); }

std::vector<VisibleButton> Driver::Buttons() const {
    std::vector<VisibleButton> all;
    VisitButtons([&](const VisibleButton& b) {
        all.push_back(b);
        // Never accepting a button keeps the search going through both scenes.
        return false;
    });
    return all;
}

std::optional<engine::Vec2> Driver::VisibleSpot(const engine::GameObject& object) const {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (!rect) return std::nullopt;
    const engine::Rect bounds = rect->CanvasBounds();
    // The centre first, then a grid over the rectangle, clear of its edges.
    if (OnTop(object, bounds.Center())) return bounds.Center();
    // Tries 49 points row by row at eighths of each side: a width of 80 from x = 0 is probed at
    // 10, 20 and so on to 70. An object visible only between those points is reported as having no
    // spot.
    for (int j = 1; j < 8; ++j)
        for (int i = 1; i < 8; ++i) {
            const engine::Vec2 at{bounds.x + bounds.width * static_cast<float>(i) / 8,
                                  bounds.y + bounds.height * static_cast<float>(j) / 8};
            if (OnTop(object, at)) return at;
        }
    return std::nullopt;
}

bool Driver::TapObject(const engine::GameObject& object) {
    std::optional<engine::Vec2> at = VisibleSpot(object);
    if (!at) return false;
    Tap(*at);
    return true;
}

bool Driver::Shot(const std::string& name) {
    if (!_shots || !_app->Drawing()) return false;
    return _app->SaveScreenshot(*_shots / (name + ".png"));
}

bool Driver::Drawing() const { return _app->Drawing(); }
int Driver::Errors() const { return engine::Log::ErrorCount() - _errorsAtStart; }
double Driver::GameSeconds() const { return engine::Time::Now(); }

uint64_t Driver::StateHash() const {
    Hasher hash;
    HashScene(hash, engine::SceneManager::Active());
    HashScene(hash, engine::SceneManager::Persistent());
    // The generator's state is included so that two runs that look alike but would draw different
    // numbers next do not hash alike.
    uint64_t rng = engine::Random::State();
    hash.Bytes(&rng, sizeof rng);
    return hash.h;
}

}  // namespace pilot
