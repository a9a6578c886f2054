// The present offer: the thing she would like to have, its description, price and gain.
#pragma once

#include <memory>

#include "runtime/class_registry.h"
#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class TextReplace;
class TraningScene;

/// The popup clip `presentDetailPop` itself, on the room's popup timeline: frame 13 answers
/// `finishShowAnimation` here, frame 19 cues the room's `finishPopAnimation`. Its `panel` holds
/// `closeButton`, `buyButton`, `titleText`, `detailText`, `priceText`, `priceTitleText`,
/// `upValueText` (whose own text holds the placeholder "value"), `presentThumbnail` (frame =
/// present), the holder `detailIcon`, `background`, the plate `adBackSinsa` and the ad area `ad`.
class PresentDetailView : public rt::MovieClip {
public:
    /// The price's colours: more than the money, and within it.
    static constexpr std::uint32_t TOO_DEAR = 0xCC0000;
    static constexpr std::uint32_t AFFORDABLE = 0x412A13;

    explicit PresentDetailView(const rt::ClipArgs& args);
    ~PresentDetailView() override;

    /// Registers the two buttons with the room's handlers.
    void _ini(TraningScene& room);
    /// Fills the offer for `present` (1..9); the second argument is not used.
    void showPresentDetail(int present, int place = 0);
    /// The gain: the own text of `upValueText` with "value" replaced by `value`.
    void setUpValueText(int value);
    /// The popup is open: the in-feed ad starts in its area when ads are live.
    void finishShowAnimation();

    static constexpr rt::Cue<PresentDetailView> kCues[] = {
        {"finishShowAnimation", &PresentDetailView::finishShowAnimation}};

    int presentNo = 1;

    rt::DisplayObject* closeButton = nullptr;
    rt::DisplayObject* buyButton = nullptr;
    rt::TextField* titleText = nullptr;
    rt::TextField* detailText = nullptr;
    rt::TextField* priceText = nullptr;
    rt::TextField* priceTitleText = nullptr;
    rt::TextField* upValueText = nullptr;
    rt::MovieClip* presentThumbnail = nullptr;
    rt::DisplayObjectContainer* detailIcon = nullptr;
    rt::MovieClip* background = nullptr;
    rt::DisplayObject* adBackSinsa = nullptr;
    rt::DisplayObject* ad = nullptr;

private:
    TraningScene* room_ = nullptr;
    std::unique_ptr<TextReplace> upValue_;
};

}  // namespace glintory::game
