// The chapter title card.
#include "game/room/next_story_view.h"

#include <string>

#include "game/lib/pro.h"
#include "game/main.h"
#include "game/room/traning_scene.h"

namespace glintory::game {

// Shows a title card that knows its scene only through the two callbacks in `Holder`. A scene
// first calls its own `_ini` method, then has the texts written, and the timeline's cues later
// show them and call back into the scene. The talk player's girl and story numbers must be set
// before `showNextStoryView`, which otherwise uses 1 and 1.
NextStoryView::NextStoryView(const rt::ClipArgs& args) : MovieClip(args) {
    chapterText = childAs<rt::TextField>("chapterText");
    titleText = childAs<rt::TextField>("titleText");
    chapterMask = getChildByName("chapterMask");
    titleMask = getChildByName("titleMask");
}

void NextStoryView::startStoryBackground() {
    // A holder may leave a callback empty, as the room does with this one; calling an empty
    // `std::function` would throw.
    if (holder_.startBackgroundAnimation) holder_.startBackgroundAnimation();
}

void NextStoryView::finishNextStoryView() {
    if (holder_.finishCloseAnimation) holder_.finishCloseAnimation();
}

void NextStoryView::_ini(TraningScene& room) {
    holder_ = {{}, [&room] { room.finishCloseAnimationForNextStoryPop(); }};
}

void NextStoryView::_iniForTalk(Holder holder, int charaNo, int storyNo) {
    holder_ = std::move(holder);
    charaNo_ = charaNo;
    storyNo_ = storyNo;
}

void NextStoryView::_iniForOPScene(Holder holder) {
    holder_ = std::move(holder);
}

void NextStoryView::showNextStoryView() {
    int story = storyNo_ >= 0 && storyNo_ < int(Pro::CHAPTER_TITLES.size()) ? storyNo_ : 0;
    if (chapterText) chapterText->setText(std::string(Pro::CHAPTER_TITLES[story]));
    Main* main = Main::getInstance();
    if (titleText && main && main->pro)
        titleText->setText(main->pro->storyTitle[charaNo_][storyNo_]);
    putMasks();
}

void NextStoryView::showOPStoryView() {
    if (chapterText) chapterText->setText("片头");
    if (titleText) titleText->setText("");
    putMasks();
}

void NextStoryView::putMasks() {
    // A mask is applied only when both it and its text were found.
    if (chapterText && chapterMask) chapterText->setMask(chapterMask);
    if (titleText && titleMask) titleText->setMask(titleMask);
}

void NextStoryView::setTextsVisible(bool visible) {
    // The casts give all four entries one pointer type, without which the braced list could not be
    // looped over.
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(chapterText), static_cast<rt::DisplayObject*>(titleText),
          chapterMask, titleMask})
        if (o) o->setVisible(visible);
}

}  // namespace glintory::game
