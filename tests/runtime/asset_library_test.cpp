// Loading the asset library from a folder: picture sizes, and symbols and errors in file order
// however the files are shared out among the reading threads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/asset_library.h"

namespace glintory::rt {
namespace {

namespace fs = std::filesystem;

// Checks that asset files written to disk are read back with the right sizes, names and error
// messages. A test builds its own folder tree through ScratchFolder, writes SVG or JSON text into
// it, and hands the paths to readSvgSize or AssetLibrary::load. The largest test makes files of
// unequal length with deliberate name clashes and compares the ordered error list with one built
// alongside the files. It then loads the same folder again several times, so an order that varied
// between runs would show up as a mismatch.
class ScratchFolder {
public:
    // The process id and test name keep overlapping test runs apart. current_test_info() is null
    // outside a running test, so create a ScratchFolder inside a test body, not as a global.
    ScratchFolder()
        : root_(fs::temp_directory_path() /
                ("glintory-assets-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // An earlier process with the same id may have left files here, and they would be loaded
        // along with the new ones.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~ScratchFolder() { fs::remove_all(root_); }
    const fs::path& path() const { return root_; }
    fs::path write(const fs::path& relative, const std::string& text) const {
        fs::create_directories((root_ / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the caller gets the path. Opening truncates, so writing the same path twice
        // replaces the file.
        std::ofstream(root_ / relative, std::ios::binary) << text;
        return root_ / relative;
    }

private:
    fs::path root_;
};

TEST(SvgSize, ReadsTheRootElementsSize) {
    struct Case {
        const char* svg;
        // When false, the width and height are not compared.
        bool sized;
        double width, height;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80.5">)", true, 120, 80.5},
        {"<?xml version='1.0'?>\n<svg\n width = ' 64px ' height='32px'>", true, 64, 32},
        {R"(<svg viewBox="0 0 640 960"><rect width="5" height="5"/></svg>)", true, 640, 960},
        {R"(<svg viewBox="-10,-20, 300,150">)", true, 300, 150},
        // A width in another unit or a percentage is left for the viewBox.
        {R"(<svg width="100%" height="100%" viewBox="0 0 50 40">)", true, 50, 40},
        {R"(<svg width="2cm" height="1cm" viewBox="0 0 20 10">)", true, 20, 10},
        // Another attribute ending in "width" is not the width.
        {R"(<svg stroke-width="3" height="9" viewBox="0 0 7 8">)", true, 7, 8},
        {R"(<svg width="0" height="10">)", false, 0, 0},
        {R"(<svg viewBox="0 0 30">)", false, 0, 0},
        {R"(<svg>)", false, 0, 0},
        {"<html>not a picture</html>", false, 0, 0},
        {R"(<svg width="12)", false, 0, 0},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        double width = 0, height = 0;
        EXPECT_EQ(readSvgSize(folder.write("p.svg", c.svg), width, height), c.sized);
        if (c.sized) {
            EXPECT_DOUBLE_EQ(width, c.width);
            EXPECT_DOUBLE_EQ(height, c.height);
        }
    }
    double width = 0, height = 0;
    EXPECT_FALSE(readSvgSize(folder.path() / "missing.svg", width, height));
}

// Names go in unescaped, so they must not contain quotes or backslashes.
std::string symbolFile(const std::vector<std::string>& names) {
    std::string json = R"({"symbols": [)";
    for (std::size_t i = 0; i < names.size(); ++i)
        json += (i ? "," : "") + std::string(R"({"name": ")") + names[i] + R"("})";
    return json + "]}";
}

TEST(AssetLibraryLoad, KeepsFileOrderForNamesTakenTwiceAndErrors) {
    ScratchFolder folder;
    // Enough files that every reading thread has some, the largest read first.
    std::vector<std::string> expectedErrors;
    for (int i = 0; i < 40; ++i) {
        char file[32];
        // Zero padding makes name order match number order; without it s10 would sort before s2.
        std::snprintf(file, sizeof file, "s%02d.json", i);
        std::vector<std::string> names = {"Own" + std::to_string(i), "Shared"};
        // The filler runs from none in s00 to 240 names in s06, so reading times differ and files
        // may finish out of order.
        for (int k = 0; k < (i % 7) * 40; ++k)
            names.push_back("Filler" + std::to_string(i) + "_" + std::to_string(k));
        folder.write(fs::path("symbols") / file, symbolFile(names));
        // s00 comes first and keeps Shared, so the 39 files after it are each expected to report a
        // clash.
        if (i > 0)
            expectedErrors.push_back(std::string(file) +
                                     ": Shared: defined twice (also in s00.json)");
    }
    // Replaces the valid s20 from the loop, which removes Own20 and turns that file's clash into a
    // parse error.
    folder.write("symbols/s20.json", "{not json");
    for (int i = 0; i < 120; ++i)
        folder.write("pictures/set" + std::to_string(i % 3) + "/pic" + std::to_string(i) + ".svg",
                     R"(<svg width=")" + std::to_string(i + 1) + R"(" height="2">)");
    // zz sorts after set0 to set2, so this pic7 is the one rejected. The accepted one is 7 + 1 = 8
    // wide.
    const fs::path second = folder.write("pictures/zz/pic7.svg", R"(<svg width="1" height="1">)");
    const fs::path unsized = folder.write("pictures/zz/plain.svg", "<svg>");

    std::vector<std::string> firstErrors;
    auto library = AssetLibrary::load(folder.path(), firstErrors);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->directory(), folder.path());
    EXPECT_EQ(library->pictures().size(), 120u);
    ASSERT_TRUE(library->picture("pic7"));
    EXPECT_DOUBLE_EQ(library->picture("pic7")->width, 8);  // the first in path order stays
    EXPECT_EQ(library->symbol("Shared")->sourceFile, "s00.json");
    EXPECT_TRUE(library->symbol("Own39"));
    // The last filler name of s06: 6 * 40 = 240 names, numbered from 0.
    EXPECT_TRUE(library->symbol("Filler6_239"));
    EXPECT_FALSE(library->symbol("Own20"));

    // Pictures first, in path order, then the symbol files in name order.
    ASSERT_GE(firstErrors.size(), 3u);
    EXPECT_EQ(firstErrors[0], second.string() + ": a second picture named \"pic7\"");
    EXPECT_EQ(firstErrors[1], unsized.string() + ": the svg element gives no width and height");
    std::vector<std::string> symbolErrors(firstErrors.begin() + 2, firstErrors.end());
    auto broken = std::find_if(symbolErrors.begin(), symbolErrors.end(),
                               [](const std::string& e) { return e.starts_with("s20.json"); });
    // This has to be fatal, because the erase() below needs an iterator to a real element.
    ASSERT_NE(broken, symbolErrors.end());
    EXPECT_EQ(broken - symbolErrors.begin(), 19);  // after s01 to s19, before s21
    symbolErrors.erase(broken);
    // The parse error's wording is not compared. With it and the clash s20 no longer reports both
    // taken out, 38 errors remain on each side.
    std::erase(expectedErrors, "s20.json: Shared: defined twice (also in s00.json)");
    EXPECT_EQ(symbolErrors, expectedErrors);

    for (int run = 0; run < 5; ++run) {
        std::vector<std::string> errors;
        auto again = AssetLibrary::load(folder.path(), errors);
        EXPECT_EQ(errors, firstErrors);
        EXPECT_EQ(again->symbols().size(), library->symbols().size());
    }
}

TEST(AssetLibraryLoad, AFolderWithoutSymbolsIsReported) {
    ScratchFolder folder;
    folder.write("pictures/a.svg", R"(<svg width="3" height="4">)");
    std::vector<std::string> errors;
    auto library = AssetLibrary::load(folder.path(), errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], folder.path().string() + ": no symbols/*.json found");
    // The missing symbols are an error in the list, yet the library is still returned with its
    // pictures.
    EXPECT_TRUE(library->picture("a"));
}

}  // namespace
}  // namespace glintory::rt
