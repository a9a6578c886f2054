// The own-app wall's page holder: its page is requested when the wall opens, until one is good.
#pragma once

#include "game/common/ad_page_holder.h"

namespace glintory::game {

/// Hiding leaves a load in progress running, and every completion is checked.
class AdAppJisha : public AdPageHolder {
public:
    using AdPageHolder::AdPageHolder;

    /// Shows a good page at once; otherwise requests it.
    void _start() override;

protected:
    bool ignoresCompletionAfterFailure() const override { return false; }
};

}  // namespace glintory::game
