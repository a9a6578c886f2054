// A window session played with real input (XTest, a virtual controller) and recorded, then
// replayed headless from the save it started from: the replay's last frame is the window's.
#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/glintory/game_root.h"
#include "apps/glintory/headless_runner.h"
#include "apps/glintory/save_file.h"
#include "apps/glintory/session_recorder.h"
#include "fresh_dir.h"
#include "game/common/seen_lines.h"
#include "game/save_keys.h"
#include "game/system/scene_controller.h"
#include "platform/desktop/desktop_platform.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"
#include "x_gesture.h"  // last: Xlib's macros would clash with the headers above
#undef KeyPress         // Xlib's event number, which would hide the stage's key type

namespace glintory {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kDeadHosts{"--api-host", "127.0.0.1:9", "--push-host",
                                          "127.0.0.1:9"};

/// The stage's pixels as the window last drew them (RGB), the letterbox cut away; empty unless
/// the stage is drawn at scale 1.
std::vector<std::uint32_t> windowStagePixels(const platform::StageCanvas& canvas) {
    const platform::CanvasLayout& layout = canvas.layout();
    cairo_surface_t* surface = canvas.surface();
    if (!surface || layout.scale != 1) return {};
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int left = static_cast<int>(layout.offsetX), top = static_cast<int>(layout.offsetY);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < rt::Stage::kHeight; ++y) {
        auto row = reinterpret_cast<const std::uint32_t*>(data + (top + y) * stride);
        for (int x = 0; x < rt::Stage::kWidth; ++x)
            pixels.push_back(row[left + x] & 0xFFFFFF);
    }
    return pixels;
}

std::vector<std::uint32_t> pngPixels(const fs::path& file) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    std::vector<std::uint32_t> pixels;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_width(image) == rt::Stage::kWidth &&
        cairo_image_surface_get_height(image) == rt::Stage::kHeight) {
        const int stride = cairo_image_surface_get_stride(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        for (int y = 0; y < rt::Stage::kHeight; ++y) {
            auto row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < rt::Stage::kWidth; ++x)
                pixels.push_back(row[x] & 0xFFFFFF);
        }
    }
    cairo_surface_destroy(image);
    return pixels;
}

/// Hands the recorder what the window tells it, and keeps what reached the game for the player
/// to wait on.
struct Witness : platform::SessionTap {
    platform::SessionTap& recorder;
    std::vector<std::string> keys;  ///< "Tab up", "PadDown down"
    explicit Witness(platform::SessionTap& r) : recorder(r) {}
    bool heard(const std::string& key) const {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    void tickStarts() override { recorder.tickStarts(); }
    void tickEnds() override { recorder.tickEnds(); }
    void appEvent(platform::TappedAppEvent event) override { recorder.appEvent(event); }
    void timersWake() override { recorder.timersWake(); }
    void timersFired(int count) override { recorder.timersFired(count); }
    void pointer(platform::TappedPointer kind, rt::Point at) override {
        recorder.pointer(kind, at);
    }
    void key(rt::KeyPress press, bool down, bool repeat) override {
        recorder.key(press, down, repeat);
        if (!repeat) keys.push_back(rt::keyName(press) + (down ? " down" : " up"));
    }
    void wheel(double steps) override { recorder.wheel(steps); }
};

/// Plays the window as a player would: once the title's animation is over, the pointer goes to
/// 新的游戏 and clicks it; when the next scene has come, a drag, a wheel notch, the
/// controller's pad and keys follow, and Ctrl+Q closes the window. Each step waits for the last to
/// have reached the game.
struct Player {
    platform::GtkHost& host;
    app::GameRoot& root;
    const Witness& witness;
    SDL_Joystick* pad;
    int step = 0;
    std::uint64_t readyAt = 0;

    std::string scene() const {
        auto* controller = root.main() ? root.main()->sceneController.get() : nullptr;
        return controller ? controller->getStartClass() : "";
    }
    /// Whether the game is where the next step may be played.
    bool ready() {
        switch (step) {
            case 0:  // the title, its animation over
            case 1:  // the scene after it, a moment in
                if (readyAt == 0 && !scene().empty() && (step == 0) == (scene() == "TitleScene"))
                    readyAt = host.ticks() + 30;
                return readyAt != 0 && host.ticks() >= readyAt;
            case 2:
                return !pad || witness.heard("PadDown down");
            case 3:
                return !pad || witness.heard("PadDown up");
            case 4:
                return witness.heard("Down up");
            default:
                return false;
        }
    }
    bool onBeat() {
        if (!ready()) return true;
        readyAt = 0;
        const platform::StageFit fit = host.fit();
        test::XGesture gesture(host.drawingArea());
        auto at = [&](double x, double y) {
            rt::Point p = fit.toWidget(rt::Point{x, y});
            gesture.moveTo(p.x, p.y);
        };
        switch (step++) {
            case 0:
                at(300, 700);
                at(320, 780);
                gesture.button(true);
                gesture.button(false);
                break;
            case 1:
                at(200, 500);
                gesture.button(true);
                for (int i = 1; i <= 3; ++i)
                    at(200 + 20 * i, 500 + 5 * i);
                gesture.button(false);
                gesture.wheel(true);
                if (pad) SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
                break;
            case 2:
                if (pad) SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0);
                break;
            case 3:
                // Keys that move the focus ring and press nothing (a press could open the
                // desktop's share dialog, which would take the keyboard).
                gesture.key(XK_Tab);
                gesture.key(XK_Down);
                break;
            case 4:
                gesture.key(XK_q, true);  // the window closes: the beat ends with the loop
                return false;
        }
        return true;
    }
    bool timedOut = false;
};

