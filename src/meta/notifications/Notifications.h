#pragma once
// One reminder a day, taken in random order from a designer list of localized texts that may carry emoji
// codes. The whole series is scheduled once per start of the app, when the SDK has finished starting.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace swarmline::meta {

namespace Constants::Emoji {
/// Each emoji code of the reminders' texts with its emoji, in the order they are replaced.
extern const std::array<std::pair<std::string_view, std::string_view>, 15> EmojiConvertionPairs;
}  // namespace Constants::Emoji

/// Replaces every emoji code (":waving-hand:" and the like) by its emoji, in the table's order.
std::string Localize(std::string_view text);

struct NotificationItem {
    std::string _title;  ///< Localisation term.
    std::string _text;   ///< Localisation term.
    std::string Title() const;
    std::string Text() const;
    static std::string Localize(std::string_view text) { return meta::Localize(text); }
};

struct ScheduledNotification {
    std::string title;
    std::string text;
    std::string smallIcon = "icon_1";
    double fireLocalSeconds = 0;  ///< Local wall-clock seconds since 1970.
};

/// The channel every reminder is sent on, registered before the series is scheduled.
struct NotificationChannel {
    std::string id = "swarmli_channel";
    std::string name = "Legion Tally: Horde Sprint 3D";
    std::string description = "Game notifications";
    int importance = 3;  ///< Default.
    std::string group;   ///< None.
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;  ///< None.
    int lockScreenVisibility = 0;           ///< Private.
};

enum class PermissionStatus { NotRequested, RequestPending, Allowed, Denied, DeniedDontAskAgain };

/// The device's local notifications, as far as the game uses them.
class INotificationPlatform {
public:
    virtual ~INotificationPlatform() = default;
    virtual int ApiLevel() = 0;  ///< 0 where the device has no such notion.
    virtual PermissionStatus Status() = 0;
    virtual void RequestPermission() = 0;
    virtual void CancelAll() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Sends n on the channel of that id.
    virtual void Send(const ScheduledNotification& n, uint32_t argbColour, const std::string& channelId) = 0;
};

/// The desktop's notifications: the schedule kept in notifications.json in the data folder, the channel
/// in notification-channel.json beside it.
class FileNotifications final : public INotificationPlatform {
public:
    int ApiLevel() override { return 0; }
    PermissionStatus Status() override { return PermissionStatus::Allowed; }
    void RequestPermission() override {}
    void CancelAll() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const ScheduledNotification& n, uint32_t argbColour, const std::string& channelId) override;
};

/// The fire times of `repeat` passes over the items, one a day at hour:minute from today on, each pass in
/// a fresh random order; slots already past are skipped without shifting the later days.
std::vector<ScheduledNotification> BuildSchedule(const std::vector<NotificationItem>& items, int repeat, int hour,
                                                 int minute, double nowLocalSeconds);

class NotificationsController : public engine::Component {
public:
    static constexpr const char* kTypeName = "NotificationsController";
    std::vector<NotificationItem> _notifications;
    int _repeatListTimes = 3;
    uint32_t _androidColor = 0xff2ec4b6;
    int _hour = 19;
    int _minute = 0;
    INotificationPlatform* platform = nullptr;  ///< The file back end when null.

    void OnInit();
    /// The device's system level (the platform's API level); 0 where it has none.
    int GetSDKLevel() const;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    engine::Routine Schedule();
};

}  // namespace swarmline::meta
