// What the analytics vendors receive from real play: a few levels, a rewarded video and the no-ads
// purchase, all by a player's taps, then every vendor's outbox read back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/flow/GameManager.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "pilot/Driver.h"
#include "pilot/Play.h"
#include "platform/Files.h"
#include "platform/desktop/analytics/Outbox.h"
#include "screens/win/AddRewardedCoinsButton.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using swarmline::Saves;

// The process id keeps test processes running at the same time apart. Call this before a fork: in
// the child the id differs, and so would the folder.
fs::path Folder(const std::string& name) {
    return fs::temp_directory_path() / ("swarmline-e2e-" + name + "-" + std::to_string(getpid()));
}

// A missing file reads as no lines. A line that does not parse is kept as a discarded value
// instead of throwing, so it still counts as a line.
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
    // With the error code, a missing outbox folder gives an empty range instead of an exception.
    // That is the expected state before the terms are accepted.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir / "outbox", ec))
        counts[entry.path().filename().string()] = ReadLines(entry.path()).size();
    return counts;
}

// Leaves the child's counts in a file, since the parent shares no memory with it after the fork.
void Dump(const fs::path& file, const std::map<std::string, size_t>& counts) {
    // Starts as an object so that no counts are written as {} and not as null; the test compares
    // the first snapshot with an empty object.
    Json j = Json::object();
    for (const auto& [k, v] : counts) j[k] = v;
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // child leaves by _exit, which flushes no C++ streams.
    std::ofstream(file) << j.dump();
}

/// Runs frames until the test holds or the game seconds run out.
template <class Test>
bool Until(pilot::Driver& driver, double seconds, Test test) {
    // Tests first, then steps a quarter of a game second, so 20 seconds allow about 80 tries. Time
    // that the test itself spends on the driver counts too.
    for (double end = driver.GameSeconds() + seconds; driver.GameSeconds() < end; driver.Seconds(0.25))
        if (test()) return true;
    // The last step may have brought the awaited state about, so it is looked at once more.
    return test();
}

// The first rewarded coins button in the active scene for which the driver finds a visible spot,
// or null. A button that exists but cannot be seen does not count, as a player could not tap it.
swarmline::AddRewardedCoinsButton* VideoButton(pilot::Driver& driver) {
    for (const auto& root : engine::SceneManager::Active().Roots())
        for (auto* b : root->GetComponentsInChildren<swarmline::AddRewardedCoinsButton>())
            if (driver.VisibleSpot(b->gameObject())) return b;
    return nullptr;
}

// The captions on offer, for the log lines that tell where a failed run got stuck.
std::string Buttons(const pilot::Driver& driver) {
    std::string all;
    for (const auto& b : driver.Buttons()) all += "[" + b.caption + "] ";
    return all;
}

