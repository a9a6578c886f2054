// The gate between web pages and the system browser.
#include "platform/launch_gate.h"

namespace glintory::platform {

// Marks the gate as inside a page's navigation for this object's lifetime, and lets mayLaunch()
// judge by those marks. The destructor puts back the marks found here, so nested navigations must
// end in reverse order. A null gate makes the object do nothing.
LaunchGate::PageNavigation::PageNavigation(LaunchGate* gate, bool userClickOnShownView)
    : gate_(gate),
      outerInside_(gate ? gate->inside_ : false),
      outerUser_(gate ? gate->user_ : false) {
    if (!gate_) return;
    gate_->inside_ = true;
    gate_->user_ = userClickOnShownView;
}

LaunchGate::PageNavigation::~PageNavigation() {
    if (!gate_) return;
    gate_->inside_ = outerInside_;
    gate_->user_ = outerUser_;
}

bool LaunchGate::mayLaunch(std::string& why) {
    if (!inside_) return true;
    if (!user_) {
        why = "the page asked without a click of the user on it";
        return false;
    }
    const std::int64_t now = clock_.millisSinceStart();
    if (lastPageLaunchMs_ && now - *lastPageLaunchMs_ < kMinIntervalMs) {
        why = "a page opened the browser less than a second ago";
        return false;
    }
    // Only a granted launch moves the time, so refused tries do not lengthen the wait.
    lastPageLaunchMs_ = now;
    return true;
}

}  // namespace glintory::platform
