// The noon reminder: scheduled in the girl's voice when the player leaves, cancelled when he
// returns; and the one-time request for notification permission.
#pragma once

#include <cstdint>
#include <string>

namespace glintory::game {

class Main;

class LocalPush {
public:
    explicit LocalPush(Main& main) : main_(main) {}

    /// Asks once for permission (starting remote registration on iOS) and switches reminders on.
    void showAlertPushResist();
    /// Schedules the reminder `msg` to show `sec` seconds from now (plus a margin of 5).
    void reserveLocalPush(const std::string& msg, std::int64_t sec);
    /// Cancels every scheduled reminder and clears the badge.
    void resetLocalPush();

    static constexpr int REMINDER_ID = 1;
    static constexpr std::int64_t MARGIN_SECONDS = 5;

    /// The kind of system the device runs, from its manufacturer text.
    enum class System { IOS, Android, Other };
    System system() const;

private:
    Main& main_;
};

}  // namespace glintory::game
