// The story card.
#include "game/room/story_view.h"

#include "game/lib/pro.h"
#include "game/main.h"
#include "game/room/album_rules.h"
#include "game/room/room_display.h"
#include "game/room/traning_scene.h"
#include "runtime/log.h"

namespace glintory::game {

StoryView::StoryView(const rt::ClipArgs& args) : MovieClip(args) {
    image = childAs<rt::DisplayObjectContainer>("panel.image");
    titleText = childAs<rt::TextField>("panel.titleText");
    summaryText = childAs<rt::TextField>("panel.summaryText");
    playButton = childByPath("panel.playButton");
    closeButton = childByPath("panel.closeButton");
}

// Until this has run, `showStoryView` returns at once, since it reaches the library and the titles
// through the room.
void StoryView::_ini(TraningScene& room) {
    room_ = &room;
}

// Keeps girl, story and tab in public fields for the room to read when a button is touched. `girl`
// indexes the title table directly and must be valid there.
void StoryView::showStoryView(int girl, int story, int tab) {
    if (!room_) return;
    Main& main = room_->root();
    charaNo = girl;
    storyNo = story;
    tabNumber = tab;
    std::string name = album_rules::albumPictureName(girl, story);
    std::shared_ptr<rt::DisplayObject> picture;
    // An empty name means the story has no picture, so it passes without a warning; a name the
    // library cannot build is logged. Both leave `picture` null.
    if (!name.empty()) {
        picture = main.library().create(name);
        if (!picture) rt::logWarning("StoryView: no picture \"" + name + "\"");
    }
    replaceContents(image, picture);
    if (titleText)
        titleText->setText(main.pro->storyTitle[girl][album_rules::storyTextIndex(story)]);
}

}  // namespace glintory::game
