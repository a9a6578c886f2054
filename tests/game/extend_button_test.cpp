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

TEST(ExtendButton, TransparentAreaTakesTheClickWithoutBrightness) {
    std::ifstream in(GLINTORY_ASSET_DIR "/symbols/popup.json");
    std::stringstream json;
    json << in.rdbuf();
    rt::AssetLibrary library;
    std::vector<std::string> errors;
    library.addSymbolsFromJson(json.str(), "popup.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    library.classes().add<ExtendButton>("ExtendButton");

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
    EXPECT_TRUE(area->colorTransform().isIdentity());
    stage.pointerUp({150, 150});
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(stage.buildRenderList().empty() || stage.buildRenderList().front().alpha == 0);
}

}  // namespace
}  // namespace glintory::game
