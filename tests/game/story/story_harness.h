// The story player on the sim backends, entered with a chapter of rows the test writes (or the
// shipped one) in either mode. Until the girls' figure sheets are in the library, the room's
// stand-in figures take their places.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/room/next_story_view.h"
#include "game/shared_object_manager.h"
#include "game/story/log_talk_scene.h"
#include "game/system/scene_controller.h"
#include "room/room_harness.h"
#include "support/game_harness.h"

namespace glintory::test {

/// A script row from its fields ("0", "text", "3" ...).
inline game::TalkRow row(std::initializer_list<const char*> fields) {
    return game::TalkRow(fields.begin(), fields.end());
}

class StoryHarness {
public:
    using Arrange = std::function<void(platform::KeyValueStore&)>;

    /// How a chapter is entered.
    struct Entry {
        int girl = 1;
        int chapter = 1;
        bool human = false;
        bool logMode = false;
        /// Played instead of the shipped chapter when not empty.
        game::RowList rows;
        /// Screen height in pixels (640 wide).
        int screenHeight = 960;
    };

    StoryHarness() {
        std::vector<std::string> errors;
        if (!h.library->symbol("CharaRoot1"))
            h.library->addSymbolsFromJson(standInFigures(), "stand-in figures", errors);
    }

    /// Starts the game past its first run with the save arranged, then enters the chapter.
    game::LogTalkScene& enter(const Entry& e, const Arrange& arrange = {}) {
        h.sim.device.edit().screenHeight = e.screenHeight;
        h.restartWith([&](platform::KeyValueStore& so) {
            so.set("op", 1);
            so.set("showedPush", true);
            so.set("selectCharaNo", e.girl);
            so.set("isHuman", e.human);
            if (arrange) arrange(so);
        });
        game::Pro& pro = *h.main->pro;
        if (!e.rows.empty()) setChapter(pro, e.girl, e.chapter, e.human, e.rows);
        pro.selectLogCharaNo = e.girl;
        pro.selectLogStoryNo = e.chapter;
        pro.selectHuman = e.human;
        pro.isLogMode = e.logMode;
        h.main->sceneController->toScene("LogTalkScene", false);
        h.stepUntil([&] { return scene() != nullptr; }, 400);
        return *scene();
    }

    /// Replaces chapter `chapter` of the girl's track with `rows`.
    static void setChapter(game::Pro& pro, int girl, int chapter, bool human,
                           const game::RowList& rows) {
        game::CharaChapterLists& track = human ? pro.charaStory2 : pro.charaStory;
        game::ChapterList chapters = track[girl];
        chapters.set(chapter, rows);
        track.set(girl, chapters);
    }

    game::LogTalkScene* scene() const {
        if (!h.main || !h.main->sceneController->is_start) return nullptr;
        return dynamic_cast<game::LogTalkScene*>(h.main->sceneController->getStartScene());
    }
    /// Taps through the title card of a new chapter and waits for the chapter's first step.
    void passTitleCard() {
        game::LogTalkScene& s = *scene();
        h.stepUntil([&] { return s.nextStoryView->currentFrame() == 165; }, 300);
        h.tap(s.nextStoryView);
        waitForFrameOpened();
    }
    /// Waits until the chapter frame has opened and taken the first step.
    void waitForFrameOpened() {
        game::LogTalkScene& s = *scene();
        h.stepUntil([&] { return s.background->currentFrame() == 43; }, 300);
    }
    /// Waits for the talk window to show a line written in full.
    void waitForLine() {
        h.stepUntil([&] { return scene()->talkPop->visible() && !scene()->textWrite->isStart(); });
    }
    /// Taps the talk window once.
    void tapTalk() {
        h.tap(scene()->talkTouchAria);
        h.step();
    }
    /// Steps until `done` holds, tapping the talk window whenever it waits for a tap.
    bool playUntil(const std::function<bool()>& done, int limit = 6000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            game::LogTalkScene* s = scene();
            if (s && s->talkPop->visible() && i % 3 == 0) h.tap(s->talkTouchAria);
            h.step();
        }
        return done();
    }
    /// Plays of a sound asset class so far.
    int plays(const std::string& assetClass) const {
        int n = 0;
        for (const auto& r : h.sim.audio.records())
            n += r.kind == platform::SimAudio::Kind::Play && r.assetClass == assetClass;
        return n;
    }
    /// The text the typewriter has shown in the line's field.
    std::string shownText() const { return scene()->meganeTalkText->text(); }
    game::SharedObjectManager& so() { return *h.main->soManager; }

    GameHarness h;
};

}  // namespace glintory::test
