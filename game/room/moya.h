// The dream picture: a figure glimpsed through drifting fog.
#pragma once

#include <array>

#include "runtime/movie_clip.h"

namespace glintory::game {

/// A clip of 376 frames: the figure in the holder `charaImage` seen through five fog layers
/// `kiri1` .. `kiri5`. At frame 376 it stops and cues `finishMoyaAnime` to the room it stands in.
class Moya : public rt::MovieClip {
public:
    static constexpr int LAST_FRAME = 376;

    explicit Moya(const rt::ClipArgs& args);

    /// Shows `figure` (a new instance of a "MoyaChara" asset) in the holder.
    void setChara(std::shared_ptr<rt::DisplayObject> figure);

    rt::DisplayObjectContainer* charaImage = nullptr;
    std::array<rt::DisplayObject*, 5> kiri{};
};

}  // namespace glintory::game
