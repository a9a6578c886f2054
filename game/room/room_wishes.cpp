// The girl's wishes: the balloon paced by the real clock (a pause, a wish, a pause again),
// alternating dates and presents, restored from the save when the room is built, and the touch
// that opens its offer.
#include <cmath>
#include <string>

#include "game/common/my_util.h"
#include "game/lib/pro.h"
#include "game/main.h"
#include "game/popup_view.h"
#include "game/room/date_event_icon.h"
#include "game/room/date_view.h"
#include "game/room/present_detail_view.h"
#include "game/room/traning_scene.h"
#include "game/room/wish_rules.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

// One upper bound serves dates and presents alike. Zero, which `takeNext` gives when there is
// nothing to choose, is refused.
bool validWish(int number) {
    return number >= 1 && number <= Pro::MAX_DATE_COUNT;
}

/// The head of `queue`, refilled in a random order of `choices` when it has run dry.
int takeNext(std::vector<int>& queue, const std::vector<int>& choices, Pro& pro) {
    // `choices` counts only at a refill; numbers still queued are handed out first, even if the
    // level has changed the choices since.
    if (queue.empty())
        queue = wish_rules::inOrder(choices, pro.getRandomArray(static_cast<int>(choices.size())));
    // With no choices the refill leaves the queue empty, and reading its front would be undefined.
    // The 0 returned is turned down later by `validWish`.
    if (queue.empty()) return 0;
    int next = queue.front();
    queue.erase(queue.begin());
    return next;
}

}  // namespace

// The floating divisor keeps the milliseconds as a fraction: 1500 ms becomes 1.5 s.
double TraningScene::nowSeconds() const {
    return main_.backends().clock->epochMillis() / 1000.0;
}

// The turn flips as soon as a wish appears, so the branch that runs while a balloon is up belongs
// to the other kind. That is why the date step retires present wishes and the present step retires
// date wishes.
void TraningScene::updateEvent() {
    if (isDateEventTurn)
        updateDateEvent();
    else
        updatePresentIcons();
}

// A wish already on show counts as a block too, which keeps the two kinds from overlapping.
bool TraningScene::eventStepBlocked() const {
    return isShowDateEvent || isShowPresentEvent || isLevelUpStart || isHarfEX || isWipeMode ||
           isResetEventCount;
}

// While blocked, this step can still end a present wish whose time is up, even in the middle of a
// wipe. Otherwise it waits for the pause to pass before drawing a number; drawing earlier would
// use up the queue frame by frame.
void TraningScene::updateDateEvent() {
    if (eventStepBlocked()) {
        if (isShowPresentEvent) removeEventIcon();
        return;
    }
    SharedObjectManager& so = *main_.soManager;
    double now = nowSeconds();
    if (!wish_rules::pauseOver(so.getEventRemoveCount(), now, true)) return;
    // The wish's lifetime is measured from this stamp by `removeEventIcon`.
    so.setEventCount(now);
    int date = takeNext(randomDateNumber, wish_rules::dateChoices(charaNo, level()), *main_.pro);
    showEventIcon(date, DATE_EVENT);
}

// The mirror of `updateDateEvent`: it retires date wishes while blocked, and draws from its own
// queue with choices that depend on the level but not on the girl.
void TraningScene::updatePresentIcons() {
    if (eventStepBlocked()) {
        if (isShowDateEvent) removeEventIcon();
        return;
    }
    SharedObjectManager& so = *main_.soManager;
    double now = nowSeconds();
    if (!wish_rules::pauseOver(so.getEventRemoveCount(), now, false)) return;
    so.setEventCount(now);
    int present = takeNext(randomPresentNumber, wish_rules::presentChoices(level()), *main_.pro);
    showEventIcon(present, PRESENT_EVENT);
}

