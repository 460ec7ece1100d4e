// The player's crowd runs, drawn offscreen, through each locked row and into the archers and the tower.
// Checks that each is passed without errors and with the outcome a player sees (locks shot open and a side
// taken, archers and tower beaten with few losses); with SWARMLINE_SHOTS set to a folder it also saves
// pictures of each run there.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "content/bows/Bows.h"
#include "content/run/RunTemplates.h"
#include "content/themes/Themes.h"
#include "content/track/Track.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Stats.h"
#include "engine/ui/Ui.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "platform/Preferences.h"
#include "run/bows/Bows.h"
#include "run/camera/CameraManager.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"

namespace {

using namespace swarmline;

// Counts gathered over one run. A start of 0 means that no crowd was ever counted, which
// SKIP_WITHOUT_DRAWING takes as its sign to skip.
struct Outcome {
    int start = 0;        ///< Figures when the crowd set off.
    int end = 0;          ///< Figures at the end.
    int received = 0;     ///< "BOW_RECEIVED"
    int lost = 0;         ///< "BOW_LOST"
    int gates = 0;        ///< "GATE_ACTION"
    int enemiesGone = 0;  ///< "ALL_HUMAN_IN_CROWD_ENEMY_DESTROY"
    int locksOpened = 0;  ///< Locks whose object is hidden at the end.
    int errors = 0;
    int drawCalls = 0;
};

/// Plays the pieces in order from z = 0 with a crowd of `figures`; `steerX(second)` is where the finger is.
Outcome Play(const std::string& name, std::vector<const engine::Template*> pieces, int figures,
             std::function<float(float)> steerX) {
    Outcome out;
    const auto data =
        std::filesystem::temp_directory_path() / ("swarmline-shooting-picture-" + std::to_string(getpid()));
    // The folder carries the process id, so test processes running side by side don't share saved
    // data. It is emptied here as well as at the end, because a run that broke off may have left
    // files.
    std::filesystem::remove_all(data);
    app::AppOptions options;
    options.dataDir = data;
    options.virtualClock = true;
    options.offscreen = true;
    options.draw = std::getenv("SWARMLINE_SHOTS") != nullptr;  // the rules run the same without drawing
    options.windowWidth = 540;
    options.windowHeight = 960;
    std::string error;
    auto app = app::App::Start(options, error);
    if (!app) {
        ADD_FAILURE() << error;
        return out;
    }
    platform::Prefs().SetInt("VelkoraGDPR", 1);  // the terms were accepted earlier: no window over the track
    // Baseline for out.errors, which counts only what is logged from here on.
    const int errors = engine::Log::ErrorCount();
    engine::ui::Init();
    content::track::Link();
    // Static because the scene's builder captures nothing and could not reach a local. Each Play
    // fills it again before loading scene 43.
    static std::vector<const engine::Template*> current;
    current = std::move(pieces);
    engine::SceneManager::Register(43, "ShootingPicture", [] {
        RunLayers::Define();
        engine::GameObject::Create("GameConfig").Add<GameConfig>();
        engine::GameObject& sun = engine::GameObject::Create("Sun");
        sun.transform().SetEuler({55, -30, 0});
        sun.Add<engine::render::Light>().intensity = 0.9f;
        engine::GameObject& rig = content::run::kCameraRig.Instantiate();
        rig.GetComponent<CameraManager>()->_positionInitLevel = {0, 0, -12};
        content::run::kPointFight.Instantiate();
        content::themes::kEnvironment.Instantiate();
        // Lays road at z = -30, -20 and -10, because the crowd sets off from z = -12, before the
        // first piece.
        for (int i = -3; i < 0; ++i)
            content::track::kTileRoad.Instantiate({0, 0, 10.f * static_cast<float>(i)}, {1, 0, 0, 0});
        float z = 0;
        for (const engine::Template* t : current) {
            engine::GameObject& o = t->Instantiate({0, 0, z}, {1, 0, 0, 0});
            // Each piece starts where the one before it ended, so its length is needed. The ITile
            // sits on the root, or for some pieces on the object that holds their Crowd; a piece
            // with neither counts as 10 long.
            const ITile* tile = o.GetComponent<ITile>();
            if (!tile)
                if (const Crowd* c = o.GetComponentInChildren<Crowd>(true))
                    tile = c->gameObject().GetComponent<ITile>();
            z += tile ? tile->Lenght() : 10;
        }
        // Four more stretches of road after the last piece, so that the crowd still has ground to
        // run on until the time is up.
        for (int i = 0; i < 4; ++i) content::track::kTileRoad.Instantiate({0, 0, z + 10.f * i}, {1, 0, 0, 0});
        engine::GameObject& player = content::run::kCrowdPlayer.Instantiate({0, 0, -12}, engine::Quat(1, 0, 0, 0));
        if (Crowd* crowd = player.GetComponentInChildren<Crowd>(true)) GameManager::InitCrowdPlayerIdle(*crowd);
    });
    engine::SceneManager::Load(43);

    // The listeners capture only which field to raise and find the Outcome through this static
    // pointer. It must be set again in each run, because `out` is a new local every time.
    static Outcome* counting = nullptr;
    counting = &out;
    // Its address marks the listeners as belonging together. The StopListening loop at the end
    // builds handlers with the same &tag and an empty body, so the tag has to be one lasting
    // object and not a local.
    static const int tag = 0;
    const auto listen = [](const char* event, int Outcome::*field) {
        EventManager::StartListening(
            event, EventManager::Handler::Free(&tag, [field](const Payload&) { ++(counting->*field); }));
    };
    listen("BOW_RECEIVED", &Outcome::received);
    listen("BOW_LOST", &Outcome::lost);
    listen("GATE_ACTION", &Outcome::gates);
    listen("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY", &Outcome::enemiesGone);

    const char* shots = std::getenv("SWARMLINE_SHOTS");
    // Runs n frames with the finger held down at x. The pointer is fed again after every
    // BeginFrame and before the app's frame reads it, and the highest draw call count of all
    // frames is kept.
    auto frames = [&](int n, float x) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::Input::FeedPointer(0, {x, 600}, true);
            app->Frame();
            out.drawCalls = std::max(out.drawCalls, engine::render::Stats().drawCalls);
        }
    };
    frames(10, 540);
    ICrowd* crowd = GameManager::CrowdPlayer.Get();
    // The crowd brings one figure of its own, so for 40 figures 39 are added. The ten frames
    // before give the scene time to start, and the thirty after it let the crowd settle before it
    // is counted.
    if (crowd) crowd->AddHumanBatch(figures - 1);
    frames(30, 540);
    if (crowd) out.start = crowd->CountHuman();
    EventManager::EmitEvent("TAP_TO_PLAY");
    // 110 tenths of 6 frames each are 660 frames, or 11 s at 60 frames a second; steerX is asked
    // once per tenth.
    for (int tenth = 0; tenth < 110; ++tenth) {
        frames(6, steerX(static_cast<float>(tenth) / 10));
        // A picture every half second. Adding 100 keeps the numbers at three digits, 100 to 205,
        // so the files sort in the order of the run.
        if (shots && tenth % 5 == 0) {
            EXPECT_TRUE(app->SaveScreenshot(std::filesystem::path(shots) /
                                            ("shooting-" + name + "-" + std::to_string(100 + tenth) + ".png")));
        }
    }
    // Fetched again because the crowd may have been destroyed during the run; `end` then stays 0.
    if ((crowd = GameManager::CrowdPlayer.Get())) out.end = crowd->CountHuman();
    for (auto& root : engine::SceneManager::Active().Roots())
        for (ShootableLock* lock : root->GetComponentsInChildren<ShootableLock>(true))
            out.locksOpened += !lock->gameObject().ActiveSelf();
    out.errors = engine::Log::ErrorCount() - errors;
    // Must happen before returning: `counting` points at this call's Outcome, and a later event
    // would write through it.
    for (const char* e : {"BOW_RECEIVED", "BOW_LOST", "GATE_ACTION", "ALL_HUMAN_IN_CROWD_ENEMY_DESTROY"})
        EventManager::StopListening(e, EventManager::Handler::Free(&tag, [](const Payload&) {}));
    // The app goes first, since it uses the data folder that is removed next.
    app.reset();
    std::filesystem::remove_all(data);
    return out;
}

