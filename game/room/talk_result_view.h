// The result popup after a talk or a present: the award written out, the grade of the answer
// stamped, then the number counted in; the close button waits for the count.
#pragma once

#include <array>
#include <memory>

#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class TraningScene;

/// The popup clip `talkResultPop` itself, on the room's common popup timeline: frame 13 answers
/// `finishShowAnimation` here, frame 19 cues the room's `finishResultPopAnimation`. Its panel
/// `panel` holds `closeButton`, the title `mpTitle`, the grade holder `statusImage` (a clip that
/// plays from frame 2 and cues `finishShowAnimationForStatusImage` at frame 35, with the picture
/// holder `image`), the number clip `processValueAnime` (plays from frame 2, cues
/// `finishProcessValueAnime` at frame 13) with `processValueText`, the ad area `ad` and `adBack`.
class TalkResultView : public rt::MovieClip {
public:
    explicit TalkResultView(const rt::ClipArgs& args);

    /// Creates the three grade pictures and registers the close button with the room.
    void _ini(TraningScene& room);
    /// Fills the popup for an award and a grade (0: no grade shown).
    void showTalkResultView(int award, int grade = 0);
    void setInfoText();
    void finishShowAnimation();
    void finishShowAnimationForStatusImage();
    void startProcessValueAnimation();
    void finishProcessValueAnime();
    static constexpr rt::Cue<TalkResultView> kCues[] = {
        {"finishShowAnimation", &TalkResultView::finishShowAnimation},
        {"finishShowAnimationForStatusImage", &TalkResultView::finishShowAnimationForStatusImage},
        {"finishProcessValueAnime", &TalkResultView::finishProcessValueAnime}};

    int processValue = 0;
    int bonusStatus = 0;

    rt::DisplayObject* closeButton = nullptr;
    rt::MovieClip* mpTitle = nullptr;
    rt::MovieClip* statusImage = nullptr;
    rt::MovieClip* processValueAnime = nullptr;
    rt::TextField* processValueText = nullptr;
    rt::DisplayObject* ad = nullptr;
    rt::DisplayObject* adBack = nullptr;

private:
    TraningScene* room_ = nullptr;
    std::array<std::shared_ptr<rt::DisplayObject>, 3> statusPictures_;
};

}  // namespace glintory::game
