#include "pilot/Commands.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "pilot/Driver.h"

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
}

bool Summary::Failed(const Driver& driver) const { return driver.Errors() > 0 || stuck > 0; }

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
            driver.JumpClock(uniform(1, 600));
            engine::Engine::SendPause(false);
        } else {
            engine::Engine::SendFocus(false);
            driver.Frames(2);
            engine::Engine::SendFocus(true);
        }
        driver.Frames(static_cast<int>(uniform(1, 30)));
        if (driver.Drawing() && driver.GameSeconds() > shot * 30.0)
            summary.shots += driver.Shot(fmt::format("monkey-{:03}", shot++));
    }
    return summary;
}

Summary RunTour(Driver& driver) {
    Summary summary;
    driver.Seconds(1.0);
    // A first start asks for the terms; the policy pages open from it and close again.
    if (driver.SeesButton("Continue")) {
        summary.shots += driver.Shot("terms");
        if (driver.TapButton("Privacy Policy")) {
            driver.Seconds(0.5);
            summary.shots += driver.Shot("terms-privacy-policy");
            driver.TapButton("Close");
            driver.Seconds(0.5);
        }
        driver.TapButton("Continue");
        driver.Seconds(2.0);
    }
    summary.shots += driver.Shot("start");
    return summary;
}

}  // namespace pilot
