// What the analytics vendors receive from real play: a few levels, a rewarded video and the no-ads
// purchase, all by a player's taps, then every vendor's outbox read back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"
#include "foundation/flow/GameManager.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "pilot/Driver.h"
#include "pilot/Play.h"
#include "screens/win/AddRewardedCoinsButton.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using swarmline::Saves;

fs::path Folder(const std::string& name) {
    return fs::temp_directory_path() / ("swarmline-e2e-" + name + "-" + std::to_string(getpid()));
}

std::vector<Json> ReadLines(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);)
        if (!text.empty()) lines.push_back(Json::parse(text, nullptr, false));
    return lines;
}

/// Lines per outbox file, by file name.
std::map<std::string, size_t> LineCounts(const fs::path& dir) {
    std::map<std::string, size_t> counts;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir / "outbox", ec))
        counts[entry.path().filename().string()] = ReadLines(entry.path()).size();
    return counts;
}

void Dump(const fs::path& file, const std::map<std::string, size_t>& counts) {
    Json j = Json::object();
    for (const auto& [k, v] : counts) j[k] = v;
    std::ofstream(file) << j.dump();
}

/// Runs frames until the test holds or the game seconds run out.
template <class Test>
bool Until(pilot::Driver& driver, double seconds, Test test) {
    for (double end = driver.GameSeconds() + seconds; driver.GameSeconds() < end; driver.Seconds(0.25))
        if (test()) return true;
    return test();
}

swarmline::AddRewardedCoinsButton* VideoButton(pilot::Driver& driver) {
    for (const auto& root : engine::SceneManager::Active().Roots())
        for (auto* b : root->GetComponentsInChildren<swarmline::AddRewardedCoinsButton>())
            if (driver.VisibleSpot(b->gameObject())) return b;
    return nullptr;
}

std::string Buttons(const pilot::Driver& driver) {
    std::string all;
    for (const auto& b : driver.Buttons()) all += "[" + b.caption + "] ";
    return all;
}

/// The player's run, in a child process (the game keeps process-wide state); the outboxes stay in dir.
bool PlayAndBuy(const fs::path& dir) {
    std::string error;
    auto driver = pilot::Driver::Start({.dataDir = dir, .seed = 3}, error);
    if (!driver) {
        std::fprintf(stderr, "start: %s\n", error.c_str());
        return false;
    }
    driver->Seconds(2.0);
    Dump(dir / "before-terms.json", LineCounts(dir));
    if (!driver->TapButton(engine::Localization::Translate("PRIVACY_ACCEPT"))) {
        std::fprintf(stderr, "no terms to accept: %s\n", Buttons(*driver).c_str());
        return false;
    }
    driver->Seconds(1.0);
    Dump(dir / "after-terms.json", LineCounts(dir));

    const pilot::Summary summary = pilot::RunPlay(*driver, {.levels = 2}, 3, [](const pilot::Attempt&) {});
    std::fprintf(stderr, "won %d lost %d, panel %d, buttons %s\n", summary.won, summary.lost,
                 swarmline::UI::Instance()->CurrentPanelId(), Buttons(*driver).c_str());
    if (summary.won != 2) return false;

    // The win panel's video, once the interstitial after the win has run out.
    swarmline::AddRewardedCoinsButton* video = nullptr;
    Until(*driver, 20, [&] {
        if (driver->SeesButton("CLOSE")) {
            driver->Seconds(4.0);
            driver->TapButton("CLOSE");
        }
        return (video = VideoButton(*driver)) != nullptr;
    });
    if (!video) {
        std::fprintf(stderr, "no video button: %s\n", Buttons(*driver).c_str());
        return false;
    }
    const int coins = Saves::SoftCurrency().Value();
    driver->TapObject(video->gameObject());
    driver->Seconds(6.0);  // the whole video: the reward is granted
    driver->TapButton("CLOSE");
    driver->Seconds(1.0);
    std::fprintf(stderr, "coins %d -> %d; %s\n", coins, Saves::SoftCurrency().Value(), Buttons(*driver).c_str());
    if (Saves::SoftCurrency().Value() <= coins) return false;

    // On to the start screen, then the no-ads offer under the settings, bought in the store's dialog.
    Until(*driver, 20, [&] {
        if (swarmline::UI::Instance()->CurrentPanelId() == swarmline::START) return true;
        driver->TapButton(swarmline::GameManager::GetLangueText("CONTINUE")) ||
            driver->TapButton(swarmline::GameManager::GetLangueText("NO_THANKS"));
        return false;
    });
    driver->Seconds(1.0);
    driver->Tap({1080 - 40 - 70, 1920 - 220 - 70});
    driver->Seconds(0.5);
    const bool bought = driver->TapButton("BUY");
    driver->Seconds(1.0);
    std::fprintf(stderr, "bought %d, no-ads %d; %s\n", bought, Saves::PurchaseNoAds().Value(),
                 Buttons(*driver).c_str());
    return bought && Saves::PurchaseNoAds().Value() == 1 && driver->Errors() == 0;
}

TEST(OutboxE2E, EachVendorGetsItsEventsFromRealPlay) {
    const fs::path dir = Folder("outbox");
    fs::remove_all(dir);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(PlayAndBuy(dir) ? 0 : 1);
    int status = 1;
    if (child > 0) ::waitpid(child, &status, 0);
    ASSERT_TRUE(child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const auto& entry : fs::directory_iterator(dir / "outbox")) {
        std::map<std::string, int> counts;
        for (const Json& line : ReadLines(entry.path())) {
            std::string key = line.value("call", line.value("event", std::string("?")));
            for (const char* field : {"name", "event", "status", "action"})
                if (line.contains(field) && key != line[field]) key += ":" + line[field].dump();
            ++counts[key];
        }
        std::printf("%s\n", entry.path().filename().c_str());
        for (const auto& [k, v] : counts) std::printf("  %4d %s\n", v, k.c_str());
    }
}

}  // namespace
