// The level meter's gauge: four hearts that fill left to right with the experience of the level.
#pragma once

#include <array>

#include "runtime/movie_clip.h"

namespace glintory::game {

/// Each heart `meganeMater1`..`meganeMater4` holds its back `heartBack` (frame 1 normal, frame 2
/// beyond the half mark and not reachable yet), the fill masked by `materMask` (at its placed x
/// the heart is full; it slides left by its width to empty it), the glow `lightHeart` and the
/// glow's mask `upMask`.
class MeganePtMaters : public rt::MovieClip {
public:
    explicit MeganePtMaters(const rt::ClipArgs& args);

    static constexpr int heartCount = 4;

    /// Draws the saved experience of the selected girl at her level.
    void setMeganeMater(bool isHuman);
    /// Draws start + (goal − start) × fraction (startValue, goalValue) at the selected girl's
    /// level.
    void setMeganeMaterWithPar(double fraction, bool isHuman);
    /// Draws `experience` against the maximum `maxEx`.
    void drawExperience(double experience, int maxEx, bool isHuman);
    /// Plays the glow of hearts 1..count and shows it.
    void lightHeartWithCount(int count);
    /// Stops every glow at frame 2 and hides it.
    void stopHeartAnimetion();

    double startValue = 0;
    double goalValue = 0;

    /// How full heart `i` (0..3) is drawn, 0..1, from where its mask stands.
    double shownShare(int i) const;
    rt::MovieClip* heartBackOf(int i) const { return hearts_[i].back; }
    rt::MovieClip* lightHeartOf(int i) const { return hearts_[i].light; }

private:
    int currentMax() const;
    struct Heart {
        rt::DisplayObject* mask = nullptr;
        double fullX = 0;
        double width = 0;
        rt::MovieClip* back = nullptr;
        rt::MovieClip* light = nullptr;
    };
    std::array<Heart, heartCount> hearts_{};
};

}  // namespace glintory::game
