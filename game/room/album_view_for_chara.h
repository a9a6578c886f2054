// The album of one girl: her picture and profile, and the stories she has given on her glasses
// route (tab 1) and her human route (tab 2).
#pragma once

#include <array>

#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class TraningScene;

/// The popup clip `albumPopForChara` itself: frames 1 and 2 take no touches, frame 9 stops open,
/// frame 17 stops and cues the room's `finishPopAnimation`. Its `panel` holds the picture holder
/// `chara`, the small figure `miniCharaStand` (frame = girl), `listBack` and `profTextBack`
/// (frame = tab), `tabButton1`, `tabButton2`, `storyButton1` .. `storyButton7` (frame = tab),
/// `backButton`, `background` (frame = tab), the profile `detailText` and the ad area `ad`.
class AlbumViewForChara : public rt::MovieClip {
public:
    explicit AlbumViewForChara(const rt::ClipArgs& args);

    /// Registers the back, tab and story buttons with the room's handlers.
    void _ini(TraningScene& room);
    /// Shows girl `c`: her picture, profile and stories, on tab 1, or tab 2 when the room's girl
    /// is in her human form.
    void showAlbumViewForChara(int c);
    /// Shows tab `t` (1 glasses route, 2 human route), read from the save afresh.
    void setTab(int t);
    /// A story button shows exactly when its story of the tab's route has been obtained.
    void setStoryButtonStatus();
    /// A tab button was touched: "click" and the tab.
    void changeTab(int t);

    int charaNo = 1;
    /// The human tab is on.
    bool isHuman = false;

    rt::DisplayObjectContainer* chara = nullptr;
    rt::MovieClip* picture = nullptr;  ///< the girl's picture inside `chara`
    rt::MovieClip* miniCharaStand = nullptr;
    rt::MovieClip* listBack = nullptr;
    rt::MovieClip* profTextBack = nullptr;
    std::array<rt::DisplayObject*, 2> tabButtons{};
    std::array<rt::MovieClip*, 7> storyButtons{};
    rt::DisplayObject* backButton = nullptr;
    rt::MovieClip* background = nullptr;
    rt::TextField* detailText = nullptr;
    rt::DisplayObject* ad = nullptr;

private:
    TraningScene* room_ = nullptr;
};

}  // namespace glintory::game
