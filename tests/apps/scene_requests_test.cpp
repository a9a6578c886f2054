// End to end on the headless runner: a title button asks for a scene the asset library does not
// hold (here a copy of the library without the glasses change's layout); however fast it is
// tapped, the request is logged and the game stays on the title.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/glintory/headless_runner.h"
#include "runtime/log.h"
#include "tick_host.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;

TEST(SceneRequests, TappingForASceneTheLibraryLacksKeepsTheGameOnTheTitle) {
    fs::path dir = fs::temp_directory_path() / ("glintory-requests-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(GLINTORY_ASSET_DIR, dir / "assets", fs::copy_options::recursive);
    fs::remove(dir / "assets" / "symbols" / "glasses_change.json");
    // Once a route has ended, the start button (at 230, 780) leads to the glasses change.
    std::ofstream(dir / "save.json") << R"({"ini": 1, "op": 1, "isReplay": true,
                                           "showedPush": true, "isFirstLunch": 1})";
    std::ofstream script(dir / "taps.txt");
    for (int frame = 200; frame < 212; ++frame)
        script << "at " << frame << " tap 230 780\n";
    script << "at 260 snapshot after.png\n";
    script.close();
    app::HeadlessOptions o;
    o.assetDir = dir / "assets";
    o.frames = 260;
    o.outDir = dir;
    o.script = dir / "taps.txt";
    o.save = dir / "save.json";
    o.hostArgs = {"--api-host", "127.0.0.1:9", "--push-host", "127.0.0.1:9"};
    std::ostringstream log;
    test::LogCapture lines;
    ASSERT_EQ(app::runHeadless(o, log), 0) << log.str();
    EXPECT_NE(log.str().find("ran 260 frames"), std::string::npos) << log.str();
    EXPECT_TRUE(lines.contains("★ERROR:MeganeChangeScene")) << "the request is logged";

    cairo_surface_t* after = cairo_image_surface_create_from_png((dir / "after.png").c_str());
    ASSERT_EQ(cairo_surface_status(after), CAIRO_STATUS_SUCCESS);
    auto* row = cairo_image_surface_get_data(after) + 780 * cairo_image_surface_get_stride(after);
    std::uint32_t pixel = reinterpret_cast<std::uint32_t*>(row)[230] & 0xFFFFFF;
    EXPECT_EQ(pixel, 0xFF9966u) << "the title's start button is still there";
    cairo_surface_destroy(after);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glintory
