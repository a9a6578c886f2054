// The notice after a chapter: a new story waits in the album.
#pragma once

#include "runtime/class_registry.h"
#include "runtime/movie_clip.h"

namespace glintory::game {

class TraningScene;

/// The popup clip `backStroyPop` itself: frames 1 and 2 take no touches, frame 13 stops open and
/// answers `showBackStoryView` here, frame 19 stops and cues the room's
/// `finishCloseAnimationForPlugView`. Its `panel` holds the heading clip `title` (frame 2 right
/// after the girl's first chapter, 1 otherwise), `closeButton`, `adBack` and the ad area `ad`.
class BackStoryView : public rt::MovieClip {
public:
    explicit BackStoryView(const rt::ClipArgs& args);

    /// Registers the close button with the room's `onCloseButtonForBackView`.
    void _ini(TraningScene& room);
    /// Fills the notice before it opens.
    void setBackStoryViewInfo();
    /// The notice is open: its rectangle ad starts.
    void showBackStoryView();

    static constexpr rt::Cue<BackStoryView> kCues[] = {
        {"showBackStoryView", &BackStoryView::showBackStoryView}};

    rt::MovieClip* title = nullptr;
    rt::DisplayObject* closeButton = nullptr;
    rt::DisplayObject* adBack = nullptr;
    rt::DisplayObject* ad = nullptr;

private:
    TraningScene* room_ = nullptr;
};

}  // namespace glintory::game
