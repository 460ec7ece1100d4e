#include "pilot/Town.h"

#include <cctype>
#include <charconv>
#include <set>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "meta/buildings/BuildingController.h"
#include "meta/location/MetaGame.h"
#include "meta/ship/ShipController.h"
#include "pilot/Driver.h"
#include "pilot/Players.h"
#include "shipattack/controller/ManagerShipAttack.h"
#include "shipattack/field/Field.h"
#include "shipattack/grid/Squad.h"

namespace pilot {
namespace {

using engine::Vec2;
using engine::Vec3;
using swarmline::Saves;
using swarmline::meta::BuildingComponent;
using swarmline::meta::MetaGameController;
using swarmline::meta::ShipController;
using swarmline::shipattack::ListenerPath;
using swarmline::shipattack::ManagerShipAttack;
using swarmline::shipattack::PlaceGate;
using swarmline::shipattack::Squad;

/// The most game seconds one visit may take, attack included, before it counts as stuck.
constexpr double kVisitSeconds = 400;
/// Game seconds a visit waits at most for pedestrians to fill a part-filled ship.
constexpr double kWaitForPedestrians = 90;
/// The most game seconds one attack may take, its extra tries included.
constexpr double kAttackSeconds = 240;
/// How many times a lost attack is played on for two more tries, each for a video.
constexpr int kMoreTries = 3;

template <class T>
T* FindInScene() {
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
}

int Panel() {
    swarmline::UI* ui = swarmline::UI::Instance();
    return ui ? ui->CurrentPanelId() : swarmline::NONE;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

/// Taps the first button a player can press whose caption starts with prefix (the build button shows
/// its price after the word).
bool TapCaptionStarting(Driver& driver, std::string_view prefix) {
    for (const VisibleButton& b : driver.Buttons())
        if (Upper(b.caption).rfind(prefix, 0) == 0) {
            driver.Tap(b.at);
            return true;
        }
    return false;
}

/// Where a world point shows on the screen; none when it is behind the camera or off the screen.
std::optional<Vec2> OnScreen(Vec3 world) {
    engine::render::Camera* camera = engine::render::Camera::Main();
    if (!camera) return std::nullopt;
    const Vec3 s = camera->WorldToScreenPoint(world);
    const Vec2 at{s.x, s.y};
    if (s.z <= 0 || !camera->ScreenRect().Contains(at)) return std::nullopt;
    return at;
}

bool TapWorld(Driver& driver, Vec3 world) {
    const std::optional<Vec2> at = OnScreen(world);
    if (!at) return false;
    // A point under a button of the screen is the button's, not the town's.
    if (const engine::ui::Graphic* over = engine::ui::Raycast(*at))
        if (over->gameObject().GetComponentInParent<engine::ui::Button>()) return false;
    driver.Tap(*at);
    return true;
}

/// Runs frames until done holds or the game seconds run out; whether it held.
template <class Done>
bool WaitFor(Driver& driver, double seconds, Done done) {
    const double end = driver.GameSeconds() + seconds;
    while (!done()) {
        if (driver.GameSeconds() >= end) return false;
        driver.Seconds(0.1);
    }
    return true;
}

/// Whether a build has begun since the model stood at level: paid, or the offer taken by its video.
bool Built(MetaGameController& hub, int level) { return hub.Model() && hub.Model()->CurrentLevel() > level; }

/// Pays for one building: the build button when it can be pressed (with diamonds, or for a rewarded video
/// when they fall short: the video then plays to its end), otherwise the diamond marker over the plot (the
/// only way while the first build is shown under the veil).
bool Build(Driver& driver, MetaGameController& hub, std::set<const void*>& refused, bool& byVideo) {
    const int level = hub.Model() ? hub.Model()->CurrentLevel() : 0;
    byVideo = false;
    if (!refused.count(&hub)) {
        const bool video = driver.SeesButton("WATCH TO BUILD");
        if (TapCaptionStarting(driver, video ? "WATCH TO BUILD" : "BUILD")) {
            // A video runs a few seconds before its reward; a paid build starts at once.
            WaitFor(driver, video ? 12 : 2.5, [&] { return Built(hub, level); });
            driver.Seconds(0.5);
            if (Built(hub, level)) {
                byVideo = video;
                return true;
            }
            refused.insert(&hub);  // the button built nothing: leave it for this visit
        }
    }
    for (BuildingComponent* b : hub.buildings) {
        const engine::GameObject* marker = b->_placeButtonClick.Get();
        if (refused.count(b) || !marker || !marker->ActiveInHierarchy()) continue;
        if (!TapWorld(driver, marker->transform().Position())) continue;
        driver.Seconds(2.5);
        if (Built(hub, level)) return true;
        refused.insert(b);
    }
    return false;
}

/// A building answers a tap only while its counter shows.
bool ShowsCounter(const swarmline::meta::BuildingController& b) {
    const engine::GameObject* counter = b._worldBuilding.Get();
    return counter && counter->ActiveInHierarchy();
}

/// Sends the people of a built building to the ship while it has free seats: the fullest of those whose
/// counter shows on screen, the next one when a tap sends nobody. A tap that sends is watched through: the
/// building's count falls at once and its walkers board the ship one by one.
bool Send(Driver& driver, MetaGameController& hub, std::set<const void*>& refused, TownVisit& visit) {
    const ShipController* ship = hub.ShipController();
    auto count = [](const BuildingComponent* b) { return b->_buildingController->Count(); };
    while (ship && !ship->IsAttack() && hub.CurrentShipPasssengers < ship->MaxPassengers()) {
        BuildingComponent* fullest = nullptr;
        for (BuildingComponent* b : hub.buildings)
            if (!refused.count(b) && b->gameObject().ActiveInHierarchy() && b->_buildingController &&
                b->_buildingController->IsComplete() && count(b) > 0 && ShowsCounter(*b->_buildingController) &&
                OnScreen(b->transform().Position() + Vec3(0, 3, 0)) && (!fullest || count(b) > count(fullest)))
                fullest = b;
        if (!fullest) return false;
        const int reserved = hub.CurrentShipPasssengers;
        const int held = count(fullest);
        const int aboard = ship->CurrentPassengers();
        if (TapWorld(driver, fullest->transform().Position() + Vec3(0, 3, 0))) {
            driver.Frames(1);
            const int left = count(fullest);
            const int going = hub.CurrentShipPasssengers - reserved;
            if (going > 0) {
                driver.Seconds(0.5);
                if (visit.sent == 0) driver.Shot("town-send");
                WaitFor(driver, 20, [&] { return hub.RunningGroups() == 0; });
                const int boarded = ship->CurrentPassengers() - aboard;
                visit.leftBuildings += held - left;
                visit.boarded += boarded;
                engine::Log::Info("pilot: tapped the {}: its count {} -> {}, {} walkers boarded the ship ({} -> {})",
                                  fullest->gameObject().Name(), held, left, boarded, aboard, ship->CurrentPassengers());
                return true;
            }
        }
        refused.insert(fullest);
    }
    return false;
}

/// The gate labels as the attack shows them, [line][column].
std::array<std::array<std::string, 3>, 3> GateLabels(const Squad& squad) {
    std::array<std::array<std::string, 3>, 3> labels;
    for (size_t line = 0; line < 3; ++line)
        for (size_t col = 0; col < 3; ++col)
            if (const PlaceGate* gate = squad.Places()[line][col])
                labels[line][col] = gate->_forntRenderer ? gate->_forntRenderer->text : gate->LabelShown();
    return labels;
}

/// Drags the finger from gate to gate through the given columns, as the attack asks; whether the run
/// started.
bool DrawPath(Driver& driver, const Squad& squad, const std::array<int, 3>& columns) {
    std::array<Vec2, 3> points;
    for (size_t line = 0; line < 3; ++line) {
        const PlaceGate* gate = squad.Places()[line][size_t(columns[line])];
        const std::optional<Vec2> at = gate ? OnScreen(gate->transform().Position()) : std::nullopt;
        if (!at) return false;
        points[line] = *at;
    }
    driver.Press(points[0]);
    driver.Frames(2);
    for (size_t line = 1; line < 3; ++line)
        for (int i = 1; i <= 12; ++i) {
            driver.MoveTo(points[line - 1] + (points[line] - points[line - 1]) * (static_cast<float>(i) / 12));
            driver.Frames(1);
        }
    driver.Frames(3);
    driver.Shot("attack-path");
    driver.Release();
    driver.Frames(2);
    const ListenerPath* input = FindInScene<ListenerPath>();
    return input && !input->EnableHandler();
}

/// Whether a screen in front of the levels offers something a player can refuse. An ad's own close
/// button is left alone: the ad plays to its end.
bool ShowsOffer(const Driver& driver) { return driver.SeesButton("No, thanks") || driver.SeesButton("Later"); }

bool RefuseOffer(Driver& driver) {
    for (const char* caption : {"No, thanks", "Later"})
        if (driver.TapButton(caption)) return true;
    return false;
}

/// Whether the ship lies at the quay (not out at sea nor sailing home).
bool ShipHome(const ShipController& ship) {
    const engine::Animator* animator = ship.Animation() ? ship.Animation()->animations[0] : nullptr;
    if (!animator) return true;
    const engine::AnimatorStateInfo state = animator->GetCurrentStateInfo();
    return !state.IsName("Away") && !state.IsName("Arrive") && !animator->IsInTransition();
}

/// Whether some standing building is still filling up.
bool Producing(const MetaGameController& hub) {
    for (const BuildingComponent* b : hub.buildings)
        if (b->gameObject().ActiveInHierarchy() && b->_buildingController && b->_buildingController->IsComplete() &&
            !b->_buildingController->IsFullBulding())
            return true;
    return false;
}

/// Whether the ship is full, home and can be sent to attack.
bool ShipReady(const MetaGameController& hub) {
    const ShipController* ship = hub.ShipController();
    return ship && ship->model.IsFull() && !ship->IsAttack() && ShipHome(*ship);
}

}  // namespace

bool PlayAttack(Driver& driver) {
    const double end = driver.GameSeconds() + kAttackSeconds;
    bool won = false, shotFight = false;
    int moreTries = 0;
    // The fade into the scene clears first.
    driver.Seconds(1.5);
    while (ManagerShipAttack::Instance && driver.GameSeconds() < end) {
        ManagerShipAttack& m = *ManagerShipAttack::Instance;
        if (driver.TapButton("CLAIM")) {
            if (!won) driver.Shot("attack-won");
            won = true;
            driver.Seconds(1.0);
            continue;
        }
        if (!won && driver.SeesButton("NO, THANKS")) {
            driver.Shot("attack-defeat");
            if (moreTries < kMoreTries && driver.TapButton("2 MORE TRIES")) {
                ++moreTries;
                driver.Seconds(1.0);
                continue;
            }
            driver.TapButton("NO, THANKS");
            driver.Seconds(1.0);
            continue;
        }
        const ListenerPath* input = FindInScene<ListenerPath>();
        const Squad* squad = FindInScene<Squad>();
        if (!won && input && squad && input->EnableHandler() && m.EntitiesReady() && !m.SpawnPending() &&
            m.GetNowCountPlayerHumans() > 0) {
            const auto columns = BestGateColumns(GateLabels(*squad), m.GetNowCountPlayerHumans());
            const bool drawn = DrawPath(driver, *squad, columns);
            const auto* layout = FindInScene<swarmline::shipattack::GenerateRandomObstacle>();
            engine::Log::Info("pilot: attack path {} {} {} over obstacles {} for {} humans, castle at {} HP{}",
                              columns[0], columns[1], columns[2], layout ? layout->ChosenIndex() : -1,
                              m.GetNowCountPlayerHumans(),
                              ManagerShipAttack::CastleManager() ? ManagerShipAttack::CastleManager()->HP() : -1,
                              drawn ? "" : ", not drawn");
            if (!drawn) driver.Seconds(0.5);
            continue;
        }
        if (!shotFight && input && !input->EnableHandler()) {
            driver.Seconds(4.0);
            driver.Shot("attack-fight");
            shotFight = true;
            continue;
        }
        driver.Seconds(0.25);
    }
    if (ManagerShipAttack::Instance)
        engine::Log::Warn("pilot: the attack did not end within {} s, buttons: {}", kAttackSeconds,
                          DescribeButtons(driver));
    return won;
}

int ApplyGateLabel(std::string_view label, int crowd) {
    std::string text;
    for (char c : label)
        if (!std::isspace(static_cast<unsigned char>(c))) text += c;
    if (text.empty()) return crowd;
    char sign = text[0];
    std::string_view digits(text);
    if (sign == '+' || sign == '-' || sign == 'x' || sign == 'X')
        digits.remove_prefix(1);
    else if (text.rfind("\xc3\x97", 0) == 0)  // the multiplication sign
        sign = 'x', digits.remove_prefix(2);
    else
        return crowd;
    int value = 0;
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || rest != digits.data() + digits.size()) return crowd;
    switch (sign) {
        case '+':
            return crowd + value;
        case '-':
            return crowd - value;
        default:
            return crowd * value;
    }
}

std::array<int, 3> BestGateColumns(const std::array<std::array<std::string, 3>, 3>& labels, int crowd) {
    std::array<int, 3> best{1, 1, 1};
    int bestOut = std::numeric_limits<int>::min();
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            for (int c = 0; c < 3; ++c) {
                if (std::abs(a - b) > 1 || std::abs(b - c) > 1) continue;
                int out = crowd;
                const std::array<int, 3> cols{a, b, c};
                for (size_t line = 0; line < 3; ++line)
                    if (out > 0) out = ApplyGateLabel(labels[line][size_t(cols[line])], out);
                if (out > bestOut) bestOut = out, best = cols;
            }
    return best;
}

TownVisit VisitTown(Driver& driver) {
    TownVisit visit;
    if (!driver.TapButton("TOWN")) {
        engine::Log::Info("pilot: no town button on the start screen yet, buttons: {}", DescribeButtons(driver));
        return visit;
    }
    if (!WaitFor(driver, 5, [] { return MetaGameController::Instance() != nullptr; })) {
        engine::Log::Warn("pilot: the town button led nowhere");
        return visit;
    }
    visit.reachedTown = true;
    driver.Seconds(1.0);
    driver.Shot("town");
    std::set<const void*> refused;
    bool leaving = false;
    double leftAt = 0;
    double waited = 0;
    const double end = driver.GameSeconds() + kVisitSeconds;
    while (driver.GameSeconds() < end) {
        if (ManagerShipAttack::Instance) {
            driver.Shot("attack-start");
            if (PlayAttack(driver)) ++visit.attacksWon;
            if (ManagerShipAttack::Instance) break;
            continue;
        }
        MetaGameController* hub = MetaGameController::Instance();
        if (!hub) {
            // Between scenes, or back at the levels.
            if (leaving && Panel() == swarmline::START && !ShowsOffer(driver)) {
                visit.cameBack = true;
                break;
            }
            // The offers that meet a player back at the levels are refused; an ad plays to its end.
            if (leaving && RefuseOffer(driver)) {
                driver.Seconds(0.6);
                continue;
            }
            driver.Seconds(0.25);
            continue;
        }
        // The map: before an attack it leads on by itself; otherwise it is left by its back button.
        if (Panel() == swarmline::WORLD_MAP) {
            if (driver.TapButton("BACK")) driver.Shot("world-map");
            driver.Seconds(0.5);
            continue;
        }
        // The squad's panel after a won attack.
        if (hub->PanelWonSquad() && hub->PanelWonSquad()->gameObject().ActiveInHierarchy() &&
            driver.TapButton("CONTINUE")) {
            driver.Seconds(1.0);
            continue;
        }
        if (leaving) {
            // A back tap that met the map instead of the town's back button is tried again.
            if (Panel() == swarmline::LOCATION && driver.GameSeconds() - leftAt > 3 && driver.TapButton("BACK"))
                leftAt = driver.GameSeconds();
            driver.Seconds(0.25);
            continue;
        }
        // Walkers on their way to the ship, the ship sailing home: watch.
        if (hub->RunningGroups() > 0 || (hub->ShipController() && !ShipHome(*hub->ShipController()))) {
            driver.Seconds(0.5);
            continue;
        }
        if (ShipReady(*hub)) {
            visit.attackOffered = true;
            driver.Seconds(0.3);  // the full ship's bar flashes its rim
            driver.Shot("town-ship-full");
            if (!TapCaptionStarting(driver, "ATTACK") && hub->ShipController())
                TapWorld(driver, hub->ShipController()->transform().Position() + Vec3(0, 2, 0));
            ++visit.attacks;
            if (!WaitFor(driver, 12, [] { return ManagerShipAttack::Instance != nullptr; })) {
                visit.attackScene = false;
                engine::Log::Warn("pilot: the attack led nowhere, buttons: {}", DescribeButtons(driver));
                break;
            }
            continue;
        }
        bool byVideo = false;
        if (Build(driver, *hub, refused, byVideo)) {
            ++visit.built;
            if (byVideo) ++visit.builtByVideo;
            continue;
        }
        if (Send(driver, *hub, refused, visit)) {
            ++visit.sent;
            continue;
        }
        // A ship part-filled waits a little for the next pedestrians: time away yields only a third of
        // what the buildings make while the town is open.
        if (const ShipController* ship = hub->ShipController(); ship && hub->CurrentShipPasssengers > 0 &&
                                                                !ship->model.IsFull() && !ship->IsAttack() &&
                                                                waited < kWaitForPedestrians && Producing(*hub)) {
            driver.Seconds(1.0);
            waited += 1.0;
            continue;
        }
        // Nothing more to do here: back to the levels.
        driver.Shot("town-after");
        if (driver.TapButton("BACK")) {
            leaving = true;
            leftAt = driver.GameSeconds();
        } else {
            driver.Seconds(0.5);
        }
    }
    visit.cameBack = visit.cameBack ||
                     (!MetaGameController::Instance() && !ManagerShipAttack::Instance && Panel() == swarmline::START);
    engine::Log::Info(
        "pilot: town visit: {} built ({} by video), {} sent ({} walkers left their buildings, {} boarded), {} "
        "attacks, {} won, came back {}",
        visit.built, visit.builtByVideo, visit.sent, visit.leftBuildings, visit.boarded, visit.attacks,
        visit.attacksWon, visit.cameBack);
    return visit;
}

}  // namespace pilot
