// The wish balloon beside the girl: a place she would like to go to or a thing she would like to
// have, and the date or present number it stands for.
#pragma once

#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

/// Timeline: frame 1 rests hidden from touches; from frame 2 it opens and stops open, taking
/// touches; from its label "DateEventClose" it closes and hides itself. The wish is written into
/// `textMC.placeText`.
class DateEventIcon : public rt::MovieClip {
public:
    static constexpr const char* CLOSE_LABEL = "DateEventClose";

    explicit DateEventIcon(const rt::ClipArgs& args);

    /// The date (under a date wish) and the present (under a present wish) it stands for.
    int dateNo = 1;
    int presentNo = 1;
    rt::TextField* placeText = nullptr;
};

}  // namespace glintory::game