// Serves new wishes and restored ones. The start time is left to the callers: a new wish has just
// stamped it, while a restored one must keep its saved start or it would live a full term again. A
// bad number is refused before the name tables are indexed and before a flag changes.
void TraningScene::showEventIcon(int number, std::string_view kind) {
    if (!validWish(number)) {
        rt::logWarning("TraningScene: no wish number " + std::to_string(number));
        return;
    }
    const Pro& pro = *main_.pro;
    bool date = kind == DATE_EVENT;
    isShowDateEvent = date;
    isShowPresentEvent = !date;
    dateEventIcon->setVisible(true);
    dateEventIcon->gotoAndPlay(2);
    if (date)
        dateEventIcon->dateNo = number;
    else
        dateEventIcon->presentNo = number;
    if (dateEventIcon->placeText)
        dateEventIcon->placeText->setText(date ? pro.datePlaceNames[number] + "好想去…"
                                               : pro.presentNames[number] + "好想要…");
    // The next turn goes to the other kind; `updateEvent` relies on this to retire the wish now
    // shown.
    isDateEventTurn = !date;
    SharedObjectManager& so = *main_.soManager;
    // Number and kind go to the save together, since `restoreEventIcon` needs both to bring the
    // wish back.
    so.setEventNo(number);
    so.setEventStatus(std::string(kind));
}

// Does nothing until the wish has run its time. The removal stamp then starts the pause before the
// next wish, and the turn stays as `showEventIcon` left it.
void TraningScene::removeEventIcon() {
    SharedObjectManager& so = *main_.soManager;
    double now = nowSeconds();
    if (!wish_rules::wishExpired(so.getEventCount(), now)) return;
    so.setEventRemoveCount(now);
    so.setEventStatus(std::string(NO_EVENT));
    so.setEventNo(0);
    isShowDateEvent = isShowPresentEvent = false;
    dateEventIcon->gotoAndPlay(DateEventIcon::CLOSE_LABEL);
}

void TraningScene::restoreEventIcon() {
    SharedObjectManager& so = *main_.soManager;
    double now = nowSeconds();
    std::string status = so.getEventStatus();
    int number = so.getEventNo();
    bool shown = status == DATE_EVENT || status == PRESENT_EVENT;
    // A wish of a number no offer has is no wish at all.
    if (shown && !validWish(number)) {
        // Both the save and the local copy are reset, so the rule below sees no wish and settles
        // just the pause and the turn.
        so.setEventStatus(std::string(NO_EVENT));
        status = NO_EVENT;
    }
    wish_rules::Restored r =
        wish_rules::restore(status, so.getEventCount(), so.getEventRemoveCount(), now);
    // `showEventIcon` sets the turn itself, so the lines below must not run after it.
    if (r.showAgain) {
        showEventIcon(number, status);
        return;
    }
    if (r.clearStatus) so.setEventStatus(std::string(NO_EVENT));
    // NaN stands for "keep the saved pause", so it must not reach the save.
    if (!std::isnan(r.pauseStart)) so.setEventRemoveCount(r.pauseStart);
    isDateEventTurn =
        r.randomTurn ? MyUtil::xGetRandom(*main_.backends().random, 0, 1) == 1 : r.dateTurn;
}

// The last branch returns so that a touch without a wish leaves the wide ad running; opening
// either offer stops it. The present offer also stops the two feed slots first, where they exist.
void TraningScene::onDateEventIcon() {
    if (isMoveHeart) return;
    if (isShowDateEvent) {
        popupView->background->gotoAndStop(2);
        popupView->pushNewView(datePop);
        dateView->showDateView(dateEventIcon->dateNo);
        playSE("click");
    } else if (isShowPresentEvent) {
        playSE("click");
        for (Ad* slot : {main_.ad_feed, main_.ad_feed_Blue})
            if (slot) slot->_stop();
        popupView->background->gotoAndStop(2);
        popupView->pushNewView(presentDetailPop);
        presentDetailView->showPresentDetail(dateEventIcon->presentNo, 0);
    } else {
        return;
    }
    stopWideAd();
}

}  // namespace glintory::game
