// What the room takes from the asset library beyond its layout's children (which the room checks
// itself when it is built): the assets it creates by name for every girl and form, the frames and
// labels it goes to, and the cues its clips must send on the frames the room waits for.
#include <gtest/gtest.h>

#include "game/room/album_rules.h"
#include "room/room_harness.h"
#include "runtime/asset_library.h"
#include "runtime/symbol.h"
#include "support/frame_script_cues.h"

namespace glintory::game {
namespace {

using test::cuesAt;

/// `cue` is sent by the symbol or by any symbol placed inside it, at any depth.
bool reachesCue(const rt::AssetLibrary& lib, const std::string& name, const std::string& cue,
                int depth = 0) {
    // Searches depth first and stops at the first symbol that sends the cue. An unknown name
    // counts as not reaching it, so a broken reference makes the caller's expectation fail.
    const rt::Symbol* s = lib.symbol(name);
    // The starting symbol is depth 0, so nine levels are searched. The limit also ends the search
    // if symbols were placed inside each other in a circle.
    if (!s || depth > 8) return false;
    for (auto& [frame, actions] : s->scripts)
        if (cuesAt(*s, frame, cue)) return true;
    // Goes through the placed instances of every layer whatever frame they appear on, so a cue
    // counts even if its symbol is on stage for part of the timeline. Instances of other kinds
    // have no symbol to follow.
    for (const rt::LayerDef& l : s->layers)
        for (const rt::InstanceDef& in : l.instances)
            if (in.kind == rt::InstanceDef::Kind::Symbol && reachesCue(lib, in.ref, cue, depth + 1))
                return true;
    return false;
}

TEST(RoomAssets, EveryAssetTheRoomCreatesByNameExistsForEveryGirl) {
    test::GameHarness h;
    // These names are put together from strings when the room runs, so a missing asset would not
    // show when the room is built. The list is gathered first and checked in one loop below.
    std::vector<std::string> names = {"TrainBG", "WhiteBG", "HeartUp", "HeartAnime", "Heart1"};
    for (int n = 1; n <= 4; ++n)
        for (const char* base : {"Furniture", "Background2ForTran", "Train2BG"})
            names.push_back(base + std::to_string(n));
    // There are three status images, not one for each of the four girls.
    for (int g = 1; g <= 3; ++g)
        names.push_back("TRStatusImage" + std::to_string(g));
    for (int k = 1; k <= 9; ++k)
        for (const char* base : {"PresentItem", "PresentDetailItem"})
            names.push_back(base + std::to_string(k));
    // Two numbers joined by a hyphen, from MoyaChara1-1 to MoyaChara4-6, 24 in all.
    for (int n = 1; n <= 4; ++n)
        for (int m = 1; m <= 6; ++m)
            names.push_back("MoyaChara" + std::to_string(n) + "-" + std::to_string(m));
    names.insert(names.end(), {"WhiteMC", "Moya", "ReviewPop"});
    for (int n = 1; n <= 4; ++n) {
        names.push_back("AlbumCharaImage" + std::to_string(n));
        // Uses the album's own naming rule, so the list follows any change to it. Story 7 gives an
        // empty name and is left out; 8 and 14 give the same picture, which is merely checked
        // twice.
        for (int story = 1; story <= 14; ++story)
            if (std::string picture = album_rules::albumPictureName(n, story); !picture.empty())
                names.push_back(picture);
    }
    // Expectations and not assertions, so one run reports every missing name.
    for (auto& name : names)
        EXPECT_TRUE(h.library->has(name)) << name;
    // From here on existing is not enough: the clips are created, to check the length, children
    // and cues the room relies on.
    auto heart = h.library->createClip("HeartAnime");
    ASSERT_NE(heart, nullptr);
    EXPECT_GE(heart->totalFrames(), 48);
    EXPECT_NE(heart->getChildByName("image"), nullptr);
    EXPECT_GE(h.library->createClip("HeartUp")->totalFrames(), 2);
    auto moya = h.library->createClip("Moya");
    ASSERT_NE(moya, nullptr);
    // The length is exact because the closing cue sits on the last frame, 376. A longer clip would
    // send it before its end, a shorter one would not reach it.
    EXPECT_EQ(moya->totalFrames(), 376);
    EXPECT_TRUE(cuesAt(*moya->symbol(), 376, "finishMoyaAnime"));
    EXPECT_NE(moya->getChildByName("charaImage"), nullptr);
    for (int k = 1; k <= 5; ++k)
        EXPECT_NE(moya->getChildByName("kiri" + std::to_string(k)), nullptr) << k;
    auto review = h.library->createClip("ReviewPop");
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(cuesAt(*review->symbol(), 19, "finishReviewPopAnimetion"));
    for (const char* part : {"panel.yesButton", "panel.noButton", "panel.background"})
        EXPECT_NE(review->childByPath(part), nullptr) << part;
    for (int n = 1; n <= 4; ++n) {
        auto album = h.library->createClip("AlbumCharaImage" + std::to_string(n));
        // A missing album clip becomes a null image, so the assertion reports the girl's number
        // and the test does not crash on the lookup.
        auto* image = album ? album->childAs<rt::MovieClip>("image") : nullptr;
        ASSERT_NE(image, nullptr) << n;
        // One frame for each state of the girl's picture: two tabs, each with stories or locked.
        EXPECT_EQ(image->totalFrames(), 4) << n;
        EXPECT_NE(image->getChildByName("nowGirl"), nullptr) << n;
    }
}

TEST(RoomAssets, TheGirlsFiguresHoldNinePosesAndTheirReactionsCueTheRoom) {
    test::GameHarness h;
    // Looks at the first figure alone. As soon as that one is in the library, all eight are
    // required, so a partly delivered set fails and is not skipped.
    if (!h.library->symbol("CharaRoot1")) GTEST_SKIP() << "the figure sheets are not in yet";
    for (const char* root : {"CharaRoot", "CharaHRoot"})
        for (int n = 1; n <= 4; ++n) {
            std::string name = root + std::to_string(n);
            auto figure = h.library->createClip(name);
            ASSERT_NE(figure, nullptr) << name;
            // Exactly nine, since each frame is a pose and a frame more or less would change the
            // set the room chooses from.
            EXPECT_EQ(figure->totalFrames(), 9) << name;
            EXPECT_NE(figure->childAs<rt::MovieClip>("charaMotion"), nullptr) << name;
            // The cue is looked for at any depth because the reactions are clips placed inside the
            // figure, with scripts of their own, and the figure's own frames need not send it.
            EXPECT_TRUE(reachesCue(*h.library, name, "finishCharaMotion")) << name;
        }
}

TEST(RoomAssets, TheRoomsClipsHaveTheFramesLabelsAndCuesTheRoomWaitsFor) {
    test::RoomHarness r;
    // The clips are looked up in a room that has been entered, so the paths are tested as the
    // room's layout really nests them.
    TraningScene& room = r.enter(test::RoomHarness::save(1, 2, 0));
    struct Case {
        const char* path;
        int frames;         ///< at least
        const char* label;  ///< a label it must hold ("" none)
        int cueFrame;       ///< a frame that must cue...
        const char* cue;    ///< ...this ("" none)
    };
    // A row holds one label and one cue, so a clip that needs more has several rows. The two are
    // checked independently: the row with NormalFade and frame 33 asks that the label exists and
    // that frame 33 cues whiteMiddleFade, not that the label lies on frame 33. Rows without a cue
    // carry frame 0, which is not read.
    Case cases[] = {
        {"headerAnimation", 14, "panHeader", 0, ""},
        {"talkButton", 25, "", 0, ""},
        {"presentButton", 25, "", 0, ""},
        {"jobButton", 25, "", 0, ""},
        {"footerBackAnime", 25, "", 0, ""},
        {"talkIntervalTimeAnime", 25, "", 0, ""},
        {"talkButton.body.talkCount", 4, "", 0, ""},
        {"talkPop", 8, "quake", 8, "talkPopOpened"},
        {"talkPop.talkAria.talkBackground", 4, "", 0, ""},
        {"talkPop.talkAria.talkFooterAnime.talkFooter", 4, "", 0, ""},
        {"selectPop.selectAnime1", 12, "", 0, ""},
        {"selectPop.selectAnime2.select", 36, "", 36, "finishSelectButtonAnimation"},
        {"charaAnime.kirakira", 28, "", 0, ""},
        {"charaAnime.heart", 2, "", 0, ""},
        {"charaAnime.thunksPop", 19, "", 0, ""},
        {"charaAnime.wipeAlert", 2, "wipeAlertClose", 0, ""},
        {"meganeCleaner", 2, "", 0, ""},
        {"presentAria", 4, "", 0, ""},
        {"levelMaterAnime.levelMater.charaNameList", 4, "", 0, ""},
        {"levelMaterAnime.levelMater.storyNumber", 6, "", 0, ""},
        {"levelMaterAnime.levelMater.mater.meganeMater4.heartBack", 2, "", 0, ""},
        {"levelMaterAnime.levelMater.mater.meganeMater1.lightHeart", 2, "", 0, ""},
        {"fadeInOutView", 60, "", 24, "middleFade"},
        {"fadeInOutView", 60, "", 60, "finishFadeOutAnimation"},
        {"whiteFadeInOutView", 138, "NormalFade", 33, "whiteMiddleFade"},
        {"whiteFadeInOutView", 138, "FinalFade", 75, "finishWhiteFade"},
        {"whiteFadeInOutView", 138, "", 94, "whiteMiddleFade"},
        {"whiteFadeInOutView", 138, "", 137, "finishWhiteFade"},
        {"talkResultPop", 19, "", 13, "finishShowAnimation"},
        {"talkResultPop", 19, "", 19, "finishResultPopAnimation"},
        {"talkResultPop.panel.statusImage", 35, "", 35, "finishShowAnimationForStatusImage"},
        {"talkResultPop.panel.processValueAnime", 13, "", 13, "finishProcessValueAnime"},
        {"finishChapterPop", 19, "", 13, "showFinishChapterPop"},
        {"finishChapterPop", 19, "", 19, "finishPopAnimation"},
        {"finishChapterPop.panel.chapterNumber", 7, "", 0, ""},
        {"settingPop", 19, "", 19, "finishPopAnimation"},
        {"datePop", 19, "", 13, "finishStartAnimation"},
        {"datePop", 19, "", 19, "finishPopAnimation"},
        {"presentDetailPop", 19, "", 13, "finishShowAnimation"},
        {"presentDetailPop", 19, "", 19, "finishPopAnimation"},
        {"presentDetailPop.panel.presentThumbnail", 9, "", 0, ""},
        {"presentDetailPop.panel.background", 1, "", 0, ""},
        {"dateEventIcon", 2, "DateEventClose", 0, ""},
        {"presentAnime", 48, "", 48, "finishPresentAnimation"},
        {"dateNameAnime", 2, "", 0, ""},
        {"moyaFadeAnime", 44, "", 44, "finishMoyaAnime"},
        {"albumPop", 13, "", 7, "finishShowAnimation"},
        {"albumPop", 13, "", 13, "finishPopAnimation"},
        {"albumPop.panel.button4.image", 4, "", 0, ""},
        {"albumPopForChara", 17, "", 17, "finishPopAnimation"},
        {"albumPopForChara.panel.storyButton7", 2, "", 0, ""},
        {"albumPopForChara.panel.listBack", 2, "", 0, ""},
        {"albumPopForChara.panel.profTextBack", 2, "", 0, ""},
        {"albumPopForChara.panel.background", 2, "", 0, ""},
        {"albumPopForChara.panel.miniCharaStand", 4, "", 0, ""},
        {"storyPop", 19, "", 19, "finishPopAnimation"},
        {"backStroyPop", 19, "", 13, "showBackStoryView"},
        {"backStroyPop", 19, "", 19, "finishCloseAnimationForPlugView"},
        {"backStroyPop.panel.title", 2, "", 0, ""},
        {"settingPop.panel.soundButton", 2, "", 0, ""},
        {"settingPop.panel.soundIcon", 2, "", 0, ""},
        {"settingPop.panel.pushButton", 2, "", 0, ""},
        {"settingPop.panel.pushWaku", 2, "", 0, ""},
        {"settingPop.panel.reviewWaku", 2, "", 0, ""},
        {"eventPop", 19, "", 13, "showEventPop"},
        {"eventPop", 19, "", 19, "finishPopAnimation"},
        {"nextStoryView", 257, "", 257, "finishNextStoryView"},
    };
    for (const Case& c : cases) {
        auto* clip = room.childAs<rt::MovieClip>(c.path);
        // An assertion, because the clip's symbol is dereferenced next; the first wrong path
        // therefore ends the test and the rows after it go unchecked.
        ASSERT_NE(clip, nullptr) << c.path;
        const rt::Symbol& s = *clip->symbol();
        // A lower bound, so a clip may grow at its end. The cue frames below are exact, so frames
        // inserted before a cue still fail: with one more frame at its start, albumPop would cue
        // on 8 and not on 7.
        EXPECT_GE(s.frames, c.frames) << c.path;
        if (*c.label) {
            // Frames count from 1, so a result above 0 means the label was found.
            EXPECT_GT(s.frameOf(c.label), 0) << c.path << " " << c.label;
        }
        if (*c.cue) {
            EXPECT_TRUE(cuesAt(s, c.cueFrame, c.cue)) << c.path << " " << c.cue;
        }
    }
    // Text fields have no frames or cues to check; what matters is that each path leads to a field
    // the room can write into. The paths keep the spelling of the layout's own names, such as
    // talkAria, and must change together with it.
    for (const char* text : {"talkPop.talkAria.meganeTalkText",
                             "talkPop.talkAria.talkName",
                             "talkIntervalTimeAnime.body.timeText",
                             "selectPop.selectAnime3.select.selectText",
                             "charaAnime.wipeAlert.imagePop.fukidashiText",
                             "charaAnime.thunksPop.imagePop.fukidashiText",
                             "talkResultPop.panel.processValueAnime.processValueText",
                             "headerAnimation.headerForRoom.haveMoneyText",
                             "dateEventIcon.textMC.placeText",
                             "dateNameAnime.dateName.dateNameText",
                             "datePop.panel.titleText",
                             "datePop.panel.priceText",
                             "datePop.panel.upExText",
                             "presentDetailPop.panel.titleText",
                             "presentDetailPop.panel.detailText",
                             "presentDetailPop.panel.priceText",
                             "presentDetailPop.panel.priceTitleText",
                             "presentDetailPop.panel.upValueText",
                             "albumPopForChara.panel.detailText",
                             "storyPop.panel.titleText",
                             "storyPop.panel.summaryText"})
        EXPECT_NE(room.childAs<rt::TextField>(text), nullptr) << text;
}

}  // namespace
}  // namespace glintory::game
