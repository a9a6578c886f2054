// The root's services exist whatever is missing around it: without the text master its lists
// are empty texts, without an audio device the game runs silent, each said once.
#include <gtest/gtest.h>

#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/system/scene_controller.h"
#include "support/game_harness.h"
#include "tick_host.h"

namespace glintory::game {
namespace {

TEST(MainServices, WithoutTheTextMasterOrAnAudioDeviceTheGameRunsOnToTheTitle) {
    test::GameHarness h;
    rt::Symbol bare = *h.library->symbol("Main");
    bare.layers.clear();  // no textMasta
    h.library->addSymbol(bare);
    h.sim.backends().audio = nullptr;
    test::LogCapture log;
    Main& m = h.start();
    ASSERT_NE(m.pro, nullptr);
    ASSERT_NE(m.soundMaster, nullptr);
    EXPECT_TRUE(m.pro->charaNames.size() <= 1 || m.pro->charaNames[1].empty());
    m.soundMaster->playBGM("room");
    m.soundMaster->playSE("click");
    EXPECT_TRUE(h.stepUntil([&] { return m.sceneController->getStartClass() == "TitleScene"; }));
    h.step(120);  // the title animates and plays its sound
    int textMaster = 0, audio = 0;
    for (const std::string& line : log.lines) {
        textMaster += line.find("★ERROR:the root holds no textMasta") != std::string::npos;
        audio += line.find("★ERROR:there is no audio device") != std::string::npos;
    }
    EXPECT_EQ(textMaster, 1);
    EXPECT_EQ(audio, 1);
    EXPECT_FALSE(h.sim.app.quitCode.has_value());
}

}  // namespace
}  // namespace glintory::game
