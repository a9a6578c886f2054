// The date offer.
#include "game/room/date_view.h"

#include <string>

#include "game/common/my_util.h"
#include "game/common/text_replace.h"
#include "game/lib/pro.h"
#include "game/main.h"
#include "game/room/room_rules.h"
#include "game/room/traning_scene.h"
#include "game/system/ad.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

// Offers one date at a time and leaves the answer to the room. `_ini` comes first, as
// `showDateView` does nothing without a room; it then fills the texts from the price and gain
// rules and keeps the number in `selectDateNo`. The ad waits for the timeline's cue that the popup
// stands open.
DateView::DateView(const rt::ClipArgs& args) : MovieClip(args) {
    closeButton = childByPath("panel.closeButton");
    goDateButton = childByPath("panel.goDateButton");
    titleText = childAs<rt::TextField>("panel.titleText");
    priceText = childAs<rt::TextField>("panel.priceText");
    upExText = childAs<rt::TextField>("panel.upExText");
    adBackSinsa = childByPath("panel.adBackSinsa");
    ad = childByPath("panel.ad");
    // Made here, before any offer is written, while the field still holds its placeholders.
    if (titleText) title_ = std::make_unique<TextReplace>(*titleText);
}

// Defined here, where `TextReplace` is a complete type; the header only declares it, and
// `unique_ptr` needs the full type to delete it.
DateView::~DateView() = default;

void DateView::_ini(TraningScene& room) {
    room_ = &room;
    MyClickManager& click = *room.root().myClickManager;
    if (closeButton)
        click.addEventListener(closeButton, [&room](MyEvent&) { room.onCloseButtonForDate(); });
    if (goDateButton)
        click.addEventListener(goDateButton, [&room](MyEvent&) { room.onGoDateButton(); });
}

void DateView::showDateView(int date) {
    if (!room_) return;
    selectDateNo = date;
    const Pro& pro = *room_->root().pro;
    if (title_) title_->replace({{"name", room_->charaName}, {"place", pro.datePlaceNames[date]}});
    if (priceText)
        priceText->setText(MyUtil::numberFormat(room_rules::datePrice(date)) +
                           std::string(Pro::MONEY_SUFFIX));
    setUpExValue(room_rules::dateGain(date));
    // The plate and the ad take turns: it shows only while ads are not live.
    if (adBackSinsa) adBackSinsa->setVisible(!room_->adsLive());
}

void DateView::setUpExValue(int value) {
    if (upExText) upExText->setText(std::to_string(value) + "左右");
}

void DateView::finishStartAnimation() {
    if (room_ && room_->adsLive() && room_->root().ad_feed_Blue && ad)
        room_->root().ad_feed_Blue->_start(ad);
}

}  // namespace glintory::game
