// An invisible touch area placed over or around small buttons to enlarge what can be touched.
#pragma once

#include "runtime/movie_clip.h"

namespace glintory::game {

/// The code class of the symbol "ExtendButton": fully transparent from its first frame, so it
/// takes touches, shows nothing and gets no brightness feedback.
class ExtendButton : public rt::MovieClip {
public:
    explicit ExtendButton(const rt::ClipArgs& args);
};

}  // namespace glintory::game
