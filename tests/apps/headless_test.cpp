// The headless runner end to end, and a headless PNG of a fixture symbol checked pixel by pixel.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/glintory/command_line.h"
#include "apps/glintory/game_root.h"
#include "apps/glintory/headless_runner.h"
#include "apps/glintory/input_script.h"
#include "fresh_dir.h"
#include "platform/cairo/cairo_renderer.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;

using test::freshDir;

// Exercises the headless runner, the input script parser and its schedule, and the command line
// parser, and checks what they report and draw. The runner tests fill in HeadlessOptions around a
// fresh directory, run, and judge the outcome by the exit code, the log text and, in some, the PNG
// snapshots. Pictures are read back through cairo, where pixelAt() turns stored pixels into plain
// channels that can be compared with a source colour. The last test leaves the runner out and
// draws one fixture clip through a stage and the renderer directly.
struct Pixel {
    int r, g, b, a;
};

Pixel pixelAt(cairo_surface_t* s, int x, int y) {
    // The stride counts bytes and may exceed four times the width, so the row is found before the
    // data is read as 32-bit pixels.
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    std::uint32_t v = reinterpret_cast<std::uint32_t*>(row)[x];
    int a = v >> 24;
    // Cairo stores colours multiplied by alpha, so they are divided back: a stored 64 at alpha 128
    // gives 64 * 255 / 128 = 127. A fully transparent pixel has no colour to recover and yields 0,
    // which also avoids dividing by zero.
    auto un = [a](int c) { return a ? c * 255 / a : 0; };
    return {un((v >> 16) & 0xFF), un((v >> 8) & 0xFF), un(v & 0xFF), a};
}