TEST(WindowRecord, ARecordedSessionReplaysHeadlessToTheWindowsLastFrame) {
    const fs::path dir = test::freshDir("window-record");
    platform::DesktopOptions options;
    options.assetDir = GLINTORY_ASSET_DIR;
    options.storeDir = dir / "data";
    options.window.width = 700;  // the stage at scale 1 with a letterbox either side
    options.window.height = 960;
    std::string error;
    auto desktop = platform::DesktopPlatform::create(options, &error);
    ASSERT_NE(desktop, nullptr) << error;
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) GTEST_SKIP() << "needs an X11 display";
    desktop->backends().webViews = nullptr;
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
    rt::TextField::setLayoutEngine(&desktop->renderer().textLayout());
    rt::Picture::setHitTester(&desktop->renderer().pictures());
    desktop->backends().textLayout = &desktop->renderer().textLayout();

    const fs::path script = dir / "session.txt";
    auto& stores = *desktop->backends().stores;
    auto recorder = app::SessionRecorder::open(
        script, desktop->clock(), *stores.open(std::string(game::SAVE_STORE_NAME)),
        *stores.open(std::string(game::SeenLines::STORE_NAME)), error);
    ASSERT_NE(recorder, nullptr) << error;
    Witness witness(*recorder);
    desktop->setSessionTap(&witness);
    recorder->installInto(desktop->backends());
    // A controller SDL makes itself, found by the window as it starts.
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    SDL_Joystick* pad = device < 0 ? nullptr : SDL_JoystickOpen(device);
    if (!pad) ADD_FAILURE() << "no virtual controller: " << SDL_GetError();
    int code = -1;
    {
        rt::Stage stage;
        app::GameRoot root(desktop->backends(), stage, *library,
                           app::loadSettings(kDeadHosts, GLINTORY_ASSET_DIR));
        Player player{desktop->host(), root, witness, pad};
        guint beat = g_timeout_add(
            10, [](gpointer p) -> gboolean { return static_cast<Player*>(p)->onBeat(); }, &player);
        // Only a session that stalls ends here: a wait is for the game, never for the clock.
        guint guard = g_timeout_add_seconds(
            120,
            [](gpointer p) -> gboolean {
                auto* player = static_cast<Player*>(p);
                player->timedOut = true;
                player->host.quit(3);
                return G_SOURCE_REMOVE;
            },
            &player);
        code = desktop->run(stage);
        if (!player.timedOut) g_source_remove(guard);
        if (player.step < 5) g_source_remove(beat);
        ASSERT_FALSE(player.timedOut)
            << "the session stalled at step " << player.step << " in " << player.scene();
    }
    if (pad) SDL_JoystickClose(pad);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    ASSERT_EQ(code, 0);
    const int frames = recorder->frames();
    EXPECT_EQ(std::uint64_t(frames), desktop->host().ticks());
    const std::vector<std::uint32_t> window = windowStagePixels(desktop->host().canvas());
    ASSERT_FALSE(window.empty()) << "the window did not draw the stage at scale 1";
    desktop->setSessionTap(nullptr);
    recorder.reset();
    desktop.reset();
    rt::TextField::setLayoutEngine(nullptr);
    rt::Picture::setHitTester(nullptr);

    std::string text;
    ASSERT_TRUE(app::readWholeFile(script.string(), text));
    for (const char* seen :
         {"at 0 now ", "at 0 random ", " app activate", " press ", " release ", " move ",
          " wheel 1", " keydown Tab", " keyup Down", " paddown Down", " padup Down", " app exit"})
        EXPECT_NE(text.find(seen), std::string::npos) << seen << " in\n" << text;

    app::HeadlessOptions replay;
    replay.assetDir = GLINTORY_ASSET_DIR;
    replay.frames = frames;
    replay.script = script;
    replay.save = app::startingSavePath(script);
    replay.seen = app::startingSeenPath(script);
    replay.outDir = dir;
    replay.snapshotFrames = {frames};
    replay.hostArgs = kDeadHosts;
    std::stringstream log;
    EXPECT_EQ(app::runHeadless(replay, log), 0) << log.str();
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.png", frames);
    const std::vector<std::uint32_t> headless = pngPixels(dir / name);
    ASSERT_EQ(headless.size(), window.size()) << log.str();
    std::size_t differ = 0;
    for (std::size_t i = 0; i < window.size(); ++i)
        differ += window[i] != headless[i];
    EXPECT_EQ(differ, 0u) << "pixels differ of the last frame, " << frames << "\n" << log.str();
    if (differ == 0) fs::remove_all(dir);  // kept to be looked at otherwise
}

}  // namespace
}  // namespace glintory
