// The noon reminder.
#include "game/local_push.h"

#include "game/main.h"
#include "game/shared_object_manager.h"
#include "game/system/vk_push_ios.h"
#include "runtime/log.h"

namespace glintory::game {

// Tells iOS, Android and other systems apart by the device's manufacturer text and keeps one
// reminder for the player on the first two. showAlertPushResist does its work once, registering on
// iOS and switching the reminders on, and reserveLocalPush does nothing while they are off.
// Without a notification service scheduling and cancelling return quietly, and an exception from
// the service ends as a log line.
LocalPush::System LocalPush::system() const {
    std::string m = main_.backends().device ? main_.backends().device->facts().manufacturer : "";
    if (m.find("iOS") != std::string::npos) return System::IOS;
    if (m.find("Android") != std::string::npos || m.find("Linux") != std::string::npos)
        return System::Android;
    return System::Other;
}

void LocalPush::showAlertPushResist() {
    SharedObjectManager& so = *main_.soManager;
    if (so.getPushFlg()) return;
    if (system() == System::IOS) {
        VkPushIOS push(main_, main_.push_app_id, main_.push_client_id, main_.push_domain);
        push._regist();
    }
    so.setPushEnabled(true);
    so.setPushFlg();  // flushes both
}

void LocalPush::reserveLocalPush(const std::string& msg, std::int64_t sec) {
    // Tested before the margin is added: 0 seconds schedules nothing, though the sum would be 5.
    if (sec <= 0) return;
    if (!main_.soManager->getPushEnabled()) return;
    System s = system();
    platform::Notifications* service = main_.backends().notifications;
    if (s == System::Other || !service) return;
    try {
        if (!service->permitted()) return;
        if (s == System::IOS) {
            // The message takes the argument that holds the app name on Android. Leaving at 13:30
            // gives 81000 seconds to noon, so 81005 are passed.
            service->schedule(REMINDER_ID, msg, "", sec + MARGIN_SECONDS);
            service->setBadge(1);
        } else {
            service->schedule(REMINDER_ID, main_.appName, msg, sec + MARGIN_SECONDS);
        }
    } catch (const std::exception& e) {
        rt::logWarning(std::string("reminder not scheduled: ") + e.what());
    }
}

void LocalPush::resetLocalPush() {
    System s = system();
    platform::Notifications* service = main_.backends().notifications;
    if (s == System::Other || !service) return;
    try {
        service->cancelAll();
        if (s == System::IOS) service->setBadge(0);
    } catch (const std::exception& e) {
        rt::logWarning(std::string("reminders not cancelled: ") + e.what());
    }
}

}  // namespace glintory::game
