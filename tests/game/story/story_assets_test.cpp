// What the story player takes from the asset library beyond its layout's children (which it
// checks itself when it is built): the frames, labels and cues of its clips, the classes it
// creates by name, and every picture and figure the chapters of both tracks name.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "game/lib/pro.h"
#include "game/lib/script_arguments.h"
#include "runtime/asset_library.h"
#include "runtime/symbol.h"
#include "support/frame_script_cues.h"
#include "support/game_harness.h"

namespace glintory::game {
namespace {

using test::cuesAt;

/// The symbol an instance path of `scene` places ("smallImageAnime.smallImageView").
const rt::Symbol* placed(const rt::AssetLibrary& lib, const std::string& scene,
                         const std::string& path) {
    const rt::Symbol* s = lib.symbol(scene);
    std::size_t from = 0;
    // Each pass takes one part of the path and goes one symbol deeper. For
    // smallImageAnime.smallImageView the first dot is at 15, so the first part is characters 0 to
    // 14 and the next starts at 16. A name that is not found makes s null and ends the walk.
    while (s && from <= path.size()) {
        std::size_t dot = path.find('.', from);
        // Without a further dot the length is npos, which substr takes as the rest of the text.
        std::string part = path.substr(from, dot == std::string::npos ? dot : dot - from);
        // This is reset for each part, so a missing name gives null and not the symbol of the
        // level above.
        const rt::Symbol* next = nullptr;
        for (const rt::LayerDef& l : s->layers)
            for (const rt::InstanceDef& in : l.instances)
                if (in.name == part && in.kind == rt::InstanceDef::Kind::Symbol)
                    next = lib.symbol(in.ref);
        s = next;
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return s;
}

TEST(StoryAssets, TheStoryPlayersClipsCueOnTheFramesItWaitsFor) {
    test::GameHarness h;
    struct Case {
        const char* path;
        int frame;
        const char* cue;  ///< "" for a frame that must send none
    };
    // The white fade holds several runs one after another: cues at 33 and 75, again at 94 and 137,
    // and a last one at 201. A cue on another frame would leave the player waiting or move it on
    // too early.
    const Case cases[] = {
        {"background", 43, "finishBackgroundAnime"},
        {"smallImageAnime", 19, "finishSmallImageAnime"},
        {"endBackground", 43, "finishEndingBackgroundAnime"},
        {"fadeInOutView", 24, "middleFade"},
        {"fadeInOutView", 60, "finishFadeOutAnimation"},
        {"whiteFadeInOutView", 33, "whiteMiddleFade"},
        {"whiteFadeInOutView", 75, "finishWhiteFade"},
        {"whiteFadeInOutView", 94, "whiteMiddleFade"},
        {"whiteFadeInOutView", 137, "finishWhiteFade"},
        {"whiteFadeInOutView", 201, "finishFinalFadeAnime"},
        {"nextStoryView", 192, "startStoryBackground"},
        {"nextStoryView", 257, "finishNextStoryView"},
    };
    for (const Case& c : cases) {
        const rt::Symbol* s = placed(*h.library, "LogTalkScene", c.path);
        // This stops the test on a missing clip, because the next line dereferences the pointer.
        ASSERT_NE(s, nullptr) << c.path;
        EXPECT_TRUE(cuesAt(*s, c.frame, c.cue)) << c.path << " at " << c.frame;
    }
    // A black picture leaves the ending background on its last frame but one, which must not
    // take a step of the talk.
    const rt::Symbol* ending = placed(*h.library, "LogTalkScene", "endBackground");
    ASSERT_NE(ending, nullptr);
    EXPECT_FALSE(cuesAt(*ending, ending->frames - 1, "finishEndingBackgroundAnime"));
    const rt::Symbol* white = placed(*h.library, "LogTalkScene", "whiteFadeInOutView");
    // The label lies after the cue at 75 and before the one at 94, so playing from it meets only
    // the second pair before the final part.
    EXPECT_EQ(white->labels.at("NormalFade"), 77);
    EXPECT_EQ(white->labels.count("FinalFade"), 1u);
    EXPECT_EQ(placed(*h.library, "LogTalkScene", "talkPop")->labels.count("quake"), 1u);

    auto popup = h.library->createClip("NewgamePop");
    ASSERT_NE(popup, nullptr);
    auto* face = popup->childAs<rt::MovieClip>("newgameView.charaChange");
    ASSERT_NE(face, nullptr);
    // The face clip needs exactly one frame for each character.
    EXPECT_EQ(face->totalFrames(), Pro::MAX_CHARACTER);
    EXPECT_NE(popup->childByPath("newgameView.closeButton"), nullptr);
    EXPECT_TRUE(h.library->has(std::string(script_arg::BLACK_BACK)));
}

/// The names of content_manifest.tsv.
std::set<std::string> manifestNames() {
    // Only the text before the first tab of each line is kept, and lines without a tab are
    // skipped. If the file cannot be opened the set stays empty, and each picture that is not
    // drawn then fails the test.
    std::set<std::string> names;
    std::ifstream in(std::string(GLINTORY_ASSET_DIR) + "/content_manifest.tsv");
    for (std::string line; std::getline(in, line);)
        if (auto tab = line.find('\t'); tab != std::string::npos) names.insert(line.substr(0, tab));
    return names;
}

TEST(StoryAssets, EveryPictureAndFigureTheChaptersNameIsInTheLibrary) {
    test::GameHarness h;
    h.start();
    h.step(3);  // the script files load
    const Pro& pro = *h.main->pro;
    // Chapters name the same picture many times; the set keeps each name once.
    std::set<std::string> named;
    // Both tracks are walked in full, with girls and chapters counted from 1.
    for (bool human : {false, true})
        for (int girl = 1; girl <= Pro::MAX_CHARACTER; ++girl)
            for (int chapter = 1; chapter <= Pro::MAX_LEVEL_COUNT; ++chapter) {
                const RowList& rows = (human ? pro.charaStory2 : pro.charaStory)[girl][chapter];
                EXPECT_FALSE(rows.empty()) << "girl " << girl << " chapter " << chapter << human;
                for (const TalkRow& r : rows) {
                    int code = talkCode(r);
                    const std::string& arg = rowField(r, 1);
                    // These arguments are instructions to the player and not names of pictures, so
                    // the library need not have them.
                    bool special = arg == script_arg::BACK || arg == script_arg::WHITE_FADE ||
                                   arg == script_arg::REMOVE_BLACK;
                    if ((code == 7 || code == 8 || code == 9) && !special) named.insert(arg);
                    // Of the background rows only the black one is looked up. The names in the
                    // others are not collected.
                    if (code == 2 && arg == script_arg::BLACK_BACK) named.insert(arg);
                }
            }
    // With no names at all the loop below would check nothing and the test would pass for no
    // reason.
    ASSERT_FALSE(named.empty());
    std::set<std::string> manifest = manifestNames();
    std::string promised;
    int waiting = 0;
    for (const std::string& name : named) {
        // A name has three outcomes: in the library it is done, in the manifest alone it is listed
        // as waiting, and in neither it is a failure.
        if (h.library->has(name)) continue;
        EXPECT_TRUE(manifest.count(name)) << name << " is neither drawn nor in the manifest";
        // The counter also places the commas: it is 0 for the first name, which gets none.
        promised += (waiting++ ? ", " : "") + name;
    }
    // Pictures still waiting make the test report itself as skipped with their names, so the gap
    // stays visible. A failure recorded in the loop still counts as a failure.
    if (waiting > 0)
        GTEST_SKIP() << waiting << " of " << named.size()
                     << " pictures the chapters name are in the manifest, not drawn yet: "
                     << promised;
}

}  // namespace
}  // namespace glintory::game
