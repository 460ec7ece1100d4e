#include "pilot/Commands.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Selectable.h"
#include "foundation/flow/GameManager.h"
#include "foundation/panels/DataProvider.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "foundation/timers/FunctionTimer.h"
#include "pilot/Driver.h"
#include "pilot/HazardTour.h"
#include "pilot/StoreTour.h"
#include "run/bonus/BonusWheels.h"
#include "screens/start/StartStrip.h"
#include "screens/win/AddRewardedCoinsButton.h"

namespace pilot {

void Summary::WriteTo(nlohmann::ordered_json& line, const Driver& driver) const {
    line["won"] = won;
    line["lost"] = lost;
    line["attacks_won"] = attacksWon;
    line["stuck"] = stuck;
    line["errors"] = driver.Errors();
    line["game_seconds"] = std::round(driver.GameSeconds() * 100) / 100;
    line["state_hash"] = fmt::format("{:016x}", driver.StateHash());
    if (driver.Drawing()) line["max_draw_calls"] = driver.MaxDrawCalls();
    if (negativeBalance > 0) line["negative_balance"] = negativeBalance;
    // By event name, so that two runs compare line by line.
    line["sounds"] = nlohmann::ordered_json::object();
    for (const auto& [event, count] : driver.SoundStarts()) line["sounds"][event] = count;
}

bool Summary::Failed(const Driver& driver) const { return driver.Errors() > 0 || stuck > 0 || negativeBalance > 0; }

namespace {
constexpr double kMonkeyDeadEndSeconds = 120;
}  // namespace

Summary RunMonkey(Driver& driver, const MonkeyOptions& options, uint64_t seed) {
    // The monkey's own generator, apart from the game's, so that its choices do not shift the game's draws.
    std::mt19937_64 rng(seed ^ 0x9e3779b97f4a7c15ull);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto point = [&] {
        return engine::Vec2{static_cast<float>(uniform(0, engine::Screen::kWidth)),
                            static_cast<float>(uniform(0, engine::Screen::kHeight))};
    };
    Summary summary;
    double end = driver.GameSeconds() + options.minutes * 60.0;
    int shot = 0;
    // A dead end: nothing on screen can be pressed and nothing moves on (scene, panel, levels) for the
    // stuck time of the unscaled clock, clock jumps left out.
    double jumped = 0;
    auto unscaled = [&] { return engine::Time::RealNow() - jumped; };
    auto where = [] {
        swarmline::UI* ui = swarmline::UI::Instance();
        return fmt::format("{}/{}/{}", engine::SceneManager::Active().Name(), ui ? ui->CurrentPanelId() : -1,
                           swarmline::Saves::LevelCompleteSum().Value());
    };
    std::string place = where();
    double movedAt = unscaled();
    bool negative = false;
    while (driver.GameSeconds() < end) {
        double pick = uniform(0, 1);
        if (pick < 0.45) {
            driver.Tap(point());
        } else if (pick < 0.8) {
            driver.Drag(point(), point(), uniform(0.05, 1.5));
        } else if (pick < 0.9) {
            driver.Seconds(uniform(0.2, 3));
        } else if (pick < 0.95) {
            engine::Engine::SendPause(true);
            const double jump = uniform(1, 600);
            driver.JumpClock(jump);
            jumped += jump;
            engine::Engine::SendPause(false);
        } else {
            engine::Engine::SendFocus(false);
            driver.Frames(2);
            engine::Engine::SendFocus(true);
        }
        driver.Frames(static_cast<int>(uniform(1, 30)));
        if (driver.Drawing() && driver.GameSeconds() > shot * 30.0)
            summary.shots += driver.Shot(fmt::format("monkey-{:03}", shot++));

        using swarmline::Saves;
        const int coins = Saves::SoftCurrency().Value(), hard = Saves::HardCurrency().Value(),
                  diamonds = Saves::Diamond().Value();
        if ((coins < 0 || hard < 0 || diamonds < 0) && !negative) {
            ++summary.negativeBalance;
            engine::Log::Warn("pilot: a balance fell below zero: coins {}, hard currency {}, diamonds {}", coins, hard,
                              diamonds);
        }
        negative = coins < 0 || hard < 0 || diamonds < 0;
        const std::string now = where();
        if (now != place || !driver.Buttons().empty()) {
            place = now;
            movedAt = unscaled();
        } else if (unscaled() - movedAt > kMonkeyDeadEndSeconds) {
            ++summary.stuck;
            engine::Log::Warn("pilot: a dead end at {}: nothing to press for {:.0f} s", now, unscaled() - movedAt);
            driver.Shot(fmt::format("dead-end-{}", summary.stuck));
            movedAt = unscaled();
        }
    }
    return summary;
}

namespace {

template <class T>
T* FindInScene() {
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

template <class T>
T* FindShownInScene() {
    for (const auto& root : engine::SceneManager::Active().Roots())
        for (T* t : root->GetComponentsInChildren<T>(false))
            if (t->gameObject().ActiveInHierarchy()) return t;
    return nullptr;
}

// The panels around a level, each opened as the game flow opens it, in one language.
int TourLevelScreens(Driver& driver, const char* language) {
    using namespace swarmline;
    int shots = 0;
    engine::Localization::SetCurrentLanguage(language);
    auto shot = [&](const std::string& name, double seconds = 0.8) {
        driver.Seconds(seconds);
        shots += driver.Shot(fmt::format("{}-{}", name, language));
    };
    UI* ui = UI::Instance();
    if (!ui) return shots;
    auto flag = [](bool b) { return std::make_shared<DataProvider>(DataProvider{Payload(b)}); };
    // The tour seeds its way there: no full-screen ads in front of the pictures.
    Saves::ForceRewardedAds().SetValue(1);
    ui->Open(START);
    shot("start");
    ui->CreateSinglePanel(SETTINGS);
    shot("settings");
    if (auto* settings = FindInScene<SettingPanel>()) settings->OnClickBack();
    GameManager::CashCouins = 150;
    Saves::GiftProgress().SetValue(0);
    ui->Open(WIN, flag(true));
    shot("win-paid", 0.5);  // the level's coins on their way into the balance
    shot("win", 2.5);
    // The extra reward (paid at once while ads are off) sends its coins into the counter.
    if (auto* extra = FindShownInScene<AddRewardedCoinsButton>()) {
        extra->OnClick();
        shot("win-reward", 0.4);
        driver.Seconds(1.5);
    }
    Saves::GiftProgress().SetValue(90);
    ui->Open(LOSE);
    driver.Seconds(0.2);
    ui->Open(WIN, flag(true));
    shot("win-gift-full", 3.0);
    Saves::OpenLocation().SetValue(1);
    ui->Open(WIN_BOSS, flag(true));
    shot("win-boss", 1.0);
    // The wheel's stop pays its diamonds, which fly into the diamond counter.
    if (auto* extra = FindShownInScene<AddRewardedCoinsButton>())
        if (auto* button = extra->gameObject().GetComponent<engine::ui::Button>()) {
            button->onClick.Invoke();
            shot("win-boss-reward", 1.0);
            // The tour stays on this level: the panel's close would move the game on to the next one.
            FunctionTimer::StopAllTimersWithName("CloseWin");
        }
    ui->Open(LOSE);
    shot("lose");
    ui->Open(LOSEBOSS);
    shot("lose-boss");
    ui->Open(START);
    driver.Seconds(0.2);
    ui->CreateSinglePanel(POPUP_MESSAGE, std::make_shared<DataProvider>(
                                             DataProvider{Payload(GameManager::GetLangueText("RESTORE_SUCCESSFUL"))}));
    shot("popup", 0.5);
    driver.Seconds(2.0);
    if (auto* gate = FindInScene<BonusGate>()) {
        gate->OnShowMenu();
        shot("bonus-gate", 0.6);
        gate->OnClickStopArrow();
        driver.Seconds(1.0);
    }
    TourStoreScreens(driver, shot);
    Saves::ForceRewardedAds().SetValue(0);
    return shots;
}

}  // namespace

Summary RunTour(Driver& driver) {
    Summary summary;
    driver.Seconds(1.0);
    // A first start asks for the terms, in the player's language; the policy pages open from it and close again.
    const std::string accept = engine::Localization::Translate("PRIVACY_ACCEPT");
    if (driver.SeesButton(accept)) {
        summary.shots += driver.Shot("terms");
        if (driver.TapButton("Privacy Policy")) {
            driver.Seconds(0.5);
            summary.shots += driver.Shot("terms-privacy-policy");
            driver.TapButton("Close");
            driver.Seconds(0.5);
        }
        driver.TapButton(accept);
        driver.Seconds(2.0);
    }
    summary.shots += driver.Shot("start");
    for (const char* language : {"English", "German"}) summary.shots += TourLevelScreens(driver, language);
    engine::Localization::SetCurrentLanguage("English");
    summary.shots += TourTown(driver);
    summary.shots += TourHazards(driver);
    return summary;
}

}  // namespace pilot
