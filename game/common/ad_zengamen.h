// The full-screen own ad's page holder: its page is requested once, when placed at start-up.
#pragma once

#include "game/common/ad_page_holder.h"

namespace glintory::game {

/// Unlike the wall's holder, hiding also stops a load in progress, and a completion after a
/// failure is dropped.
class AdZengamen : public AdPageHolder {
public:
    using AdPageHolder::AdPageHolder;

    /// Places the page and requests it unless a good one has completed.
    void _set(double x, double y, double width, double height) override;
    void _stop() override;
    void _chudan() override;

protected:
    bool ignoresCompletionAfterFailure() const override { return true; }
};

}  // namespace glintory::game
