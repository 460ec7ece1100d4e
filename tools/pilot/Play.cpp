#include "pilot/Play.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "foundation/flow/GameManager.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "pilot/Driver.h"
#include "pilot/Players.h"
#include "pilot/Town.h"
#include "run/control/Controller.h"
#include "screens/upgrades/UpgradeShop.h"

namespace pilot {
namespace {

using swarmline::GameManager;
using swarmline::Saves;
using swarmline::TypeLevel;
using swarmline::UI;

/// Seconds without progress that count as stuck. They are counted on the unscaled clock, so that a game
/// that stops its time and waits for a touch that never comes is stuck too, not a hang.
constexpr double kStuckSeconds = 120;

double ProgressClock() { return engine::Time::RealNow(); }
/// Units beyond the start of the finale after which running on is no longer progress.
constexpr float kPastFinish = 150;

int Panel() {
    UI* ui = UI::Instance();
    return ui ? ui->CurrentPanelId() : swarmline::NONE;
}

template <class T>
T* FindInScene() {
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
}

/// The start screen's touch area when a player can touch it now.
const engine::GameObject* TapToPlayArea(const Driver& driver) {
    if (Panel() != swarmline::START) return nullptr;
    auto* area = FindInScene<swarmline::ButtonTapToPlay>();
    if (!area || !driver.VisibleSpot(area->gameObject())) return nullptr;
    return &area->gameObject();
}

/// Taps the first button a player would take to leave the screen in front of the next level: accept the
/// terms of a first start, refuse the paid extras, continue, retry, close, rate later. False when none is there.
bool TapOnwards(Driver& driver) {
    for (const char* term : {"PRIVACY_ACCEPT", "NO_THANKS", "CONTINUE", "RETRY", "CLOSE", "LATER"})
        if (driver.TapButton(GameManager::GetLangueText(term))) return true;
    // The chest room: open the chests the keys allow.
    for (const VisibleButton& b : driver.Buttons())
        if (b.object && b.object->Name() == "Open chest") {
            driver.Tap(b.at);
            return true;
        }
    return false;
}

/// Leaves what stands between the last outcome and the next start screen, as a player does; true once
/// the start screen is up and can be touched.
bool ReachStart(Driver& driver) {
    const double end = ProgressClock() + kStuckSeconds;
    while (ProgressClock() < end) {
        if (TapToPlayArea(driver)) {
            // Let the screen settle: its buttons come alive a moment after it opens.
            driver.Seconds(0.5);
            if (TapToPlayArea(driver)) return true;
        }
        if (TapOnwards(driver))
            driver.Seconds(0.6);
        else
            driver.Seconds(0.25);
    }
    return false;
}

/// Buys the upgrades the coins pay for, cheapest first, by tapping their buttons.
int BuyUpgrades(Driver& driver) {
    int bought = 0;
    for (int round = 0; round < 20; ++round) {
        swarmline::UpgradeButton* cheapest = nullptr;
        for (const auto& root : engine::SceneManager::Active().Roots())
            for (auto* b : root->GetComponentsInChildren<swarmline::UpgradeButton>())
                if (b->State() == swarmline::TypeStateButtonUpgrade::NORMAL &&
                    b->GetCost() <= Saves::SoftCurrency().Value() && driver.VisibleSpot(b->gameObject()) &&
                    (!cheapest || b->GetCost() < cheapest->GetCost()))
                    cheapest = b;
        if (!cheapest) break;
        const int coins = Saves::SoftCurrency().Value();
        driver.TapObject(cheapest->gameObject());
        driver.Seconds(0.4);
        if (Saves::SoftCurrency().Value() >= coins) break;  // the tap bought nothing: stop trying
        ++bought;
    }
    return bought;
}

TypeLevel CurrentType() {
    if (const swarmline::BaseLevel* level = GameManager::LevelActive()) return level->GetTypeLevel();
    return static_cast<TypeLevel>(Saves::CurrentLevelType().Value());
}

/// Plays one attempt from the start tap to its outcome.
Attempt PlayAttempt(Driver& driver, const PlayOptions& options, uint64_t seed, int attemptNumber) {
    Attempt a;
    a.level = Saves::LevelCompleteSum().Value() + 1;
    const TypeLevel type = CurrentType();
    a.type = swarmline::TypeLevelName(type);
    std::unique_ptr<Finale> finale = MakeFinale(type);
    if (!GameManager::LevelActive() || !GameManager::CrowdPlayer.Get() || !finale) {
        a.result = "unplayable";
        return a;
    }
    const int completed = Saves::LevelCompleteSum().Value();
    const std::string prefix = fmt::format("level-{:02}-try-{:02}", a.level, attemptNumber);
    const double start = driver.GameSeconds();
    driver.TapObject(*TapToPlayArea(driver));

    std::unique_ptr<Runner> runner = MakeRunner(options.skill, seed + static_cast<uint64_t>(attemptNumber));
    Finger finger(driver);
    double lastProgress = ProgressClock(), nextShot = start + 2;
    float bestZ = -1e9f;
    int lastFigures = -1, lastPanel = Panel();
    for (;;) {
        const RunView view = RunView::Read();
        const double now = driver.GameSeconds(), clock = ProgressClock();
        if (view.crowd) {
            a.peakFigures = std::max(a.peakFigures, view.figures);
            // Running on far past the finale is no progress: the level failed to end.
            const bool onTrack = view.position.z < view.finishZ + kPastFinish;
            if ((onTrack && view.position.z > bestZ + 0.5f) || view.figures != lastFigures) {
                bestZ = std::max(bestZ, view.position.z);
                lastFigures = view.figures;
                lastProgress = clock;
            }
        }
        const int panel = Panel();
        if (panel != lastPanel) lastProgress = clock, lastPanel = panel;
        if (Saves::LevelCompleteSum().Value() > completed) {
            a.result = "win";
            break;
        }
        if (panel == swarmline::LOSE || panel == swarmline::LOSEBOSS) {
            a.result = "lose";
            break;
        }
        if (clock - lastProgress > kStuckSeconds) {
            a.result = "stuck";
            engine::Log::Warn("pilot: level {} ({}) made no progress for {} s at z {:.1f}, panel {}, buttons: {}",
                              a.level, a.type, kStuckSeconds, view.position.z, panel, DescribeButtons(driver));
            break;
        }
        if (driver.Drawing() && now >= nextShot) {
            driver.Shot(fmt::format("{}-{:03}", prefix, static_cast<int>(now - start)));
            nextShot = now + 6;
        }
        // The track's last tile may still hold a hazard past the finish mark: the runner plays it.
        if (StopBonusWheel(driver, finger, view, options.skill)) {
            // The wheel's screen is the player's to close: the game's time waits for it.
        } else if (view.InFinale() && ClearAhead(view, view.position.x, 8) >= 8)
            finale->Frame(driver, finger, view);
        else if (view.crowd)
            runner->Frame(finger, view);
        else
            finger.Lift();
    }
    if (finger.Held()) finger.Lift();
    a.seconds = driver.GameSeconds() - start;
    // Let the outcome's screen come up before the picture.
    driver.Seconds(1.0);
    driver.Shot(fmt::format("{}-{}", prefix, a.result));
    return a;
}

}  // namespace

std::optional<Skill> SkillFromName(std::string_view name) {
    if (name == "best") return Skill::Best;
    if (name == "careless") return Skill::Careless;
    if (name == "idle") return Skill::Idle;
    return std::nullopt;
}

void Attempt::WriteTo(nlohmann::ordered_json& line) const {
    line["level"] = level;
    line["type"] = type;
    line["result"] = result;
    line["seconds"] = std::round(seconds * 100) / 100;
    line["peak_figures"] = peakFigures;
}

Summary RunPlay(Driver& driver, const PlayOptions& options, uint64_t seed, const AttemptSink& sink) {
    Summary summary;
    const int limit = options.attempts > 0 ? options.attempts : 5 * options.levels;
    driver.Seconds(1.0);
    bool visitTown = options.town;
    const auto landsTaken = [&] { return options.lands > 0 && summary.attacksWon >= options.lands; };
    for (int attempts = 0; summary.won < options.levels && attempts < limit && !landsTaken();) {
        if (!ReachStart(driver)) {
            ++summary.stuck;
            engine::Log::Warn("pilot: no way back to the start screen (panel {}), buttons: {}", Panel(),
                              DescribeButtons(driver));
            driver.Shot("stuck");
            break;
        }
        if (visitTown) {
            visitTown = false;
            TownVisit town = VisitTown(driver);
            summary.attacksWon += town.attacksWon;
            if (town.reachedTown && !town.cameBack) {
                ++summary.stuck;
                engine::Log::Warn("pilot: no way out of the town, buttons: {}", DescribeButtons(driver));
                break;
            }
            if (town.reachedTown) continue;  // back on a fresh start screen (or done, when enough lands)
        }
        // The town has the first call on the coins; the upgrades take what it leaves.
        if (options.skill == Skill::Best) BuyUpgrades(driver);
        ++attempts;
        Attempt a = PlayAttempt(driver, options, seed, attempts);
        sink(a);
        if (a.result == "unplayable") {
            engine::Log::Warn("pilot: level {} is of kind {}, which this build cannot lay out; stopping", a.level,
                              a.type);
            break;
        }
        if (a.result == "stuck") {
            ++summary.stuck;
            break;
        }
        if (a.result == "win") {
            ++summary.won;
            visitTown = options.town;
        } else {
            ++summary.lost;
        }
    }
    return summary;
}

}  // namespace pilot
