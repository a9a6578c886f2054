// The story card: one story's picture, title and summary, with a button to replay it.
#pragma once

#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class TraningScene;

/// The popup clip `storyPop` itself, on the room's popup timeline (frame 13 stops open, 19 cues
/// the room's `finishPopAnimation`). Its `panel` holds the picture holder `image`, `titleText`,
/// `summaryText`, `playButton` and `closeButton` (the room registers the two buttons).
class StoryView : public rt::MovieClip {
public:
    explicit StoryView(const rt::ClipArgs& args);

    void _ini(TraningScene& room);
    /// Fills the card for story `story` (1..14) of girl `girl`, shown from tab `tab`: its picture
    /// (none for story 7, story 8's for story 14) and its title. The room writes the summary.
    void showStoryView(int girl, int story, int tab);

    int charaNo = 1;
    int storyNo = 1;
    int tabNumber = 1;

    rt::DisplayObjectContainer* image = nullptr;
    rt::TextField* titleText = nullptr;
    rt::TextField* summaryText = nullptr;
    rt::DisplayObject* playButton = nullptr;
    rt::DisplayObject* closeButton = nullptr;

private:
    TraningScene* room_ = nullptr;
};

}  // namespace glintory::game
