// PNG output: the background, the scale and the drawing end up in the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "render_probe.h"

namespace glintory::platform {
namespace {

namespace fs = std::filesystem;

TEST(WritePng, WritesTheScaledDrawingOverTheBackground) {
    const fs::path file = fs::path(GLINTORY_BINARY_DIR) / "write_png_test.png";
    // A file left by an earlier run must not stand in for this one's output.
    fs::remove(file);
    CairoRenderer renderer;
    rt::RenderList commands{
        testing::pictureCommand(testing::blockPicture(), rt::Matrix::translation(10, 10))};
    // The size is given in output pixels and is not multiplied by the scale: 120 by 80 at scale 2
    // shows 60 by 40 stage units.
    ASSERT_TRUE(writePng(renderer, commands, 120, 80, 2, 0x0B2D3D, file));

    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 120);
    EXPECT_EQ(cairo_image_surface_get_height(png), 80);
    auto pixel = [&](int x, int y) {
        // The stride is in bytes and may exceed width * 4, so the row is found on the byte pointer
        // before the cast to 32-bit pixels. The mask drops the top byte, which holds alpha or, in
        // an RGB24 surface, nothing defined.
        const unsigned char* row =
            cairo_image_surface_get_data(png) +
            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(png);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(5, 5), 0x0B2D3Du);
    EXPECT_EQ(pixel(20, 20), 0xC86432u);  // stage (10, 10) at scale 2
    EXPECT_EQ(pixel(59, 59), 0xC86432u);
    EXPECT_EQ(pixel(61, 30), 0x0B2D3Du);  // the transparent half shows the background
    cairo_surface_destroy(png);
    fs::remove(file);
}

TEST(WritePng, ReportsFailure) {
    CairoRenderer renderer;
    const fs::path nowhere = fs::path(GLINTORY_BINARY_DIR) / "no-such-dir" / "out.png";
    // Two separate failures: a directory that does not exist, then a width of zero with a path
    // whose directory does exist.
    EXPECT_FALSE(writePng(renderer, {}, 10, 10, 1, 0, nowhere));
    EXPECT_FALSE(writePng(renderer, {}, 0, 10, 1, 0, fs::path(GLINTORY_BINARY_DIR) / "empty.png"));
}

}  // namespace
}  // namespace glintory::platform