TEST(HeadlessRunner, RunsAScriptAndWritesSnapshots) {
    fs::path dir = freshDir("run");
    std::ofstream(dir / "input.txt")
        << "# the sample button\nat 5 tap 300 890\nat 6 snapshot after-tap.png\n"
           "at 8 drag 100 100 200 200 4\nat 9 deactivate\nat 10 clock +15m\n"
           "at 11 activate\n";
    app::HeadlessOptions o;
    o.assetDir = GLINTORY_ASSET_DIR;
    o.frames = 20;
    o.script = dir / "input.txt";
    o.outDir = dir;
    // These two plus the script's own snapshot at frame 6 make the three the log must report.
    o.snapshotFrames = {1, 20};
    std::ostringstream log;
    EXPECT_EQ(app::runHeadless(o, log), 0);
    EXPECT_NE(log.str().find("ran 20 frames, wrote 3 snapshots"), std::string::npos) << log.str();
    // What the notification backend is asked is logged; a fresh game (opening not seen)
    // schedules no reminder when it leaves, and cancels all when it comes back.
    EXPECT_EQ(log.str().find("scheduled"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("headless: frame 11: notifications cancelled"), std::string::npos)
        << log.str();
    for (const char* f : {"frame-0001.png", "after-tap.png", "frame-0020.png"}) {
        cairo_surface_t* s = cairo_image_surface_create_from_png((dir / f).c_str());
        // On failure cairo returns a surface in an error state, not a null pointer, so the status
        // is what has to be checked.
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << f;
        EXPECT_EQ(cairo_image_surface_get_width(s), 640);
        EXPECT_EQ(cairo_image_surface_get_height(s), 960);
        cairo_surface_destroy(s);
    }
    fs::remove_all(dir);
}

TEST(HeadlessRunner, LogsTheNoonReminderWithItsDelaySoAScriptCanCheckIt) {
    fs::path dir = freshDir("reminder");
    // The saved state makes this a game that does schedule a reminder on leaving, unlike the fresh
    // one in the test above.
    std::ofstream(dir / "save.json") << "{\"ini\": 1, \"op\": 1, \"selectCharaNo\": 2}";
    // Before nine the reminder is for today's noon, from nine on for tomorrow's (+5 s each).
    std::ofstream(dir / "away.txt") << "at 100 time 08:30\nat 101 deactivate\nat 110 activate\n"
                                       "at 111 time 09:00\nat 112 deactivate\n";
    app::HeadlessOptions o;
    o.assetDir = GLINTORY_ASSET_DIR;
    o.frames = 120;
    o.script = dir / "away.txt";
    o.save = dir / "save.json";
    o.hostArgs = {"--api-host", "127.0.0.1:9", "--push-host", "127.0.0.1:9"};
    std::ostringstream log;
    ASSERT_EQ(app::runHeadless(o, log), 0) << log.str();
    // From 08:30 to noon is 3.5 hours, 12600 s, plus 5 gives 12605. From 09:00 to the next day's
    // noon is 27 hours, 97200 s, plus 5 gives 97205.
    for (const char* line : {"headless: frame 101: notification 1 scheduled in 12605 s: ",
                             "headless: frame 110: notifications cancelled",
                             "headless: frame 112: notification 1 scheduled in 97205 s: "})
        EXPECT_NE(log.str().find(line), std::string::npos) << line << "\n" << log.str();
    fs::remove_all(dir);
}

TEST(HeadlessRunner, StopsWhenTheGameQuitsAndRefusesABadScript) {
    fs::path dir = freshDir("quit");
    std::ofstream(dir / "exit.txt") << "at 4 exit\n";
    std::ofstream(dir / "bad.txt") << "at 1 tap 10 10\nat 2 jump 5\n";
    app::HeadlessOptions o;
    o.assetDir = GLINTORY_ASSET_DIR;
    o.frames = 50;
    o.outDir = dir;
    o.script = dir / "exit.txt";
    std::ostringstream log;
    EXPECT_EQ(app::runHeadless(o, log), 0);
    // Far short of the 50 frames allowed, so it was the script's exit at frame 4 that stopped the
    // run.
    EXPECT_NE(log.str().find("ran 4 frames"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("quit with 0"), std::string::npos) << log.str();
    o.script = dir / "bad.txt";
    EXPECT_EQ(app::runHeadless(o, log), 2);
    EXPECT_NE(log.str().find("line 2: unknown command \"jump\""), std::string::npos) << log.str();
    fs::remove_all(dir);
}

TEST(HeadlessRunner, AFreshStartShowsTheCoverThenTheTitle) {
    fs::path dir = freshDir("title");
    app::HeadlessOptions o;
    o.assetDir = GLINTORY_ASSET_DIR;
    o.frames = 200;
    o.outDir = dir;
    // Frame 9 catches the cover once its panels have closed, and frame 200 the title that follows
    // it.
    o.snapshotFrames = {9, 200};
    o.hostArgs = {"--api-host", "127.0.0.1:9", "--push-host", "127.0.0.1:9"};
    std::ostringstream log;
    ASSERT_EQ(app::runHeadless(o, log), 0) << log.str();
    // Each channel may be off by up to 11, which leaves room for blending and rounding: 0xFF
    // accepts 244 to 255.
    auto near = [](Pixel p, int r, int g, int b) {
        return std::abs(p.r - r) < 12 && std::abs(p.g - g) < 12 && std::abs(p.b - b) < 12;
    };
    cairo_surface_t* cover = cairo_image_surface_create_from_png((dir / "frame-0009.png").c_str());
    ASSERT_EQ(cairo_surface_status(cover), CAIRO_STATUS_SUCCESS);
    EXPECT_TRUE(near(pixelAt(cover, 320, 100), 0xFF, 0xF3, 0xDC));  // the upper panel has closed
    EXPECT_TRUE(near(pixelAt(cover, 320, 900), 0xFA, 0xFD, 0xD4));  // and the lower one
    cairo_surface_destroy(cover);
    cairo_surface_t* title = cairo_image_surface_create_from_png((dir / "frame-0200.png").c_str());
    ASSERT_EQ(cairo_surface_status(title), CAIRO_STATUS_SUCCESS);
    EXPECT_TRUE(near(pixelAt(title, 320, 4), 0x9E, 0xD6, 0xD0));     // the title's sky
    EXPECT_TRUE(near(pixelAt(title, 230, 780), 0xCC, 0x66, 0x99));   // the new-start button
    EXPECT_TRUE(near(pixelAt(title, 177, 470), 0xFF, 0x33, 0x00));   // the glasses' rim
    cairo_surface_destroy(title);
    fs::remove_all(dir);
}

TEST(InputScript, ParsesEveryCommandAndNamesTheBadLine) {
    app::InputScript script;
    std::string error;
    ASSERT_TRUE(
        app::parseInputScript("at 1 press 1 2\nat 2 move 3 4 # comment\n\nat 3 release 5 6\n"
                              "at 4 drag 0 0 10 10 5\nat 5 clock +90s\nat 6 clock +1500\n"
                              "at 7 time 08:30\nat 8 snapshot a.png\nat 9 leave\n",
                              script, error))
        << error;
    // The comment after the move and the blank line add no commands, so nine remain, in the order
    // written.
    ASSERT_EQ(script.commands.size(), 9u);
    // With the unit s, 90 becomes 90000 ms; the bare +1500 in the next command is already in
    // milliseconds.
    EXPECT_EQ(script.commands[4].ms, 90000);
    EXPECT_EQ(script.commands[5].ms, 1500);
    EXPECT_EQ(script.commands[6].hour, 8);
    EXPECT_EQ(script.commands[3].frames, 5);
    // Each line breaks one rule or more: frames count from 1, a drag needs at least one step, a
    // clock step needs its plus sign, a snapshot name may not climb out of the folder, and surplus
    // words are refused.
    const char* bad[] = {
        "at 0 tap 1 1", "tap 1 1", "at 1 tap 1", "at 1 drag 0 0 1 1 0", "at 1 clock 5",
        "at 1 time 25:00", "at 1 snapshot ../x.png", "at 1 tap 1 1 1", "at 1 clock +5x",
        // Out of range or only partly a number.
        "at 2147483647 drag 0 0 1 1 5", "at 100000000 drag 0 0 1 1 1", "at 5x tap 1 1",
        "at 1 clock +9999999999999h", "at 1 clock +-60000", "at 1 clock +1e300s", "at 1 clock +",
        "at 1 clock +87601h1", "at 1 tap nan 5", "at 1 tap 1 inf", "at 1 move 1e300 0",
        "at 1 time 12:30x", "at 1 time -1:30"};
    for (const char* line : bad) {
        app::InputScript s;
        EXPECT_FALSE(app::parseInputScript(std::string("\n") + line, s, error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
    // The limits themselves are allowed.
    ASSERT_TRUE(app::parseInputScript("at 99999999 drag 0 0 1 1 1\nat 1 clock +87600h\n"
                                      "at 1 tap -100000 100000\n",
                                      script, error))
        << error;
}

TEST(InputScript, ADragBecomesAPressMovesAndAReleaseMadeFrameByFrameInTheOrderWritten) {
    app::InputScript script;
    std::string error;
    // The tap on frame 3 is written before the drag that starts on frame 2, so the order of lines
    // and the order of frames differ. The last drag starts and ends on the same point, so its
    // moves stay at (10, 10) however many steps it has.
    ASSERT_TRUE(app::parseInputScript("at 3 tap 5 5\nat 2 drag 0 0 100 200 4\nat 3 leave\n"
                                      "at 4 drag 10 10 10 10 20000000\n",
                                      script, error))
        << error;
    app::ScriptSchedule schedule(script);
    using K = app::ScriptCommand::Kind;
    struct Step {
        K kind;
        double x, y;
    };
    // Reduces a frame's commands to kind and position, the only parts compared here.
    auto at = [&](int frame) {
        std::vector<Step> steps;
        for (const app::ScriptCommand& c : schedule.commandsAt(frame))
            steps.push_back({c.kind, c.at.x, c.at.y});
        return steps;
    };
    // Exact comparison of doubles works because the expected positions, such as 100 / 4 = 25, are
    // whole numbers.
    auto same = [](const std::vector<Step>& got, const std::vector<Step>& want) {
        if (got.size() != want.size()) return false;
        for (std::size_t i = 0; i < got.size(); ++i)
            if (got[i].kind != want[i].kind || got[i].x != want[i].x || got[i].y != want[i].y)
                return false;
        return true;
    };
    EXPECT_TRUE(at(1).empty());
    // The drag from (0, 0) to (100, 200) in 4 steps presses on frame 2, moves by (25, 50) on each
    // of frames 3, 4 and 5, and lets go at the end point on frame 6.
    EXPECT_TRUE(same(at(2), {{K::Press, 0, 0}}));
    EXPECT_TRUE(same(at(3), {{K::Tap, 5, 5}, {K::Move, 25, 50}, {K::Leave, 0, 0}}));
    EXPECT_TRUE(same(at(4), {{K::Move, 50, 100}, {K::Press, 10, 10}}));
    EXPECT_TRUE(same(at(5), {{K::Move, 75, 150}, {K::Move, 10, 10}}));
    EXPECT_TRUE(same(at(6), {{K::Release, 100, 200}, {K::Move, 10, 10}}));
    // Twenty million steps later the long drag lets go; frames in between may go unasked.
    EXPECT_TRUE(same(at(20000003), {{K::Move, 10, 10}}));
    // Pressed on frame 4 with 20000000 steps, the drag ends on frame 4 + 20000000.
    EXPECT_TRUE(same(at(20000004), {{K::Release, 10, 10}}));
    EXPECT_TRUE(at(20000005).empty());
}

TEST(CommandLine, ReadsEveryOptionAndSaysWhatIsWrong) {
    fs::path dir = freshDir("args");
    // This folder has a symbols directory with nothing in it, while "nowhere" further down does
    // not exist at all; both must give the same message.
    fs::path noSymbols = dir / "empty-assets";
    fs::create_directories(noSymbols / "symbols");
    const std::string assets = GLINTORY_ASSET_DIR;

    app::CommandLine line;
    std::string error;
    // Options take their value as the next argument or after an equals sign. Zero frames is a
    // legal count, and the output folder is two levels deep, so its parent has to be made as well.
    ASSERT_TRUE(app::parseCommandLine(
        {"--headless", "--frames", "0", "--snapshot", "1,24", "--snapshot-every", "12", "--scale",
         "0.5", "--out", (dir / "new" / "folder").string(), "--api-host=127.0.0.1:9", "--verbose",
         "--no-speech"},
        assets, line, error))
        << error;
    EXPECT_TRUE(line.headless && line.verbose);
    EXPECT_EQ(line.options.frames, 0);
    EXPECT_EQ(line.options.snapshotFrames, (std::vector<int>{1, 24}));
    EXPECT_EQ(line.options.snapshotEvery, 12);
    EXPECT_EQ(line.options.scale, 0.5);
    EXPECT_FALSE(line.options.speech);
    EXPECT_TRUE(fs::is_directory(dir / "new" / "folder")) << "a missing output folder is made";
    // The host option is handed on as it was written, equals sign included.
    EXPECT_EQ(line.options.hostArgs, (std::vector<std::string>{"--api-host=127.0.0.1:9"}));

    // Each case pairs a refused command line with a piece of the message it must produce. The two
    // /proc cases separate a folder that exists but takes no files from one that cannot be
    // created.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--headless", "--frames", "abc"}, "--frames: \"abc\""},
        {{"--headless", "--frames", "-1"}, "--frames"},
        {{"--headless", "--frames", "100000001"}, "--frames"},
        {{"--headless", "--frames"}, "--frames: needs a value"},
        {{"--headless", "--snapshot", "1,,2"}, "--snapshot"},
        {{"--headless", "--snapshot", "3,"}, "--snapshot"},
        {{"--headless", "--snapshot-every", "0"}, "--snapshot-every"},
        {{"--headless", "--scale", "nan"}, "--scale: \"nan\""},
        {{"--headless", "--scale", "inf"}, "--scale: \"inf\""},
        {{"--headless", "--scale", "0"}, "--scale"},
        {{"--headless", "--scale", "-2"}, "--scale"},
        {{"--headless", "--scale", "9"}, "--scale"},          // beyond the largest snapshot
        {{"--headless", "--scale", "0.0001"}, "--scale"},     // no pixel at all
        {{"--headless", "--scale", "2x"}, "--scale"},
        {{"--headless", "--out", "/proc"}, "--out: cannot write"},
        {{"--headless", "--out", "/proc/no-such"}, "--out: cannot make"},
        {{"--assets", noSymbols.string()}, "holds no symbols"},
        {{"--headless", "--assets", (dir / "nowhere").string()}, "holds no symbols"},
        {{"--frames", "10"}, "--frames is for --headless runs"},
        {{"--no-speech"}, "--no-speech is for --headless runs"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
    };
    for (const Case& c : cases) {
        // A new result for each case keeps options read by an earlier one from carrying over.
        app::CommandLine parsed;
        std::string message;
        EXPECT_FALSE(app::parseCommandLine(c.args, assets, parsed, message)) << c.args.back();
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    fs::remove_all(dir);
}

TEST(HeadlessPicture, ShowsAPictureADarkenedCopyAndCjkTextWithAColouredSpan) {
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
    platform::CairoRenderer renderer;
    // The layout engine is shared by all text fields, so it is set before the clip is created and
    // its text measured.
    rt::TextField::setLayoutEngine(&renderer.textLayout());
    rt::Stage stage;
    auto fixture = library->createClip("HeadlessFixture");
    ASSERT_NE(fixture, nullptr);
    stage.root().addChild(fixture);
    rt::ColorTransform darker;
    // Only the three colour channels are scaled; alpha is left as it was.
    darker.redMultiplier = darker.greenMultiplier = darker.blueMultiplier = 0.7;
    fixture->getChildByName("darkened")->setColorTransform(darker);

    fs::path dir = freshDir("fixture");
    ASSERT_TRUE(platform::writePng(renderer, stage.buildRenderList(), 640, 960, 1, 0xFFFFFF,
                                   dir / "f.png"));
    // The engine belongs to the local renderer, so the shared pointer is cleared before the
    // renderer goes out of scope and would leave it dangling for later tests.
    rt::TextField::setLayoutEngine(nullptr);
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir / "f.png").c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    // Cairo asks for a flush before a surface's pixels are read directly.
    cairo_surface_flush(s);

    // The same spot of the picture, 320 pixels apart: plain on the left, darkened on the right. At
    // 0.7 the red 255 becomes 178.5 and the green 51 becomes 35.7, hence the tolerance of 3.
    Pixel frame = pixelAt(s, 18, 100),
          dark = pixelAt(s, 338, 100);  // the red-orange rim of the left lens
    EXPECT_NEAR(frame.r, 0xFF, 3);
    EXPECT_NEAR(frame.g, 0x33, 3);
    EXPECT_NEAR(dark.r, 0xFF * 0.7, 3);
    EXPECT_NEAR(dark.g, 0x33 * 0.7, 3);

    int red = 0, brown = 0;  // "小春" is drawn in #FF3300 after three characters in #412A13
    for (int y = 300; y < 380; ++y)
        for (int x = 20; x < 620; ++x) {
            Pixel p = pixelAt(s, x, y);
            // Each colour counts only where its part of the line should stand, so a span drawn in
            // the wrong place fails as well as one in the wrong colour. The limits admit #FF3300
            // (255, 51, 0) and #412A13 (65, 42, 19) but drop glyph edges that blend far towards
            // the white background.
            if (p.r > 200 && p.g < 90 && p.b < 60) red += x > 150 && x < 280;
            if (p.r < 100 && p.g < 70 && p.b < 40) brown += x < 160;
        }
    // The floor of 200 pixels asks for real glyph strokes, not a few stray dots, without tying the
    // test to exact glyph shapes.
    EXPECT_GT(red, 200);
    EXPECT_GT(brown, 200);
    cairo_surface_destroy(s);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glintory
