// The gauge of four hearts.
#include "game/room/megane_pt_maters.h"

#include <algorithm>
#include <string>

#include "game/lib/pro.h"
#include "game/main.h"
#include "game/room/room_rules.h"
#include "game/shared_object_manager.h"
#include "runtime/log.h"

namespace glintory::game {

// Draws experience as four hearts by sliding each heart's mask. The constructor notes where each
// mask was placed and how wide it is, before any drawing moves it, and every later position is
// worked out from those two numbers. The saved value and the running fill both end in
// `drawExperience`, with the maximum taken from the selected girl's level. A missing heart is
// logged and keeps null parts, which the other methods skip.
MeganePtMaters::MeganePtMaters(const rt::ClipArgs& args) : MovieClip(args) {
    for (int i = 0; i < heartCount; ++i) {
        std::string name = "meganeMater" + std::to_string(i + 1);
        auto* heart = childAs<rt::DisplayObjectContainer>(name);
        if (!heart) {
            rt::logError("MeganePtMaters: no heart \"" + name + "\"");
            continue;
        }
        Heart& h = hearts_[i];
        h.mask = heart->getChildByName("materMask");
        if (h.mask) h.fullX = h.mask->x(), h.width = h.mask->width();
        h.back = heart->childAs<rt::MovieClip>("heartBack");
        h.light = heart->childAs<rt::MovieClip>("lightHeart");
    }
    stopHeartAnimetion();
}

int MeganePtMaters::currentMax() const {
    Main* main = Main::getInstance();
    if (!main || !main->soManager || !main->pro) return 1;
    int level = main->soManager->getMeganeLevel(main->soManager->getSelectCharaNo());
    return room_rules::levelMaximum(*main->pro, level);
}

void MeganePtMaters::setMeganeMater(bool isHuman) {
    Main* main = Main::getInstance();
    if (!main || !main->soManager) return;
    SharedObjectManager& so = *main->soManager;
    drawExperience(so.getMeganeExperience(so.getSelectCharaNo()), currentMax(), isHuman);
}

void MeganePtMaters::setMeganeMaterWithPar(double fraction, bool isHuman) {
    // The maximum is read from the save on each call, so a level change during a fill alters the
    // scale of the next step.
    drawExperience(startValue + (goalValue - startValue) * fraction, currentMax(), isHuman);
}

void MeganePtMaters::drawExperience(double experience, int maxEx, bool isHuman) {
    auto shares = room_rules::gaugeHearts(experience, maxEx, isHuman);
    for (int i = 0; i < heartCount; ++i) {
        Heart& h = hearts_[i];
        // With a placed x of 100, a width of 40 and a share of 0.25, the mask goes to 100 - 40 ×
        // 0.75 = 70.
        if (h.mask) h.mask->setX(h.fullX - h.width * (1 - shares[i].share));
        if (h.back) h.back->gotoAndStop(shares[i].backFrame);
    }
}

double MeganePtMaters::shownShare(int i) const {
    const Heart& h = hearts_[i];
    // An absent mask or a zero width counts as empty, which also avoids dividing by zero.
    if (!h.mask || h.width <= 0) return 0;
    return std::clamp(1 - (h.fullX - h.mask->x()) / h.width, 0.0, 1.0);
}

void MeganePtMaters::lightHeartWithCount(int count) {
    // A count above four is cut to four, and zero or less lights nothing.
    for (int i = 0; i < std::min(count, heartCount); ++i) {
        if (!hearts_[i].light) continue;
        hearts_[i].light->gotoAndPlay(2);
        hearts_[i].light->setVisible(true);
    }
}

void MeganePtMaters::stopHeartAnimetion() {
    for (Heart& h : hearts_) {
        if (!h.light) continue;
        h.light->gotoAndStop(2);
        h.light->setVisible(false);
    }
}

}  // namespace glintory::game
