// The date offer: where the girl would like to go, what it costs and what it brings.
#pragma once

#include <memory>

#include "runtime/class_registry.h"
#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class TextReplace;
class TraningScene;

/// The popup clip `datePop` itself, on the room's popup timeline: frame 13 answers
/// `finishStartAnimation` here, frame 19 cues the room's `finishPopAnimation`. Its `panel` holds
/// `closeButton`, `goDateButton`, `titleText` (whose own text holds the placeholders "name" and
/// "place"), `priceText`, `upExText`, the plate `adBackSinsa` and the ad area `ad`.
class DateView : public rt::MovieClip {
public:
    explicit DateView(const rt::ClipArgs& args);
    ~DateView() override;

    /// Registers the two buttons with the room's handlers.
    void _ini(TraningScene& room);
    /// Fills the offer for `date` (1..9).
    void showDateView(int date);
    /// The expected gain: `value` followed by "左右".
    void setUpExValue(int value);
    /// The popup is open: the in-feed ad starts in its area when ads are live.
    void finishStartAnimation();

    static constexpr rt::Cue<DateView> kCues[] = {
        {"finishStartAnimation", &DateView::finishStartAnimation}};

    int selectDateNo = 1;

    rt::DisplayObject* closeButton = nullptr;
    rt::DisplayObject* goDateButton = nullptr;
    rt::TextField* titleText = nullptr;
    rt::TextField* priceText = nullptr;
    rt::TextField* upExText = nullptr;
    rt::DisplayObject* adBackSinsa = nullptr;
    rt::DisplayObject* ad = nullptr;

private:
    TraningScene* room_ = nullptr;
    std::unique_ptr<TextReplace> title_;
};

}  // namespace glintory::game
