// The present offer.
#include "game/room/present_detail_view.h"

#include <string>

#include "game/common/my_util.h"
#include "game/common/text_replace.h"
#include "game/lib/pro.h"
#include "game/main.h"
#include "game/room/room_display.h"
#include "game/room/room_rules.h"
#include "game/room/traning_scene.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

// Presents one gift for sale and leaves buying and closing to the room's handlers. After `_ini`
// has set the room, `showPresentDetail` fills the panel from the present's number, the price and
// gain rules and the money in the save. The number is kept in `presentNo`. The ad starts
// separately, in `finishShowAnimation`, and only while ads are live.
PresentDetailView::PresentDetailView(const rt::ClipArgs& args) : MovieClip(args) {
    closeButton = childByPath("panel.closeButton");
    buyButton = childByPath("panel.buyButton");
    titleText = childAs<rt::TextField>("panel.titleText");
    detailText = childAs<rt::TextField>("panel.detailText");
    priceText = childAs<rt::TextField>("panel.priceText");
    priceTitleText = childAs<rt::TextField>("panel.priceTitleText");
    upValueText = childAs<rt::TextField>("panel.upValueText");
    presentThumbnail = childAs<rt::MovieClip>("panel.presentThumbnail");
    detailIcon = childAs<rt::DisplayObjectContainer>("panel.detailIcon");
    background = childAs<rt::MovieClip>("panel.background");
    adBackSinsa = childByPath("panel.adBackSinsa");
    ad = childByPath("panel.ad");
    // Made before any gain is written, so it starts from the field's original text with the
    // placeholder.
    if (upValueText) upValue_ = std::make_unique<TextReplace>(*upValueText);
}

// Defined here because deleting the `TextReplace` needs its full type.
PresentDetailView::~PresentDetailView() = default;

void PresentDetailView::_ini(TraningScene& room) {
    room_ = &room;
    MyClickManager& click = *room.root().myClickManager;
    if (closeButton)
        click.addEventListener(closeButton,
                               [&room](MyEvent&) { room.onCloseButtonForPresentDetail(); });
    if (buyButton)
        click.addEventListener(buyButton, [&room](MyEvent&) { room.onBuyPresentButton(); });
}

// The second argument is ignored; the girl comes from the room instead.
void PresentDetailView::showPresentDetail(int present, int) {
    if (!room_) return;
    Main& main = room_->root();
    const Pro& pro = *main.pro;
    if (titleText) titleText->setText(pro.presentNames[present]);
    presentNo = present;
    if (presentThumbnail) presentThumbnail->gotoAndStop(present);
    // One number picks both pictures: present 3 shows thumbnail frame 3 and a new "PresentItem3".
    replaceContents(detailIcon, main.library().create("PresentItem" + std::to_string(present)));
    if (background) background->gotoAndStop(1);
    int price = room_rules::presentPrice(present);
    // A price equal to the money still counts as affordable: 500 against 500 gets the normal
    // colour, 501 the other. Only the colour changes here; the buy button stays as it is.
    std::uint32_t colour = price > main.soManager->getHaveMoney() ? TOO_DEAR : AFFORDABLE;
    setColouredText(priceText, MyUtil::numberFormat(price) + std::string(Pro::MONEY_SUFFIX),
                    colour);
    // The caption is written back unchanged, just to give it the price's colour.
    if (priceTitleText) setColouredText(priceTitleText, priceTitleText->text(), colour);
    if (detailText) detailText->setText(pro.presentDetails[present]);
    // The gain depends on the girl as well as the present, so it is worked out afresh each time
    // the offer is shown.
    setUpValueText(room_rules::presentGain(room_->charaNo, present));
    // The plate shows only while ads are not live, the opposite of the condition for starting the
    // ad.
    if (adBackSinsa) adBackSinsa->setVisible(!room_->adsLive());
}

void PresentDetailView::setUpValueText(int value) {
    if (upValue_)
        upValue_->replace({{std::string(Pro::REPLACE_KEY_FOR_VALUE), std::to_string(value)}});
}

void PresentDetailView::finishShowAnimation() {
    if (room_ && room_->adsLive() && room_->root().ad_feed && ad) room_->root().ad_feed->_start(ad);
}

}  // namespace glintory::game