/// The player's run, in a child process (the game keeps process-wide state); the outboxes stay in dir.
bool PlayAndBuy(const fs::path& dir) {
    // The remote values as shipped, plus a block list that keeps the purchase click from one vendor.
    std::ifstream shipped(platform::AssetFolder() / "remote" / "RemoteConfig.json");
    Json remote = Json::parse(shipped, nullptr, false);
    // A missing or broken file parses to a discarded value, which is no object, and ends the run
    // here.
    if (!remote.is_object()) return false;
    // The filter is a string that itself holds JSON, not a nested object, so dump() writes it with
    // its quotes escaped.
    remote["AppMetricaAnalyticsFilter"] = R"({"BlockedEvents":["iap_buy_click"]})";
    fs::create_directories(dir / "remote");
    // Has to be in place before the driver starts, as the game reads its remote values at start.
    std::ofstream(dir / "remote" / "RemoteConfig.json") << remote.dump();

    std::string error;
    auto driver = pilot::Driver::Start({.dataDir = dir, .seed = 3}, error);
    if (!driver) {
        std::fprintf(stderr, "start: %s\n", error.c_str());
        return false;
    }
    driver->Seconds(2.0);
    // Two seconds into the game with the terms still unanswered: the parent expects not a single
    // outbox file here, not even an empty one.
    Dump(dir / "before-terms.json", LineCounts(dir));
    if (!driver->TapButton(engine::Localization::Translate("PRIVACY_ACCEPT"))) {
        std::fprintf(stderr, "no terms to accept: %s\n", Buttons(*driver).c_str());
        return false;
    }
    driver->Seconds(1.0);
    // The second after the tap gives the vendors time to start; the parent expects six outboxes in
    // this snapshot.
    Dump(dir / "after-terms.json", LineCounts(dir));

    const pilot::Summary summary = pilot::RunPlay(*driver, {.levels = 2}, 3, [](const pilot::Attempt&) {});
    std::fprintf(stderr, "won %d lost %d, panel %d, buttons %s\n", summary.won, summary.lost,
                 swarmline::UI::Instance()->CurrentPanelId(), Buttons(*driver).c_str());
    // The parent checks for exactly two level starts and two wins, so a run with fewer wins is of
    // no use to it.
    if (summary.won != 2) return false;

    // The win panel's video, once the interstitial after the win has run out.
    swarmline::AddRewardedCoinsButton* video = nullptr;
    // The result is not used: the lambda leaves the button in video, and the null check below
    // decides. An interstitial in the way is given four seconds, then closed, before the button is
    // looked for.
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
    // Read after both wins have been played and right before the tap, so that a rise can be put
    // down to the video.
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
        // The || stops at the first caption that was tapped, so there is at most one tap a pass.
        // The panel is checked again on the next pass, a quarter of a second later.
        driver->TapButton(swarmline::GameManager::GetLangueText("CONTINUE")) ||
            driver->TapButton(swarmline::GameManager::GetLangueText("NO_THANKS"));
        return false;
    });
    driver->Seconds(1.0);
    // A tap by position, at (970, 1630), not by caption: if the layout moves, these numbers must
    // follow. Whether it opened the offer shows in the tap on BUY below.
    driver->Tap({1080 - 40 - 70, 1920 - 220 - 70});
    driver->Seconds(0.5);
    const bool bought = driver->TapButton("BUY");
    driver->Seconds(1.0);
    std::fprintf(stderr, "bought %d, no-ads %d; %s\n", bought, Saves::PurchaseNoAds().Value(),
                 Buttons(*driver).c_str());
    // Becomes the child's exit code. An error line logged during play fails the run even when the
    // purchase went through.
    return bought && Saves::PurchaseNoAds().Value() == 1 && driver->Errors() == 0;
}

/// One vendor's outbox: its calls in order, and the events among them by name.
struct Outbox {
    std::vector<Json> lines;
    // The file as raw text, so that a search covers every key and value, however deeply nested.
    std::string text;

