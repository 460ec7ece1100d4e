// The interface's frame work on two real screens, the start screen and the store, in the running game
// with nothing drawn: a whole frame (routing, the game's callbacks, layout) and one layout alone. The
// label counts the rects laid out, so a screen that grew explains a slower figure.
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/panels/UI.h"
#include "pilot/Driver.h"

namespace {

std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() / fmt::format("swarmline-ui-bench-{}", getpid());
}

/// The game on the start screen (or the store, tapped open from it), settled for a few seconds.
std::unique_ptr<pilot::Driver> OpenScreen(bool store, std::string& error) {
    std::filesystem::remove_all(Folder());
    auto driver = pilot::Driver::Start({.dataDir = Folder()}, error);
    if (!driver) return nullptr;
    driver->Seconds(1.0);
    if (driver->TapButton(engine::Localization::Translate("PRIVACY_ACCEPT"))) driver->Seconds(1.0);
    swarmline::UI::Instance()->Open(swarmline::START);
    driver->Seconds(1.0);
    if (store && !driver->TapButton(engine::Localization::Translate("STORE"))) {
        error = "no store button";
        return nullptr;
    }
    driver->Seconds(2.0);
    return driver;
}

int RectCount() {
    int n = 0;
    for (const engine::Scene* scene : {&engine::SceneManager::Persistent(), &engine::SceneManager::Active()})
        for (const auto& root : scene->Roots())
            root->Visit(
                [&](const engine::GameObject& o) {
                    n += o.GetComponent<engine::ui::RectTransform>() != nullptr;
                    return true;
                },
                false);
    return n;
}

// Apart, so that a profiler can count the instructions of the measured frames alone.
[[gnu::noinline]] void MeasuredFrame(pilot::Driver& driver) { driver.Frames(1); }
[[gnu::noinline]] void MeasuredLayout() { engine::ui::UpdateLayout(); }

void UiFrame(benchmark::State& state) {
    std::string error;
    auto driver = OpenScreen(state.range(0) == 1, error);
    if (!driver) return state.SkipWithError(error.c_str());
    state.SetLabel(fmt::format("{} rects", RectCount()));
    for (auto _ : state) MeasuredFrame(*driver);
    driver.reset();
    std::filesystem::remove_all(Folder());
}

void UiLayout(benchmark::State& state) {
    std::string error;
    auto driver = OpenScreen(state.range(0) == 1, error);
    if (!driver) return state.SkipWithError(error.c_str());
    state.SetLabel(fmt::format("{} rects", RectCount()));
    for (auto _ : state) MeasuredLayout();
    driver.reset();
    std::filesystem::remove_all(Folder());
}

}  // namespace

// Argument 0: the start screen; 1: the store.
BENCHMARK(UiFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
