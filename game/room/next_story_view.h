// The chapter title card: the chapter's number and title, shown before a chapter or the opening.
#pragma once

#include <functional>

#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class TraningScene;

/// Timeline (frames of its symbol): 1 stops, takes no touches and hides the texts and their
/// masks; 49 shows them (a story player starts the card here); 165 stops and takes touches (the
/// holder plays it on when touched); 166 takes none; 192 asks the holder to start its background
/// animation; 257 stops and tells the holder that the card has closed.
class NextStoryView : public rt::MovieClip {
public:
    explicit NextStoryView(const rt::ClipArgs& args);

    /// What the card tells the scene that holds it.
    struct Holder {
        std::function<void()> startBackgroundAnimation;
        std::function<void()> finishCloseAnimation;
    };

    /// In the room, which places a card but never opens it.
    void _ini(TraningScene& room);
    /// In a story player: the girl and story whose title the card shows.
    void _iniForTalk(Holder holder, int charaNo, int storyNo);
    /// In the opening.
    void _iniForOPScene(Holder holder);
    /// Writes the chapter number and title of the holder's story.
    void showNextStoryView();
    /// Writes the opening's card: "片头" and no title.
    void showOPStoryView();

    /// The calls of the card's timeline.
    void hideStoryTitle() { setTextsVisible(false); }
    void showStoryTitle() { setTextsVisible(true); }
    void startStoryBackground();
    void finishNextStoryView();
    static constexpr rt::Cue<NextStoryView> kCues[] = {
        {"hideStoryTitle", &NextStoryView::hideStoryTitle},
        {"showStoryTitle", &NextStoryView::showStoryTitle},
        {"startStoryBackground", &NextStoryView::startStoryBackground},
        {"finishNextStoryView", &NextStoryView::finishNextStoryView}};

    rt::TextField* chapterText = nullptr;
    rt::TextField* titleText = nullptr;
    rt::DisplayObject* chapterMask = nullptr;
    rt::DisplayObject* titleMask = nullptr;

private:
    void setTextsVisible(bool visible);
    /// The two masks on the two texts (shown without them, a mask is drawn as itself).
    void putMasks();
    Holder holder_;
    int charaNo_ = 1;
    int storyNo_ = 1;
};

}  // namespace glintory::game