    explicit Outbox(const fs::path& file) : lines(ReadLines(file)) {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    /// The lines of the given call, in order.
    std::vector<Json> Events(const char* call) const {
        // A line without a call field reads as an empty name and so matches no named call.
        std::vector<Json> found;
        for (const Json& l : lines)
            if (l.value("call", "") == call) found.push_back(l);
        return found;
    }
    // Counts the lines of one call by the text in a field. A line lacking the field is counted
    // under the empty name, so it shows up in a comparison with an exact list.
    std::map<std::string, int> Count(const char* call, const char* field) const {
        std::map<std::string, int> counts;
        for (const Json& l : Events(call)) ++counts[l.value(field, "")];
        return counts;
    }
    int Calls(const char* call) const {
        int n = 0;
        for (const Json& l : lines) n += l.value("call", "") == call;
        return n;
    }
};

// Json here is the ordered kind, which keeps keys as they stand in the file. Comparing the result
// with a list therefore checks the order as well as the names.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// Logs one summary line per vendor, with equal calls added up, such as "reportEvent
// game_start_level x2;".
void Print(const std::string& vendor, const Outbox& box) {
    std::map<std::string, int> counts;
    for (const Json& l : box.lines) {
        std::string key = l.value("call", "?");
        for (const char* field : {"name", "event"})
            if (l.contains(field)) key += " " + l[field].get<std::string>();
        ++counts[key];
    }
    std::printf("%s:", vendor.c_str());
    for (const auto& [k, v] : counts) std::printf(" %s x%d;", k.c_str(), v);
    std::printf("\n");
}

using Counts = std::map<std::string, int>;
// Compared whole with Keys(): a parameter added, dropped or moved in the game's reports has to be
// changed in these lists too.
const std::vector<std::string> kLevelStart = {"level_number", "level_id", "paid_total", "player_level"};
const std::vector<std::string> kLevelWon = {"level_number", "level_id", "time", "paid_total", "player_level"};
const std::vector<std::string> kPurchase = {"sku",        "placement",         "cur",
                                            "amt_cur",    "amt_usd",           "iap_store",
                                            "iap_name",   "iap_show_trigger",  "is_subscription",
                                            "tr_id",      "iap_purchase_type", "iap_number",
                                            "paid_total", "player_level"};

/// Each level report carries its level, the player level with it, and the parameters in their order.
void ExpectLevelReports(const std::vector<Json>& events, const char* nameField, const char* paramsField) {
    // Running counts that double as the expected level. The second start must report level 2;
    // level 1 reported again would fail, as started is already 2. The name and parameter fields
    // are passed in because the two vendors checked call them differently.
    int started = 0, won = 0;
    for (const Json& e : events) {
        const std::string name = e.value(nameField, "");
        const Json& p = e[paramsField];
        if (name == "game_start_level") {
            ++started;
            EXPECT_EQ(Keys(p), kLevelStart);
            EXPECT_EQ(p.value("level_number", 0), started);
            EXPECT_EQ(p.value("player_level", 0), started);
        } else if (name == "game_complete_level") {
            ++won;
            EXPECT_EQ(Keys(p), kLevelWon);
            EXPECT_EQ(p.value("level_number", 0), won);
        } else if (name == "iap_buy_ok") {
            EXPECT_EQ(Keys(p), kPurchase);
            EXPECT_EQ(p.value("sku", ""), "com.swarmline.noads");
        }
    }
    // The checks in the loop pass when no level event came at all, so the totals are needed as
    // well.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(won, 2);
}

TEST(OutboxE2E, TwoLevelsAVideoAndNoAdsReachEachVendorAsItsEventsOnlyAfterTheTerms) {
    // Worked out before the fork, so both processes use the same folder.
    const fs::path dir = Folder("outbox");
    fs::remove_all(dir);
    const pid_t child = ::fork();
    // _exit keeps the child from returning into gtest and running the remaining tests a second
    // time. The driver is already gone by then, as it lives inside PlayAndBuy. Only the exit code
    // and the files in the folder reach the parent.
    if (child == 0) ::_exit(PlayAndBuy(dir) ? 0 : 1);
    int status = 1;
    if (child > 0) ::waitpid(child, &status, 0);
    // A failed fork, a child ended by a signal and a run that returned false all end here. The
    // folder is removed first because FAIL leaves the test at once.
    if (!(child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        fs::remove_all(dir);
        FAIL() << "the run did not get through two levels, the video and the purchase";
    }

    // Nothing leaves for any vendor while the terms wait; every vendor starts once they are accepted.
    std::ifstream before(dir / "before-terms.json"), after(dir / "after-terms.json");
    // A snapshot that is missing parses to a discarded value, which differs from an empty object,
    // so it cannot pass for "nothing sent".
    EXPECT_EQ(Json::parse(before, nullptr, false), Json::object());
    EXPECT_EQ(Keys(Json::parse(after, nullptr, false)).size(), 6u);

    // One outbox per vendor: the game's own events share the SDK's.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir / "outbox")) files.push_back(entry.path().filename().string());
    // A directory is listed in no particular order.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"appmetrica.jsonl", "appsflyer.jsonl", "facebook.jsonl",
                                               "firebase.jsonl", "gameanalytics.jsonl", "orvanta.jsonl"}));

    std::map<std::string, Outbox> boxes;
    for (const char* vendor : {"appmetrica", "appsflyer", "facebook", "firebase", "gameanalytics", "orvanta"}) {
        // Outbox has no default constructor, so the map is filled with emplace and read with at();
        // the [] operator would not compile.
        boxes.emplace(vendor, Outbox(dir / "outbox" / (std::string(vendor) + ".jsonl")));
        const Outbox& box = boxes.at(vendor);
        Print(vendor, box);
        EXPECT_FALSE(box.lines.empty()) << vendor;
        EXPECT_EQ(box.text.find("PLACEHOLDER"), std::string::npos) << vendor << " holds a key in the clear";
    }

    // The event service: levels, the ads' show attempts, the purchase (the SDK's and the game's own);
    // each game and ad event flushed at once. The block list keeps the purchase click from it alone.
    const Outbox& metrica = boxes.at("appmetrica");
    Counts metricaEvents = metrica.Count("reportEvent", "name");
    EXPECT_GE(metricaEvents["ad_inter_try_show"], 1);
    // How many interstitials are tried depends on how the play went. The number is kept for the
    // flush count below and then taken out, so that the rest can be compared exactly.
    const int interstitials = metricaEvents["ad_inter_try_show"];
    metricaEvents.erase("ad_inter_try_show");
    EXPECT_EQ(metricaEvents, (Counts{{"game_start_level", 2},
                                     {"game_complete_level", 2},
                                     {"ad_reward_try_show", 1},
                                     {"iap_buy_ok", 1},
                                     {"Purchase", 1}}));
    // Four level events, the interstitials, the rewarded attempt and one for the purchase: with
    // one interstitial 4 + 1 + 1 + 1 = 7. The two purchase events together account for a single
    // flush.
    EXPECT_EQ(metrica.Calls("sendEventsBuffer"), 4 + interstitials + 1 + 1);
    // The game's own purchase event, beside the SDK's.
    for (const Json& e : metrica.Events("reportEvent")) {
        if (e.value("name", "") == "Purchase") {
            EXPECT_EQ(e["parameters"], Json::parse(R"({"id_in_app":"com.swarmline.noads"})"));
        }
    }
    ExpectLevelReports(metrica.Events("reportEvent"), "name", "parameters");

    // The product's own events: the same levels, each told its level first, and the purchase click.
    const Outbox& orvanta = boxes.at("orvanta");
    Counts orvEvents = orvanta.Count("logEvent", "event");
    // The whole list, so an event more or less fails. The purchase click that is blocked for the
    // other service must be here, and no ad event may be.
    EXPECT_EQ(orvEvents, (Counts{{"application_start", 1},
                                 {"vl_sdk_init", 1},
                                 {"sdk_appsflyer_id", 1},
                                 {"sdk_fbs_app_instance_id", 1},
                                 {"game_ready", 1},
                                 {"game_start_level", 2},
                                 {"game_complete_level", 2},
                                 {"iap_buy_click", 1},
                                 {"iap_buy_ok", 1}}));
    ExpectLevelReports(orvanta.Events("logEvent"), "event", "properties");
    for (size_t i = 0; i < orvanta.lines.size(); ++i) {
        const Json& l = orvanta.lines[i];
        const std::string event = l.value("event", "");
        if (event != "game_start_level" && event != "game_complete_level") continue;
        // Without a line before it, i - 1 would wrap round to a huge index, so the test stops
        // here.
        ASSERT_GT(i, 0u);
        EXPECT_EQ(orvanta.lines[i - 1].value("call", ""), "setGameLevelNumber") << event;
        // The defaults differ on purpose of the comparison: with both fields missing, 0 against -1
        // still fails.
        EXPECT_EQ(orvanta.lines[i - 1].value("level", 0), l["properties"].value("level_number", -1));
    }

    // Attribution: every won level, the game's own rewarded report, the purchase for validation.
    const Outbox& flyer = boxes.at("appsflyer");
    const std::vector<Json> sent = flyer.Events("sendEvent");
    // Stops the test when the count is off, as the lines below index into the list. The order is
    // that of play: both levels, then the video.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], Json::parse(R"({"call":"sendEvent","name":"af_level_achieved","values":{"af_level":"1"}})"));
    EXPECT_EQ(sent[1], Json::parse(R"({"call":"sendEvent","name":"af_level_achieved","values":{"af_level":"2"}})"));
    EXPECT_EQ(sent[2], Json::parse(R"({"call":"sendEvent","name":"af_ad_reward","values":{"af_reward":"1"}})"));
    const std::vector<Json> validated = flyer.Events("validateAndSendInAppPurchase");
    ASSERT_EQ(validated.size(), 1u);
    EXPECT_EQ(validated[0].value("productId", ""), "com.swarmline.noads");
    EXPECT_EQ(validated[0].value("type", ""), "OneTimePurchase");

    // The progression vendor gets only the purchase, priced in hundredths.
    const Outbox& ga = boxes.at("gameanalytics");
    // Counts cannot be negative, so a sum of zero means that each of the three is zero.
    EXPECT_EQ(ga.Calls("progressionEvent") + ga.Calls("designEvent") + ga.Calls("adEvent"), 0);
    const std::vector<Json> business = ga.Events("businessEventGooglePlay");
    ASSERT_EQ(business.size(), 1u);
    // A price of 2.99 in hundredths.
    EXPECT_EQ(business[0].value("amount", 0), 299);
    EXPECT_EQ(business[0].value("itemId", ""), "com.swarmline.noads");

    // Milestones start at the fifth level and the fifth video: none yet. The social vendor sends none.
    EXPECT_EQ(boxes.at("firebase").Calls("logEvent"), 0);
    // This one call is what keeps the outbox from being empty, though no event has been logged to
    // it.
    EXPECT_EQ(boxes.at("firebase").Calls("setAnalyticsCollectionEnabled"), 1);
    EXPECT_EQ(boxes.at("facebook").Calls("activateApp"), 1);
    fs::remove_all(dir);
}

