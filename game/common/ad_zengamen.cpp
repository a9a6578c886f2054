// The full-screen own ad's page holder.
#include "game/common/ad_zengamen.h"

namespace glintory::game {

// Each override runs the base step first; placing then requests the page while ngFlg is nonzero,
// and the others halt webView when it exists.
void AdZengamen::_set(double x, double y, double width, double height) {
    AdPageHolder::_set(x, y, width, height);
    if (ngFlg != 0) request();
}

void AdZengamen::_stop() {
    AdPageHolder::_stop();
    if (webView) webView->stopLoading();
}

void AdZengamen::_chudan() {
    AdPageHolder::_chudan();
    if (webView) webView->stopLoading();
}

}  // namespace glintory::game
