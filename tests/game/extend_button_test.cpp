// The invisible touch area: shows nothing, takes touches, and gets no press feedback.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/extend_button.h"
#include "game/system/my_click_manager.h"
#include "runtime/asset_library.h"
#include "runtime/stage.h"

namespace glintory::game {
namespace {

class ExtendButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The area is built from the game's own popup symbols, not from a copy made for the test.
        std::ifstream in(GLINTORY_ASSET_DIR "/symbols/popup.json");
        std::stringstream json;
        json << in.rdbuf();
        std::vector<std::string> errors;
        library.addSymbolsFromJson(json.str(), "popup.json", errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        // Ties the symbol's name to the C++ class, on which createAs<ExtendButton> in the tests
        // relies.
        library.classes().add<ExtendButton>("ExtendButton");
    }
    rt::AssetLibrary library;
};

TEST_F(ExtendButtonTest, TransparentAreaTakesTheClickWithoutBrightness) {
    auto area = library.createAs<ExtendButton>("ExtendButton");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->alpha(), 0);
    rt::Stage stage;
    area->setPosition(100, 100);
    stage.root().addChild(area);
    MyClickManager clicks(-0.3);
    int clicked = 0;
    clicks.addEventListener(area.get(), [&](MyEvent&) { ++clicked; });

    stage.pointerDown({150, 150});
    // Looked at between down and up, because press feedback would be gone once the pointer is
    // released.
    EXPECT_TRUE(area->colorTransform().isIdentity());
    stage.pointerUp({150, 150});
    EXPECT_EQ(clicked, 1);
    // An invisible object may be left out of the render list or be in it with alpha 0; either
    // shows nothing.
    EXPECT_TRUE(stage.buildRenderList().empty() || stage.buildRenderList().front().alpha == 0);
}

TEST_F(ExtendButtonTest, PlacedOnATimelineItStaysTransparentThroughItsKeyframes) {
    std::vector<std::string> errors;
    // The instance stands on frames 1 to 3 and is scaled by 2, then tweened to 3. Its keyframes
    // set properties of the instance, and none of them may bring its alpha back.
    library.addSymbolsFromJson(R"({"symbols": [{"name": "Holder", "frames": 4, "layers": [
        {"name": "l", "instances": [{"name": "hit", "symbol": "ExtendButton", "from": 1, "to": 3,
          "x": 10, "scale": 2, "keyframes": [{"frame": 2, "tween": true}, {"frame": 3, "scale": 3}]}]}]}]})",
                               "holder.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto holder = library.createClip("Holder");
    rt::Stage stage;
    stage.root().addChild(holder);
    for (int frame : {1, 2, 3, 4, 1}) {  // placed, tweened, keyed, gone, placed again
        holder->gotoAndStop(frame);
        for (const rt::RenderCommand& cmd : stage.buildRenderList())
            EXPECT_EQ(cmd.alpha, 0) << "frame " << frame;
    }
    // The loop ended on frame 1, where the area starts at x 10, so the point (15, 15) lies inside
    // it. Transparent as it is, it is still hit, and the object found is the child within it.
    EXPECT_EQ(stage.objectUnder({15, 15}),
              holder->childAs<rt::DisplayObjectContainer>("hit")->childAt(0));
}

}  // namespace
}  // namespace glintory::game