TEST(OutboxE2E, TheGamesOwnEventsShareTheVendorsOutboxWithTheSdk) {
    const fs::path dir = Folder("game-events");
    fs::remove_all(dir);
    // Set before the back ends are installed, since their outboxes are read from this folder
    // below. The test plays no game and runs in the test process itself, without a child.
    platform::SetDataFolder(dir);
    platform::desktop::InstallDesktopAnalyticsBackEnds();
    swarmline::analytics::EventsAnalytics::AnalyticsEventUpgrade("income", "coins", 3);
    // Null parameters leave the field out of the line altogether, as the expected list below
    // shows.
    swarmline::analytics::EventsAnalytics::LogEvent("no_parameters", nullptr);
    // A milestone gives two lines: the general event with 15 as its value, and one with the level
    // in its name.
    swarmline::analytics::FacebookEvents::NotifyLevelCompleted(15);
    swarmline::analytics::FacebookEvents::NotifyLevelCompleted(16);  // no milestone
    platform::desktop::RemoveDesktopAnalyticsBackEnds();
    swarmline::analytics::EventsAnalytics::AnalyticsEventUpgrade("income", "coins", 4);  // no SDK: dropped

    const std::vector<Json> metrica = ReadLines(dir / "outbox" / "appmetrica.jsonl");
    // Each event is followed by its own flush. The upgrade to level 4, sent after the removal,
    // must not appear.
    EXPECT_EQ(metrica, (std::vector<Json>{
                           Json::parse(R"({"call":"reportEvent","name":"upgrade","parameters":)"
                                       R"({"skill_name":"income","skill_level_number":3,"skill_pay_type":"coins"}})"),
                           Json::parse(R"({"call":"sendEventsBuffer"})"),
                           Json::parse(R"({"call":"reportEvent","name":"no_parameters"})"),
                           Json::parse(R"({"call":"sendEventsBuffer"})"),
                       }));
    EXPECT_EQ(ReadLines(dir / "outbox" / "facebook.jsonl"),
              (std::vector<Json>{
                  Json::parse(R"({"call":"logAppEvent","name":"fb_mobile_level_achieved","valueToSum":15.0})"),
                  Json::parse(R"({"call":"logAppEvent","name":"level_achieved15"})"),
              }));
    // Installing the back ends creates no file by itself: just the two vendors that were sent
    // something have an outbox.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "outbox"), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}

}  // namespace
