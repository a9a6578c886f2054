// Loading the app's own text files: contents, missing files, refused paths, and that the answer
// always comes later from the main loop.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/desktop/desktop_text_files.h"

namespace glintory::platform {
namespace {

namespace fs = std::filesystem;

class DesktopTextFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("glintory-text-files-" + std::to_string(getpid()));
        fs::create_directories(dir / "assets" / "TextFile");
        std::ofstream(dir / "assets" / "TextFile" / "Story.csv", std::ios::binary) << kStory;
        // Lies beside the assets folder, not in it, so that a path climbing out would find a real
        // file. A refusal is then not just a missing file.
        std::ofstream(dir / "secret.txt") << "outside";
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Answer {
        bool arrived = false;
        std::optional<std::string> text;
    };

    /// Loads `path` and runs the main loop until the answer arrives (or a watchdog gives up).
    Answer load(DesktopTextFiles& files, const std::string& path) {
        Answer answer;
        // The callback writes into the local `answer`, which is why the loop below waits for it
        // before returning.
        files.load(path, [&](std::optional<std::string> text) {
            answer.arrived = true;
            answer.text = std::move(text);
        });
        EXPECT_FALSE(answer.arrived) << "answered from inside load(): " << path;
        bool gaveUp = false;
        // The loop below blocks until some source is ready, so without this timer a lost answer
        // would hang the test.
        guint watchdog = g_timeout_add_seconds(
            5,
            [](gpointer flag) {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &gaveUp);
        while (!answer.arrived && !gaveUp)
            g_main_context_iteration(nullptr, TRUE);
        // A timer that has fired removed itself by its return value, and its id may not be removed
        // again. One still waiting must go, because it points at the local `gaveUp`.
        if (!gaveUp) g_source_remove(watchdog);
        EXPECT_TRUE(answer.arrived) << "no answer for " << path;
        return answer;
    }

    // Carriage returns and multi-byte UTF-8 characters would show any conversion of line ends or
    // encoding.
    static constexpr const char* kStory = "code,arg\r\n\xe4\xbd\xa0\xe5\xa5\xbd,1\r\n";
    fs::path dir;
};

TEST_F(DesktopTextFilesTest, LoadsBytesAsTheyStand) {
    DesktopTextFiles files(dir / "assets");
    Answer answer = load(files, "TextFile/Story.csv");
    EXPECT_EQ(answer.text, std::string(kStory));
}

TEST_F(DesktopTextFilesTest, MissingAndEscapingPathsGiveNothing) {
    DesktopTextFiles files(dir / "assets");
    const char* refused[] = {
        "TextFile/Missing.csv",
        "../secret.txt",
        "TextFile/../../secret.txt",
        "..",
        "/etc/passwd",
        "",
    };
    // Refused paths go through the same helper, so they too must answer later from the main loop
    // and not from inside load().
    for (const char* path : refused) {
        Answer answer = load(files, path);
        EXPECT_EQ(answer.text, std::nullopt) << path;
    }
    // Dots count only as a whole path part: "..hidden" is an ordinary name. "TextFile/.." is
    // refused although it climbs no higher than the root.
    EXPECT_TRUE(isContainedRelativePath("TextFile/..hidden"));
    EXPECT_TRUE(isContainedRelativePath("./TextFile/Story.csv"));
    EXPECT_FALSE(isContainedRelativePath("TextFile/.."));
}

TEST_F(DesktopTextFilesTest, NoAnswerArrivesAfterTheLoaderIsGone) {
    int answers = 0;
    {
        // The loader dies at the end of this block before the main loop has run once, so both the
        // read and the refusal are still unanswered.
        DesktopTextFiles files(dir / "assets");
        files.load("TextFile/Story.csv", [&](auto) { ++answers; });
        files.load("../secret.txt", [&](auto) { ++answers; });
    }
    // With FALSE an iteration does not block, and the loop ends when nothing is ready.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    // Let the cancelled reads finish on GIO's worker threads and report back.
    for (int i = 0; i < 50; ++i) {
        g_usleep(2000);
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace glintory::platform
