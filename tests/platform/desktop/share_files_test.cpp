// Saving a shared picture: a new file every time, whatever already stands in the folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/desktop/gtk_share_dialog.h"

namespace glintory::platform {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ShareFiles, ANewNameIsFoundAndNothingThatStandsThereIsTouched) {
    fs::path dir = fs::temp_directory_path() / ("glintory-share-files-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::path folder = dir / "Pictures" / "new";  // made when missing
    const std::vector<unsigned char> png{'P', 'N', 'G'};

    fs::path first = writeNewFile(folder, "shot", "png", png);
    EXPECT_EQ(first, folder / "shot.png");
    EXPECT_EQ(contents(first), "PNG");
    // What takes the next names: the player's own file, a folder and a link to a file elsewhere.
    std::ofstream(folder / "shot-2.png") << "mine";
    fs::create_directory(folder / "shot-3.png");
    std::ofstream(dir / "elsewhere") << "keep";
    fs::create_symlink(dir / "elsewhere", folder / "shot-4.png");

    EXPECT_EQ(writeNewFile(folder, "shot", "png", png), folder / "shot-5.png");
    EXPECT_EQ(contents(folder / "shot.png"), "PNG");
    EXPECT_EQ(contents(folder / "shot-2.png"), "mine");
    EXPECT_EQ(contents(dir / "elsewhere"), "keep");
    EXPECT_EQ(contents(folder / "shot-5.png"), "PNG");

    // A folder that cannot be made gives no file, and says so with an empty path.
    std::ofstream(dir / "plain") << "x";
    EXPECT_TRUE(writeNewFile(dir / "plain" / "sub", "shot", "png", png).empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glintory::platform
