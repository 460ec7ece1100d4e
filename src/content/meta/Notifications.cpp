/*
 * Builds one object that outlives scene changes and fills its controller with seven numbered pairs
 * of title and text keys, a 19:00 time and a colour.
 */
#include "content/meta/Notifications.h"

#include <string>

#include "engine/core/GameObject.h"
#include "meta/notifications/Notifications.h"

namespace content {

void CreateNotifications() {
    auto& o = engine::GameObject::Create("NotificationsController");
    engine::GameObject::DontDestroyOnLoad(o);
    auto& n = o.Add<swarmline::meta::NotificationsController>();
    for (int i = 1; i <= 7; ++i)
        n._notifications.push_back({"NOTIF_TITLE_" + std::to_string(i), "NOTIF_TEXT_" + std::to_string(i)});
    n._repeatListTimes = 4;
    n._hour = 19;
    n._minute = 0;
    // Alpha comes first: ff is opaque, over 2ec4b6.
    n._androidColor = 0xff2ec4b6;
}

}  // namespace content
