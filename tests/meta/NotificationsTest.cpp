/*
 * Follows notifications from text to delivery: emoji codes are replaced, items are laid out one a
 * day, and the controller hands the result to a platform. One controller is started by the SDK's
 * signal and its output is read from JSON files in the data folder. Another gets a recording
 * platform, so permission requests, cancels and sends can be counted.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "MetaFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "meta/notifications/Notifications.h"
#include "sdk/core/Velkora.h"

using namespace swarmline::meta;
using metatest::MetaTest;

TEST(Notifications, EmojiCodesAreReplacedEverywhere) {
    EXPECT_EQ(Localize("a :crossed-swords: b :prize: c :crossed-swords:"),
              "a \u2694\uFE0F b \U0001F3C6 c \u2694\uFE0F");
    // Two codes may touch: the colon that closes the first is not taken as the opening of the
    // second.
    EXPECT_EQ(Localize(":folded-hands::ninja:"), "\U0001F64F\U0001F3FB\U0001F977");
    EXPECT_EQ(Localize("no codes: here"), "no codes: here");
}

TEST(Notifications, OneADayFromTodaysSlotAndPastSlotsAreSkippedWithoutShifting) {
    engine::Random::Seed(3);
    std::vector<NotificationItem> items(10, NotificationItem{"T", "X"});
    const double midnight = 20000 * 86400.0;
    // 20:00 with the slot at 19:00: today's is past, the other 29 follow a day apart.
    auto late = BuildSchedule(items, 3, 19, 0, midnight + 20 * 3600);
    // Ten items in three passes give 30 daily slots. The past one is dropped and the rest keep
    // their days, so the first fires tomorrow at 19:00.
    ASSERT_EQ(late.size(), 29u);
    EXPECT_DOUBLE_EQ(late.front().fireLocalSeconds, midnight + 86400 + 19 * 3600);
    for (size_t i = 1; i < late.size(); ++i)
        EXPECT_DOUBLE_EQ(late[i].fireLocalSeconds - late[i - 1].fireLocalSeconds, 86400);
    auto early = BuildSchedule(items, 3, 19, 30, midnight + 8 * 3600);
    ASSERT_EQ(early.size(), 30u);
    EXPECT_DOUBLE_EQ(early.front().fireLocalSeconds, midnight + 19.5 * 3600);
    EXPECT_TRUE(BuildSchedule({}, 3, 19, 0, midnight).empty());
}

namespace {

// Counts calls and plays a player who refuses: the first request turns NotRequested into Denied.
// DeniedDontAskAgain is set by the test itself.
struct Recorder : INotificationPlatform {
    int api = 33;
    PermissionStatus status = PermissionStatus::NotRequested;
    int requests = 0, cancels = 0, sends = 0;
    int ApiLevel() override { return api; }
    PermissionStatus Status() override { return status; }
    void RequestPermission() override {
        ++requests;
        if (status == PermissionStatus::NotRequested) status = PermissionStatus::Denied;
    }
    void CancelAll() override { ++cancels; }
    void RegisterChannel(const NotificationChannel&) override {}
    void Send(const ScheduledNotification&, uint32_t, const std::string&) override { ++sends; }
};

}  // namespace

TEST_F(MetaTest, TheScheduleIsWrittenWhenTheSdkHasStarted) {
    auto& o = engine::GameObject::Create("Notifications");
    auto& n = o.Add<NotificationsController>();
    n._notifications = {{"NOTIF_TITLE_1", "NOTIF_TEXT_1"}, {"NOTIF_TITLE_2", "NOTIF_TEXT_2"}};
    n._repeatListTimes = 2;
    n._hour = 23;
    n._minute = 59;
    velkora::Velkora::OnInitialized().Invoke();
    RunFor(0.5);
    std::ifstream in(folder / "notifications.json");
    ASSERT_TRUE(in);
    auto schedule = nlohmann::json::parse(in);
    ASSERT_TRUE(schedule.is_array());
    // Two texts in two passes make 4 slots, and at most today's can be past, which leaves at least
    // 3.
    EXPECT_GE(schedule.size(), 3u);
    EXPECT_EQ(schedule[0]["channel"], "swarmli_channel");
    EXPECT_EQ(schedule[0]["small_icon"], "icon_1");
    std::ifstream channelFile(folder / "notification-channel.json");
    ASSERT_TRUE(channelFile);
    const auto channel = nlohmann::json::parse(channelFile);
    EXPECT_EQ(channel["id"], "swarmli_channel");
    EXPECT_EQ(channel["name"], "Legion Tally: Horde Sprint 3D");
    EXPECT_EQ(channel["importance"], 3);
    EXPECT_EQ(channel["lock_screen_visibility"], 0);

    // A first launch on a recent device asks once; a refusal for good schedules nothing.
    Recorder device;
    auto& o2 = engine::GameObject::Create("Notifications2");
    auto& m = o2.Add<NotificationsController>();
    m._notifications = n._notifications;
    m.platform = &device;
    m.OnInit();
    RunFor(0.2);
    EXPECT_EQ(device.requests, 1);
    // The passes and the hour are the controller's defaults, as this test sets neither. The status
    // is Denied by now, yet all 2 x 3 = 6 are sent.
    EXPECT_EQ(device.sends, 6) << "two texts, three passes, from 19:00 today";
    device.status = PermissionStatus::DeniedDontAskAgain;
    m.OnInit();
    RunFor(0.2);
    // The single cancel comes from the first OnInit, so a refusal for good must end the second one
    // before CancelAll.
    EXPECT_EQ(device.cancels, 1) << "a refusal for good schedules nothing";
    swarmline::Saves::LevelCountTapToPlay().SetValue(1);
    device.status = PermissionStatus::NotRequested;
    m.OnInit();
    RunFor(0.2);
    // The status is NotRequested again, so the tap count of 1 is what prevents a further request.
    EXPECT_EQ(device.requests, 2) << "never asked once the player has tapped to play";
}
