// The asset preview: item specs, name patterns and frame ranges, drawing at a frame after ticks,
// and the sheet's grid in the written PNG.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>

#include "apps/tools/preview/preview_render.h"
#include "platform/cairo/cairo_renderer.h"

namespace glintory::preview {
namespace {

namespace fs = std::filesystem;

TEST(PreviewItems, SpecsAndPatternsParse) {
    struct Case {
        const char* text;
        bool ok;
        const char* name;
        const char* frame;
        int advance;
    };
    Case cases[] = {
        {"CharaRoot1", true, "CharaRoot1", "", -1},
        {"CharaRoot1@7", true, "CharaRoot1", "7", -1},
        {"CharaRoot1@JUMP+6", true, "CharaRoot1", "JUMP", 6},
        {"Kit*@1-9+0", true, "Kit*", "1-9", 0},
        {"Loading@*", true, "Loading", "*", -1},
        {"A@", false, "", "", 0},
        {"A+x", false, "", "", 0},
        {"A+-2", false, "", "", 0},
        {"@3", false, "", "", 0},
    };
    for (const Case& c : cases) {
        ItemSpec item;
        ASSERT_EQ(parseItemSpec(c.text, item), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(item.name, c.name) << c.text;
        EXPECT_EQ(item.frame, c.frame) << c.text;
        EXPECT_EQ(item.advance, c.advance) << c.text;
    }
    EXPECT_TRUE(matchesPattern("Chara*Root?", "CharaHRoot4"));
    EXPECT_TRUE(matchesPattern("*", ""));
    EXPECT_FALSE(matchesPattern("Chara*Root?", "CharaRoot12"));
    EXPECT_FALSE(matchesPattern("Kit?", "Kit"));

    PreviewOptions o;
    bool help = false;
    std::string error;
    EXPECT_FALSE(parsePreviewArgs({"A", "B"}, o, help, error));
    EXPECT_NE(error.find("--sheet"), std::string::npos);
    o = {};
    ASSERT_TRUE(parsePreviewArgs({"--sheet", "A@2", "B", "--scale", "2", "--stage", "10,20"}, o,
                                 help, error));
    EXPECT_EQ(o.items.size(), 2u);
    EXPECT_EQ(o.scale, 2);
    EXPECT_EQ(o.y, 20);
    EXPECT_FALSE(parsePreviewArgs({"A", "--scale", "0"}, o, help, error));
}

/// A clip of three frames: a 20×10 block that a tween moves 30 to the right over frames 1..3,
/// a label on frame 3 and a cue there; and a picture-less empty symbol.
rt::AssetLibrary& sampleLibrary() {
    static rt::AssetLibrary library = [] {
        rt::AssetLibrary lib;
        std::vector<std::string> errors;
        lib.addSymbolsFromJson(R"({"symbols": [
            {"name": "Mover", "frames": 3, "labels": {"end": 3},
             "layers": [{"name": "l", "instances": [
               {"name": "block", "shape": [{"rect": [0, 0, 20, 10], "fill": "#FF3300"}],
                "keyframes": [{"frame": 1, "tween": true}, {"frame": 3, "x": 30}]}]}],
             "scripts": {"3": ["stop", {"cue": "finishMove"}]}},
            {"name": "Other", "layers": [{"name": "l", "instances": [
               {"shape": [{"rect": [-5, -5, 10, 10], "fill": "#0B2D3D"}]}]}]}
        ]})",
                               "sample.json", errors);
        EXPECT_TRUE(errors.empty());
        return lib;
    }();
    return library;
}

