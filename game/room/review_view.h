// The review prompt: asks once whether the player would write a review.
#pragma once

#include "runtime/movie_clip.h"

namespace glintory::game {

class TraningScene;

/// The clip of the asset `ReviewPop` itself, which the room creates, places and pushes: frames 1
/// and 2 take no touches, 13 stops open, 19 stops and cues the room's `finishReviewPopAnimetion`.
/// It holds `yesButton`, `noButton` and `background`.
class ReviewView : public rt::MovieClip {
public:
    explicit ReviewView(const rt::ClipArgs& args);

    /// Registers yes with the room's `onReviewButton` and no with its `onCloseButton`.
    void _ini(TraningScene& room);

    rt::DisplayObject* yesButton = nullptr;
    rt::DisplayObject* noButton = nullptr;
    rt::DisplayObject* background = nullptr;
};

}  // namespace glintory::game
