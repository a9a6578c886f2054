// The album: the four girls, each leading to the stories obtained on her routes, and the opening.
#pragma once

#include <array>

#include "runtime/class_registry.h"
#include "runtime/movie_clip.h"

namespace glintory::game {

class TraningScene;

/// The popup clip `albumPop` itself: frames 1 and 2 take no touches, frame 7 stops open and
/// answers `finishShowAnimation` here, frame 13 stops and cues the room's `finishPopAnimation`.
/// Its `panel` holds `button1` .. `button4` (each with its picture `image`: frame 3 the locked
/// look, with the mark `nowGirl`), the human badges `charaHito1` .. `charaHito4`, `opButton`,
/// `tabButton1`, `tabButton2`, `closeButton`, `adBack` and the ad area `ad`.
class AlbumView : public rt::MovieClip {
public:
    explicit AlbumView(const rt::ClipArgs& args);

    /// Registers the buttons with the room's handlers and marks each girl as the save has her:
    /// locked without any story, the selected one marked, a badge once she has a human story.
    void _ini(TraningScene& room);
    /// The album is open: the blue in-feed ad shows in its area when ads are live.
    void finishShowAnimation();

    static constexpr rt::Cue<AlbumView> kCues[] = {
        {"finishShowAnimation", &AlbumView::finishShowAnimation}};

    std::array<rt::MovieClip*, 4> buttons{};
    std::array<rt::DisplayObject*, 4> charaHito{};
    rt::DisplayObject* opButton = nullptr;
    std::array<rt::DisplayObject*, 2> tabButtons{};
    rt::DisplayObject* closeButton = nullptr;
    rt::DisplayObject* adBack = nullptr;
    rt::DisplayObject* ad = nullptr;

private:
    TraningScene* room_ = nullptr;
};

}  // namespace glintory::game
