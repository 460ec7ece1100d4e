/*
 * Schedules the daily reminders and holds the back end that writes them to files. When the SDK
 * reports that it is initialized, OnInit starts the Schedule routine, which asks for permission
 * where needed, clears the former series, registers the channel and sends what BuildSchedule
 * returns, one reminder per frame. BuildSchedule translates the texts as it goes, and Localize
 * then puts emoji in place of their codes. Calls go to the platform member when it is set and to
 * the shared file back end otherwise.
 */
#include "meta/notifications/Notifications.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/localization/Localization.h"
#include "foundation/saves/Saves.h"
#include "platform/Files.h"
#include "platform/WallClock.h"
#include "sdk/core/Velkora.h"

namespace swarmline::meta {
// A code is matched exactly, with both colons and in the same case; one that is not listed here
// stays in the text as written.
const std::array<std::pair<std::string_view, std::string_view>, 15> Constants::Emoji::EmojiConvertionPairs{{
    {":folded-hands:", "\U0001F64F\U0001F3FB"},
    {":waving-hand:", "\U0001F44B"},
    {":sunglasses:", "\U0001F60E"},
    {":video-game:", "\U0001F3AE"},
    {":thumbs-up:", "\U0001F44D"},
    {":crossed-fingers:", "\U0001F91E"},
    {":ninja:", "\U0001F977"},
    {":ogon-fire:", "\U0001F525"},
    {":crossed-swords:", "\u2694\uFE0F"},
    {":face-with-monocle:", "\U0001F9D0"},
    {":oncoming-fist:", "\U0001F44A"},
    {":smirking-face:", "\U0001F60F"},
    {":flexed-biceps:", "\U0001F4AA"},
    {":zvezdnyj-udar:", "\U0001F929"},
    {":prize:", "\U0001F3C6"},
}};

namespace {

std::filesystem::path SchedulePath() { return platform::DataFolder() / "notifications.json"; }

}  // namespace

std::string Localize(std::string_view in) {
    std::string text(in);
    // The search resumes behind the emoji just inserted, by its length in bytes, so replaced text
    // is not scanned again for the same code.
    for (const auto& [code, emoji] : Constants::Emoji::EmojiConvertionPairs)
        for (size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + emoji.size()))
            text.replace(at, code.size(), emoji);
    return text;
}

std::string NotificationItem::Title() const { return Localize(engine::Localization::Translate(_title)); }
std::string NotificationItem::Text() const { return Localize(engine::Localization::Translate(_text)); }

void FileNotifications::CancelAll() {
    // Leaves a valid empty array rather than an empty file, so the next Send has a list to append
    // to.
    std::ofstream(SchedulePath(), std::ios::trunc) << nlohmann::ordered_json::array().dump(2) << '\n';
}

void FileNotifications::RegisterChannel(const NotificationChannel& c) {
    const nlohmann::ordered_json channel{{"id", c.id},
                                         {"name", c.name},
                                         {"description", c.description},
                                         {"importance", c.importance},
                                         {"group", c.group},
                                         {"can_bypass_dnd", c.canBypassDnd},
                                         {"can_show_badge", c.canShowBadge},
                                         {"enable_lights", c.enableLights},
                                         {"enable_vibration", c.enableVibration},
                                         {"vibration_pattern", c.vibrationPattern},
                                         {"lock_screen_visibility", c.lockScreenVisibility}};
    std::ofstream(platform::DataFolder() / "notification-channel.json", std::ios::trunc) << channel.dump(2) << '\n';
}

void FileNotifications::Send(const ScheduledNotification& n, uint32_t colour, const std::string& channelId) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    // The parse is told not to throw: a damaged file gives a value that is no array, and the next
    // line then starts a new list, as it does for a missing file. The stream closes at the end of
    // this statement, before the file is rewritten.
    if (std::ifstream in(SchedulePath()); in) all = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!all.is_array()) all = nlohmann::ordered_json::array();
    all.push_back({{"channel", channelId},
                   {"title", n.title},
                   {"text", n.text},
                   {"small_icon", n.smallIcon},
                   {"colour", colour},
                   {"fire_local_seconds", n.fireLocalSeconds}});
    std::ofstream(SchedulePath(), std::ios::trunc) << all.dump(2) << '\n';
}

std::vector<ScheduledNotification> BuildSchedule(const std::vector<NotificationItem>& items, int repeat, int hour,
                                                 int minute, double now) {
    std::vector<ScheduledNotification> out;
    // Midnight of the current local day, from which the fire times are counted.
    const double today = std::floor(now / 86400.0) * 86400.0;
    int day = 0;
    for (int r = 0; r < repeat; ++r) {
        std::vector<std::pair<uint64_t, size_t>> order;
        // Sorting by a random key per item shuffles the indices, so each item comes exactly once
        // in a pass. An empty list gives an empty schedule.
        for (size_t i = 0; i < items.size(); ++i) order.emplace_back(engine::Random::Next(), i);
        std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (const auto& [key, i] : order) {
            const double fire = today + (hour + 24.0 * day) * 3600.0 + minute * 60.0;
            // The day advances before the test for past slots, so a skipped slot uses up its item
            // as well. At 20:00 with the hour at 19, two items and three passes cover six days and
            // yield five reminders, the first one tomorrow.
            ++day;
            if (fire < now) continue;
            out.push_back({items[i].Title(), items[i].Text(), "icon_1", fire});
        }
    }
    return out;
}

void NotificationsController::OnCreated() {
    velkora::Velkora::OnInitialized().Add(this, &NotificationsController::OnInit);
}
void NotificationsController::OnDestroyed() {
    // The callback is built from the same object and method as in OnCreated, so that it names the
    // subscription to remove.
    velkora::Velkora::OnInitialized().Remove(engine::Callback<>(this, &NotificationsController::OnInit));
}

void NotificationsController::OnInit() { StartRoutine(Schedule()); }

namespace {
FileNotifications gFileBackEnd;
}

int NotificationsController::GetSDKLevel() const { return (platform ? *platform : gFileBackEnd).ApiLevel(); }

engine::Routine NotificationsController::Schedule() {
    INotificationPlatform& p = platform ? *platform : gFileBackEnd;
    // Asks only while the saved count is 0 or less and from API level 33 on, where Android
    // requires a runtime permission for notifications. The file back end reports level 0 and so is
    // not asked.
    if (Saves::LevelCountTapToPlay().Value() <= 0 && GetSDKLevel() > 32 && p.Status() != PermissionStatus::Allowed) {
        p.RequestPermission();
        while (p.Status() == PermissionStatus::RequestPending) co_await engine::NextFrame();
    }
    // Only this status ends the routine, before the earlier series is cancelled; a plain Denied
    // goes on to schedule.
    if (p.Status() == PermissionStatus::DeniedDontAskAgain) co_return;
    const NotificationChannel channel;
    try {
        // Without cancelling first, the series of an earlier start would remain beside the new
        // one. If this throws, the channel is not registered, but the sends below still run.
        p.CancelAll();
        p.RegisterChannel(channel);
    } catch (const std::exception& e) { engine::Log::Error("Notifications: {}", e.what()); }
    for (const auto& n :
         BuildSchedule(_notifications, _repeatListTimes, _hour, _minute, platform::WallClock().LocalSeconds())) {
        // Each send has its own try, so one that fails is logged and the rest still go out.
        try {
            p.Send(n, _androidColor, channel.id);
        } catch (const std::exception& e) { engine::Log::Error("Notifications: {}", e.what()); }
        co_await engine::NextFrame();
    }
}

}  // namespace swarmline::meta
