// The settings file: values read as the last line names them, rewritten with every other line
// kept, and saved through a file that replaces the old one.
#include "platform/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace glintory::platform {
namespace {

// Checks first in memory how SettingsFile reads, changes and prints its text, then takes such an
// object through save and load on disk. Changes made by set show up in text and get at once, and
// reach the disk only through save. Failures of save come back as false with a message, while
// loading a missing file simply gives empty settings.
TEST(SettingsFileTest, SettingAKeyRewritesItsLineAndKeepsEverythingElse) {
    SettingsFile file(
        "# my hosts\napi_host = a.test  # mine\nwindow_width = 400\nnot a setting\n"
        "window_width=500\nfavourite = tea\n");
    EXPECT_EQ(file.get("api_host"), "a.test");
    EXPECT_EQ(file.get("window_width"), "500") << "the last line naming a key wins";
    EXPECT_EQ(file.get("fullscreen"), std::nullopt);
    EXPECT_EQ(file.malformedLines(), std::vector<int>{4});

    file.set("window_width", "720");
    file.set("fullscreen", "true");
    // Of the two window_width lines only the later, deciding one changes; the new key goes to the
    // end.
    EXPECT_EQ(file.text(),
              "# my hosts\napi_host = a.test  # mine\nwindow_width = 400\nnot a setting\n"
              "window_width = 720\nfavourite = tea\nfullscreen = true\n");
    EXPECT_EQ(SettingsFile(file.text()).get("window_width"), "720");
}

TEST(SettingsFileTest, SavingMakesTheFolderAndReplacesTheFileWhole) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that overlap from sharing a folder.
    fs::path dir = fs::temp_directory_path() / ("glintory-settings-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::path path = dir / "glintory" / "settings.conf";
    SettingsFile file;
    file.set("fullscreen", "false");
    std::string error;
    ASSERT_TRUE(file.save(path, error)) << error;
    EXPECT_EQ(SettingsFile::load(path).get("fullscreen"), "false");
    file.set("fullscreen", "true");
    ASSERT_TRUE(file.save(path, error)) << error;
    EXPECT_EQ(SettingsFile::load(path).text(), "fullscreen = true\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), {}), 1)
        << "no file is left beside it";

    // The inner folder makes settings.conf a directory with something in it, which a file cannot
    // replace.
    fs::create_directories(dir / "blocked" / "settings.conf" / "inside");
    EXPECT_FALSE(file.save(dir / "blocked" / "settings.conf", error)) << "a folder in the way";
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(SettingsFile::load(dir / "missing.conf").text().empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glintory::platform
