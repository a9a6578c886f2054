// The picture that goes with every share: the game's logo and the chosen girl.
#pragma once

#include "runtime/movie_clip.h"

namespace glintory::game {

/// The code class of the symbol "TweetImage": a new instance shows the save's girl in her form
/// (frames 2..5 glasses, 6..9 human), or all four (frame 1) before the opening has chosen one.
class TweetImage : public rt::MovieClip {
public:
    explicit TweetImage(const rt::ClipArgs& args);

    /// The frame for girl `charaNo` (1..4; anything else shows all four) in either form.
    static int frameFor(int charaNo, bool human, bool girlChosen);
};

}  // namespace glintory::game
