// The room's level meter: the girl's name plate, the chapter counter, the two texts and the gauge,
// with the gauge's one-second fill after an award.
#pragma once

#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class MeganePtMaters;
class TraningScene;

class LevelMater : public rt::MovieClip {
public:
    explicit LevelMater(const rt::ClipArgs& args);

    static constexpr int maxMaterAnimation = 24;

    void _ini(TraningScene& room);
    /// One frame of the fill, while it is released (`isAnimation`).
    void play_loop();
    /// Prepares a fill from `start` to `goal` at `level`, held until isAnimation is set.
    void startMaterAnimation(int start, int goal, int level);
    /// The fill's end: the meter redrawn from the save data, the room told.
    void finishMaterAnimation();
    void setLevelInfo(int girl);
    /// The chapter counter for the girl's level.
    void setLevelText(int girl);
    /// The texts, and the gauge unless `redraw` is false.
    void setExMater(int girl, bool redraw = true);
    /// Lights `count` hearts; at the half mark (2) the divider glows too.
    void startExMaxAnimation(int count);
    void stopExMaxAnimation();

    bool isAnimation = false;
    int charaNo = 1;
    unsigned startLevel = 0;
    unsigned startExValue = 0;
    unsigned goalExValue = 0;
    int currentMaterAnimation = 0;

    rt::MovieClip* charaNameList = nullptr;
    rt::MovieClip* storyNumber = nullptr;
    rt::MovieClip* kugiri = nullptr;
    rt::TextField* nextStroyText = nullptr;
    rt::TextField* exValueText = nullptr;
    MeganePtMaters* mater = nullptr;

private:
    TraningScene* room_ = nullptr;
};

}  // namespace glintory::game