// A macro and not a function, because GTEST_SKIP returns from the function it is written in, and
// here that must be the test itself. The remaining cases are skipped with it.
#define SKIP_WITHOUT_DRAWING(o) \
    if ((o).start == 0) GTEST_SKIP() << "no offscreen drawing here"

// Holds the finger still, so the crowd runs straight ahead whatever the time.
float Straight(float) { return 540; }

// Each case lists its pieces in track order. The double row is two tiles with two locks each,
// hence 2 rows and 4 locks, and the tile that carries the remover comes last.
TEST(ShootingPicture, EachLockedRowIsShotOpenAndItsSideTaken) {
    struct Case {
        const char* name;
        std::vector<const engine::Template*> pieces;
        int rows;
        int locks;
    };
    using namespace content::bows;
    const Case cases[] = {
        {"two", {&kTileGateLockedTwo}, 1, 2},
        {"three", {&kTileGateLockedThree}, 1, 3},
        {"double", {&kTileGateLockedDouble[0], &kTileGateLockedDouble[1]}, 2, 4},
    };
    // Over the 11 s the finger moves from x = 540 to 540 + 40 * 10.9 = 976.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A steady drift to the right: the crowd's fire goes mostly into one lane.
        const Outcome o = Play(std::string("locked-") + c.name, c.pieces, 40, [](float s) { return 540 + 40 * s; });
        SKIP_WITHOUT_DRAWING(o);
        EXPECT_EQ(o.received, c.rows) << "each dispenser armed the crowd once";
        // One loss even for the double row: its first tile has no remover, so the bows last
        // through both rows.
        EXPECT_EQ(o.lost, 1) << "the remover took the bows";
        EXPECT_EQ(o.gates, c.rows) << "a side of each row was taken through an opened lock";
        // At least one lock per row must open for its side to be reached, and more may; for the
        // double row that allows 2 to 4.
        EXPECT_GE(o.locksOpened, c.rows);
        EXPECT_LE(o.locksOpened, c.locks);
        EXPECT_GT(o.end, o.start) << "the sides add figures";
        EXPECT_EQ(o.errors, 0);
        EXPECT_LE(o.drawCalls, 200);
    }
}

TEST(ShootingPicture, ArchersAndTowerAreBeatenWithFewLosses) {
    struct Case {
        const char* name;
        const engine::Template* tile;
        int defenders;  ///< What the fight itself costs at most: the enemy figures or the tower's hit points.
    };
    const Case cases[] = {{"archers", &content::bows::kTileArchers, 12}, {"tower", &content::bows::kTileTower, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = Play(c.name, {c.tile}, 50, Straight);
        SKIP_WITHOUT_DRAWING(o);
        EXPECT_EQ(o.enemiesGone, 1) << "the enemy was wiped out";
        // With 50 figures at the start and 12 for the fight, at least 50 - 12 - 10 = 28 must be
        // left.
        EXPECT_GE(o.end, o.start - c.defenders - 10) << "the arrows cost only a few figures";
        // A crowd that came through untouched would mean that the fight never took place.
        EXPECT_LT(o.end, o.start) << "the enemy cost something";
        EXPECT_EQ(o.errors, 0);
        EXPECT_LE(o.drawCalls, 200);
    }
}

}  // namespace
