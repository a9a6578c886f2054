// The reading settings kept in the desktop's settings file: chosen settings survive a restart
// beside the window's own lines, a damaged or out-of-range value is logged and read as its
// default, and a file that cannot be written keeps the choice for the run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/common/reading_settings.h"
#include "platform/desktop/file_player_settings.h"
#include "runtime/log.h"

namespace glintory::game {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test programs running side by side apart. Within one program
// the name is the same each time, so two of these must not be alive together. The destructor also
// runs when an ASSERT leaves the test early.
struct TempFolder {
    fs::path path =
        fs::temp_directory_path() / ("glintory-reading-settings-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

// A file that cannot be opened reads as an empty text.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The warnings logged while `body` runs.
template <typename Body>
std::vector<std::string> warningsOf(Body body) {
    std::vector<std::string> warnings;
    // Info lines are left out, so the tests count only what is logged above that level.
    auto previous = rt::setLogSink([&](rt::LogLevel level, const std::string& line) {
        if (level != rt::LogLevel::Info) warnings.push_back(line);
    });
    body();
    // The sink refers to the local list, so the previous one has to be back before this function
    // returns.
    rt::setLogSink(previous);
    return warnings;
}

TEST(ReadingSettingsFile, ChosenSettingsSurviveARestartBesideTheWindowsLines) {
    TempFolder dir;
    fs::path file = dir.path / "glintory" / "settings.conf";
    fs::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the settings read it.
    std::ofstream(file) << "# mine\napi_host = 127.0.0.1:8765\nwindow_width = 700\n";
    ReadingSettings chosen;
    chosen.textSpeed = 5, chosen.autoPause = 2, chosen.skipUnseen = true, chosen.readAloud = true;
    {
        // The inner block ends this object's life; the second object below knows only what the
        // file holds, which is what makes it a restart.
        platform::FilePlayerSettings settings(file);
        EXPECT_EQ(ReadingSettings::load(&settings).textSpeed, ReadingSettings::kDefaultTextSpeed);
        chosen.save(&settings);
    }
    const std::string text = readAll(file);
    // The lines that were there, the comment among them, must still open the file unchanged, with
    // the reading keys after them.
    EXPECT_EQ(text.rfind("# mine\napi_host = 127.0.0.1:8765\nwindow_width = 700\n", 0), 0u) << text;
    EXPECT_NE(text.find("text_speed = 5\n"), std::string::npos) << text;

    std::vector<std::string> warnings = warningsOf([&] {
        platform::FilePlayerSettings restarted(file);
        ReadingSettings read = ReadingSettings::load(&restarted);
        EXPECT_EQ(read.textSpeed, 5);
        EXPECT_EQ(read.autoPause, 2);
        EXPECT_TRUE(read.skipUnseen);
        EXPECT_TRUE(read.readAloud);
        // Saving what is already there leaves the file alone.
        read.save(&restarted);
    });
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(readAll(file), text);
}

TEST(ReadingSettingsFile, ADamagedOrOutOfRangeValueIsLoggedAndReadAsItsDefault) {
    struct Case {
        const char* line;
        const char* named;  ///< the key the warning names
    };
    // Speeds run from 1 to 6 and pauses from 1 to 5, so 9, 0 and 6 are out of range. An empty
    // value, a fraction and a word are no whole numbers, and neither "yes" nor "1" counts as a
    // yes-or-no value.
    const Case cases[] = {
        {"text_speed = 9", "text_speed"},     {"text_speed = 0", "text_speed"},
        {"text_speed = 快", "text_speed"},    {"text_speed =", "text_speed"},
        {"auto_pause = 6", "auto_pause"},     {"auto_pause = 2.5", "auto_pause"},
        {"skip_unseen = yes", "skip_unseen"}, {"read_aloud = 1", "read_aloud"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempFolder dir;
        fs::path file = dir.path / "settings.conf";
        // The good speed comes first and the damaged line after it. When both name text_speed the
        // later line counts, so the result is the default 3 and not 4; in the other cases the 4
        // must survive, which shows that a bad value spoils only its own key.
        std::ofstream(file) << "text_speed = 4\n" << c.line << "\n";
        ReadingSettings read;
        std::vector<std::string> warnings = warningsOf([&] {
            platform::FilePlayerSettings settings(file);
            read = ReadingSettings::load(&settings);
        });
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.named), std::string::npos) << warnings[0];
        const ReadingSettings defaults;
        EXPECT_EQ(read.textSpeed, std::string(c.named) == "text_speed" ? defaults.textSpeed : 4);
        EXPECT_EQ(read.autoPause, defaults.autoPause);
        EXPECT_FALSE(read.skipUnseen);
        EXPECT_FALSE(read.readAloud);
    }
}

TEST(ReadingSettingsFile, AFileThatCannotBeWrittenKeepsTheChoiceForTheRun) {
    TempFolder dir;
    // A folder where the file should be: it can be neither read nor replaced, even by root.
    fs::path file = dir.path / "settings.conf";
    fs::create_directories(file);
    platform::FilePlayerSettings settings(file);
    ReadingSettings chosen;
    chosen.textSpeed = 1;
    std::vector<std::string> warnings = warningsOf([&] { chosen.save(&settings); });
    // Saving sets several keys, but the failure is reported once for the file.
    ASSERT_EQ(warnings.size(), 1u) << "told once, not once a key";
    EXPECT_NE(warnings[0].find("only until the game ends"), std::string::npos) << warnings[0];
    // Read through the same object, which still holds the choice in memory although nothing
    // reached the disk.
    EXPECT_EQ(ReadingSettings::load(&settings).textSpeed, 1);
    EXPECT_TRUE(fs::is_directory(file));
    // The one entry is the folder standing in for the file; a leftover temporary file would make
    // it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1)
        << "no file is left beside it";
}

}  // namespace
}  // namespace glintory::game