TEST(PreviewItems, ExpandsFramesAndRefusesWhatIsNotThere) {
    PreviewOptions o;
    o.sheet = true;
    std::vector<Draw> draws;
    std::string error;
    o.items = {{"Mover", "*", -1}, {"O*", "", 2}};
    ASSERT_TRUE(expandItems(sampleLibrary(), o, draws, error)) << error;
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[2].frame, "3");
    EXPECT_EQ(draws[3].name, "Other");
    EXPECT_EQ(draws[3].advance, 2);

    struct Bad {
        ItemSpec item;
        const char* message;
    };
    Bad bad[] = {{{"Mover", "start", -1}, "no label start"},
                 {{"Mover", "4", -1}, "no frame 4"},
                 {{"Mover", "3-2", -1}, "no frames 3-2"},
                 {{"Nothing", "", -1}, "no symbol or picture Nothing"},
                 {{"Z*", "", -1}, "no symbol or picture matches"}};
    for (const Bad& b : bad) {
        draws.clear();
        o.items = {b.item};
        EXPECT_FALSE(expandItems(sampleLibrary(), o, draws, error)) << b.message;
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
    o.sheet = false;
    o.items = {{"*", "", -1}};
    EXPECT_FALSE(expandItems(sampleLibrary(), o, draws, error));
}

TEST(PreviewDraw, GoesToTheFrameRunsTheTicksAndRecordsCues) {
    PreviewOptions o;
    Cell cell;
    std::string error;
    ASSERT_TRUE(renderDraw(sampleLibrary(), {"Mover", "1", 0}, o, cell, error)) << error;
    EXPECT_EQ(cell.bounds.x, 0);
    EXPECT_TRUE(cell.cues.empty());
    // Stopped at frame 1 by the goto, the ticks leave it there.
    ASSERT_TRUE(renderDraw(sampleLibrary(), {"Mover", "1", 5}, o, cell, error));
    EXPECT_EQ(cell.bounds.x, 0);
    o.play = true;
    ASSERT_TRUE(renderDraw(sampleLibrary(), {"Mover", "1", 1}, o, cell, error));
    EXPECT_EQ(cell.bounds.x, 15);
    ASSERT_TRUE(renderDraw(sampleLibrary(), {"Mover", "1", 4}, o, cell, error));
    EXPECT_EQ(cell.bounds.x, 30);
    ASSERT_EQ(cell.cues.size(), 1u);
    EXPECT_EQ(cell.cues[0], "finishMove (tick 2)");
    o.play = false;
    ASSERT_TRUE(renderDraw(sampleLibrary(), {"Mover", "end", 0}, o, cell, error));
    EXPECT_EQ(cell.bounds.x, 30);
    EXPECT_EQ(cell.caption, "Mover @end");
}

TEST(PreviewSheet, CellsShareOneSizeAndTheirCaptionsSitBelow) {
    const fs::path file = fs::path(GLINTORY_BINARY_DIR) / "preview_sheet_test.png";
    fs::remove(file);
    PreviewOptions o;
    o.sheet = true;
    o.scale = 2;
    o.margin = 10;
    o.columns = 2;
    o.out = file;
    o.background = 0xFFFFFF;
    std::vector<Cell> cells(2);
    std::string error;
    ASSERT_TRUE(renderDraw(sampleLibrary(), {"Other", "", 0}, o, cells[0], error));
    ASSERT_TRUE(renderDraw(sampleLibrary(), {"Mover", "3", 0}, o, cells[1], error));
    platform::CairoRenderer renderer;
    ASSERT_TRUE(writePreview(renderer, cells, o, error)) << error;

    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
    // Units at scale 2: gaps of 3, cells of the minimum 55 (110 pixels), content 20×10 plus
    // margins of 10 and a caption of 10.
    EXPECT_EQ(width, 2 * (3 + 55 + 3 + 55 + 3));
    EXPECT_EQ(height, 2 * (3 + 10 + 10 + 10 + 10 + 3));
    auto pixel = [&](int x, int y) {
        const unsigned char* row =
            cairo_image_surface_get_data(png) +
            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(png);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    };
    // Different symbols: each centred in its cell, the cells' centres at x 30.5 and 88.5.
    EXPECT_EQ(pixel(61, 2 * 18), 0x0B2D3Du);
    EXPECT_EQ(pixel(177, 2 * 18), 0xFF3300u);
    EXPECT_EQ(pixel(61 + 2 * 8, 2 * 18), 0xFFFFFFu);
    EXPECT_EQ(pixel(61, 2 * 2), 0xFFFFFFu);
    cairo_surface_destroy(png);
    fs::remove(file);
}

}  // namespace
}  // namespace glintory::preview
