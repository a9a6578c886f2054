// Keys, the game controller and the wheel in the headless runner's script: parsed by name, and
// played from the title into the opening by the keyboard, then by the pad, with Ctrl+Q quitting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/glintory/headless_runner.h"
#include "apps/glintory/input_script.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;

// Checks how key, pad and wheel commands are parsed from a script, then plays such scripts through
// the headless runner. The parser test compares commands field by field and goes through lines
// that must be refused. The played test goes through play(), which runs a script in a directory of
// its own and hands back the exit code and the log for the test to search.
TEST(InputScriptKeys, KeysPadButtonsAndTheWheelByName) {
    app::InputScript script;
    std::string error;
    ASSERT_TRUE(
        app::parseInputScript("at 1 key Shift+Tab\nat 2 key enter\nat 3 key Ctrl+Q\n"
                              "at 4 pad Start\nat 5 pad b\nat 6 wheel -2\n",
                              script, error))
        << error;
    // The entries are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(script.commands.size(), 6u);
    // After the key come the shift flag and then the ctrl flag, as this line and the Ctrl+Q one
    // show.
    EXPECT_EQ(script.commands[0].press, (rt::KeyPress{rt::Key::Tab, true, false}));
    EXPECT_EQ(script.commands[1].press, (rt::KeyPress{rt::Key::Enter}));
    EXPECT_EQ(script.commands[2].press, (rt::KeyPress{rt::Key::Q, false, true}));
    EXPECT_EQ(script.commands[3].press.key, rt::Key::PadStart);
    EXPECT_EQ(script.commands[4].press.key, rt::Key::PadB);
    EXPECT_EQ(script.commands[5].steps, -2);

    // A key or button held from one frame to another: the Ctrl key itself, the right shoulder.
    app::InputScript held;
    // Frame 9 is written before frame 2 on purpose: the commands keep the order of the lines and
    // are not sorted by frame. Lower-case "ctrl" is accepted too.
    ASSERT_TRUE(app::parseInputScript(
        "at 1 keydown Ctrl\nat 9 keyup ctrl\nat 2 paddown RightShoulder\nat 3 padup A\n", held,
        error))
        << error;
    ASSERT_EQ(held.commands.size(), 4u);
    using Kind = app::ScriptCommand::Kind;
    EXPECT_EQ(held.commands[0].kind, Kind::KeyDown);
    EXPECT_EQ(held.commands[0].press, (rt::KeyPress{rt::Key::Ctrl}));
    EXPECT_EQ(held.commands[1].kind, Kind::KeyUp);
    EXPECT_EQ(held.commands[1].press.key, rt::Key::Ctrl);
    EXPECT_EQ(held.commands[2].kind, Kind::PadDown);
    EXPECT_EQ(held.commands[2].press.key, rt::Key::PadRightShoulder);
    EXPECT_EQ(held.commands[3].kind, Kind::PadUp);
    EXPECT_EQ(held.commands[3].press.key, rt::Key::PadA);
    // Key and pad names do not mix: "key PadA" and "pad Enter" both fail. So do a missing name, a
    // surplus word and a wheel turn of 0.
    for (const char* line :
         {"at 1 key", "at 1 key Meta+Tab", "at 1 key PadA", "at 1 key Z", "at 1 pad Enter",
          "at 1 pad", "at 1 wheel", "at 1 wheel 0", "at 1 wheel up", "at 1 key Tab Tab",
          "at 1 keydown", "at 1 keyup RightShoulder", "at 1 paddown Ctrl", "at 1 padup"}) {
        app::InputScript s;
        EXPECT_FALSE(app::parseInputScript(line, s, error)) << line;
    }
}

struct Played {
    int code;
    std::string log;
};

Played play(const std::string& name, const std::string& script) {
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    fs::path dir =
        fs::temp_directory_path() / ("glintory-" + name + "-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the run reads it.
    std::ofstream(dir / "input.txt") << script;
    app::HeadlessOptions o;
    o.assetDir = GLINTORY_ASSET_DIR;
    o.frames = 400;
    o.script = dir / "input.txt";
    o.outDir = dir;
    // Both hosts are loopback addresses, so requests to them stay on this machine.
    o.hostArgs = {"--api-host", "127.0.0.1:9", "--push-host", "127.0.0.1:9"};
    std::ostringstream log;
    int code = app::runHeadless(o, log);
    fs::remove_all(dir);
    return {code, log.str()};
}

TEST(HeadlessKeys, TheTitlesNewStartByTheKeyboardAndByThePadThenCtrlQ) {
    struct Case {
        const char* name;
        const char* script;
    };
    for (const Case& c : {
             Case{"keyboard", "at 150 key Tab\nat 152 key Tab\nat 154 key Enter\n"},
             Case{"pad", "at 150 pad Down\nat 152 pad Down\nat 154 pad A\n"},
         }) {
        SCOPED_TRACE(c.name);
        // The run may last 400 frames, so "ran 320 frames" shows that Ctrl+Q ended it, and that
        // F11 at frame 300 did not.
        Played run = play(c.name, std::string(c.script) + "at 300 key F11\nat 320 key Ctrl+Q\n");
        EXPECT_EQ(run.code, 0) << run.log;
        EXPECT_NE(run.log.find(": OPScene"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("ran 320 frames"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("quit with 0"), std::string::npos) << run.log;
    }
}

}  // namespace
}  // namespace glintory
