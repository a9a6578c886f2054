// Which launches of the system browser a web page may cause: one that follows a user's click on
// a view that is on screen, and at most one a second. Pages are untrusted; a page's timer, a
// hidden view or a script of its own must not open the browser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace glintory::platform {

class LaunchGate {
public:
    /// The shortest time between two launches a page causes.
    static constexpr std::int64_t kMinIntervalMs = 1000;

    explicit LaunchGate(const Clock& clock) : clock_(clock) {}

    /// Held by a web view while its owner is asked about a navigation of the page: a launch
    /// asked for meanwhile is the page's, allowed only when `userClickOnShownView`.
    class PageNavigation {
    public:
        PageNavigation(LaunchGate* gate, bool userClickOnShownView);
        ~PageNavigation();
        PageNavigation(const PageNavigation&) = delete;
        PageNavigation& operator=(const PageNavigation&) = delete;

    private:
        LaunchGate* gate_;
        bool outerInside_, outerUser_;
    };

    /// Whether a launch asked for now may go ahead; false with `why` set when not. A launch
    /// asked for outside a page's navigation (the game's own buttons) always may.
    bool mayLaunch(std::string& why);

private:
    const Clock& clock_;
    bool inside_ = false;
    bool user_ = false;
    std::optional<std::int64_t> lastPageLaunchMs_;
};

}  // namespace glintory::platform
