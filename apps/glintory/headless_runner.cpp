// The headless runner.
#include "apps/glintory/headless_runner.h"

#include <fstream>
#include <map>
#include <sstream>

#include "apps/glintory/game_root.h"
#include "apps/glintory/input_script.h"
#include "apps/glintory/save_file.h"
#include "game/common/seen_lines.h"
#include "game/save_keys.h"
#include "game/system/scene_controller.h"
#include "platform/cairo/cairo_renderer.h"
#include "platform/sim/sim_platform.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

namespace glintory::app {

namespace {

using Kind = platform::SimPlatform::InputKind;

/// The sim notifications, each request also written to the run's log with its frame, so a
/// script's run can be checked for the reminders it asked for.
class LoggedNotifications : public platform::Notifications {
public:
    // Keeps references only, so the wrapped backend, the log and the frame counter must outlive
    // this object.
    LoggedNotifications(platform::Notifications& inner, std::ostream& log, const int& frame)
        : inner_(inner), log_(log), frame_(frame) {}
    bool permitted() const override { return inner_.permitted(); }
    void schedule(int id, const std::string& title, const std::string& body,
                  std::int64_t delaySeconds) override {
        log_ << "headless: frame " << frame_ << ": notification " << id << " scheduled in "
             << delaySeconds << " s: \"" << title << "\" \"" << body << "\"\n";
        inner_.schedule(id, title, body, delaySeconds);
    }
    void cancelAll() override {
        log_ << "headless: frame " << frame_ << ": notifications cancelled\n";
        inner_.cancelAll();
    }
    void setBadge(int count) override {
        log_ << "headless: frame " << frame_ << ": badge " << count << "\n";
        inner_.setBadge(count);
    }

private:
    platform::Notifications& inner_;
    std::ostream& log_;
    // A reference, so each log line shows the run's current frame; a copy would stay at its first
    // value, 0.
    const int& frame_;
};

// Carries out one script command for `frame`. Pointer, key and wheel input goes through the sim's
// input calls, while clock settings, app events, timers, screen and settings act on the sim
// directly. A snapshot is only noted in `snaps`, because the picture can be taken only after the
// frame has been stepped.
void deliver(platform::SimPlatform& sim, const ScriptCommand& c, std::map<int, std::string>& snaps,
             int frame) {
    switch (c.kind) {
        case ScriptCommand::Kind::Press:
            return sim.queue(Kind::Press, c.at);
        case ScriptCommand::Kind::Move:
            return sim.queue(Kind::Move, c.at);
        case ScriptCommand::Kind::Release:
            return sim.queue(Kind::Release, c.at);
        case ScriptCommand::Kind::Tap:
            return sim.tap(c.at);
        case ScriptCommand::Kind::Leave:
            return sim.queue(Kind::Leave);
        case ScriptCommand::Kind::Activate:
            return sim.queue(Kind::Activate);
        case ScriptCommand::Kind::Deactivate:
            return sim.queue(Kind::Deactivate);
        case ScriptCommand::Kind::Exit:
            return sim.queue(Kind::Exit);
        case ScriptCommand::Kind::Clock:
            // Copies the amount instead of holding on to `c`, which lives in a list that
            // runHeadless drops after the frame's commands are delivered.
            return sim.queueAction([&sim, ms = c.ms] { sim.jump(ms); });
        case ScriptCommand::Kind::LocalTime:
            return sim.queueAction([&sim, c] { sim.clock.setLocalTime(c.hour, c.minute); });
        case ScriptCommand::Kind::Snapshot:
            // Replaces the empty name that --snapshot may have put there for the same frame. With
            // two snapshot commands in one frame, the later line wins.
            snaps[frame] = c.file;
            return;
        case ScriptCommand::Kind::Key:
        case ScriptCommand::Kind::Pad:
            // The parser puts a pad button in press.key, so keys and buttons share one path.
            return sim.key(c.press);
        case ScriptCommand::Kind::KeyDown:
        case ScriptCommand::Kind::PadDown:
            return sim.queueKey(c.press, true, c.repeat);
        case ScriptCommand::Kind::KeyUp:
        case ScriptCommand::Kind::PadUp:
            return sim.queueKey(c.press, false);
        case ScriptCommand::Kind::Wheel:
            return sim.wheel(c.steps);
        case ScriptCommand::Kind::Drag:
            return;  // the schedule hands out its steps
        // What happened between frames happens now, before the frame is stepped.
        case ScriptCommand::Kind::Now:
            // Frame 0 comes before the game exists, so both clocks are simply set. Later readings
            // go through setFrameClock.
            if (frame > 0) return sim.setFrameClock(c.millis, c.epochMs);
            sim.clock.setMillisSinceStart(c.millis);
            return sim.clock.setEpochMillis(c.epochMs);
        case ScriptCommand::Kind::Zone:
            return sim.clock.setUtcOffsetMinutes(c.zoneMinutes);
        case ScriptCommand::Kind::Random:
            sim.random = platform::SimRandom(c.seed);
            return;
        case ScriptCommand::Kind::AppActivate:
            return sim.app.activate();
        case ScriptCommand::Kind::AppDeactivate:
            return sim.app.deactivate();
        case ScriptCommand::Kind::AppExit:
            // As the window's close button: the game quits even if its handler did not.
            sim.app.exit();
            if (!sim.app.quitCode) sim.app.quit(0);
            return;
        case ScriptCommand::Kind::Timers:
            sim.timers.fireDue();
            return;
        case ScriptCommand::Kind::Screen:
            sim.device.edit().screenWidth = c.width;
            sim.device.edit().screenHeight = c.height;
            return;
        case ScriptCommand::Kind::Setting:
            sim.settings.values[c.key] = c.value;  // as the player had it, not a change of theirs
            return;
    }
}

// Looks at the whole script, so a snapshot planned after the last frame of the run still calls for
// an output folder.
bool hasSnapshotCommand(const InputScript& script) {
    for (const ScriptCommand& c : script.commands)
        if (c.kind == ScriptCommand::Kind::Snapshot) return true;
    return false;
}

}  // namespace

// Checks the input first, then prepares the sim and its stores, runs the game in an inner block,
// and writes the stores once that block has destroyed the game. Bad input returns 2 before the
// game is built.
int runHeadless(const HeadlessOptions& options, std::ostream& log) {
    InputScript script;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        // The comma expression writes the message and then yields 2 as the return value; the same
        // form is used for the other input errors.
        if (!in) return log << "headless: cannot read " << options.script << "\n", 2;
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        if (!parseInputScript(ss.str(), script, error))
            return log << "headless: " << options.script.filename().string() << " " << error
                       << "\n",
                   2;
    }
    // Also guarantees that `size` holds a value when the snapshot code below reads it.
    const auto size = snapshotSize(options.scale);
    if (!size) return log << "headless: no image has the scale " << options.scale << "\n", 2;
    // Done before the assets load, so an unusable folder ends the run early.
    if (!options.snapshotFrames.empty() || options.snapshotEvery > 0 ||
        hasSnapshotCommand(script)) {
        std::string error;
        if (!prepareOutputFolder(options.outDir, error))
            return log << "headless: " << error << "\n", 2;
    }
    std::vector<std::string> errors;
    auto library = loadGameAssets(options.assetDir, errors);
    // Asset problems are reported but do not stop the run here.
    for (auto& e : errors)
        log << "assets: " << e << "\n";

    platform::SimPlatform sim(options.assetDir);
    sim.speech.present = options.speech;
    // Pairs each start file with the store it fills. The same store names are used after the run,
    // so what --save loads goes to the store that --save-out reads.
    const std::pair<const std::filesystem::path*, std::string_view> startStores[] = {
        {&options.save, game::SAVE_STORE_NAME}, {&options.seen, game::SeenLines::STORE_NAME}};
    for (const auto& [path, name] : startStores) {
        if (path->empty()) continue;
        std::string text, error;
        if (!readWholeFile(path->string(), text))
            return log << "headless: cannot read " << *path << "\n", 2;
        auto store = sim.stores.open(std::string(name));
        if (!applySaveJson(text, *store, error))
            return log << "headless: " << path->filename().string() << ": " << error << "\n", 2;
        store->flush();
    }
    platform::CairoRenderer renderer;
    platform::CairoPngEncoder pngEncoder(&renderer);
    sim.backends().pngEncoder = &pngEncoder;
    // The text and hit-test hooks are static and point into `renderer`, so they are set before the
    // game is built and cleared at the end, while the renderer still exists.
    rt::TextField::setLayoutEngine(&renderer.textLayout());
    rt::Picture::setHitTester(&renderer.pictures());
    sim.backends().textLayout = &renderer.textLayout();
    sim.audio.setSoundDirectory(defaultSoundDir());
    sim.audio.setDefaultLength(1000);
    int frame = 0;
    LoggedNotifications notifications(sim.notifications, log, frame);
    // Must come before GameRoot is built, so that requests made during start-up are logged too, as
    // frame 0.
    sim.backends().notifications = &notifications;

    int code = 0, written = 0, ran = 0;
    std::string scene;
    {
        ScriptSchedule work(script);
        std::map<int, std::string> snaps;
        // Delivered before GameRoot exists, because its start-up sequence should already see the
        // scripted clock, random seed, screen and settings.
        for (const ScriptCommand& c : work.commandsAt(0))  // the clocks and numbers at the start
            deliver(sim, c, snaps, 0);
        rt::Stage stage;
        GameRoot root(sim.backends(), stage, *library,
                      loadSettings(options.hostArgs, options.assetDir));
        if (options.quitAtTitle) root.quitWhenTitleShows();
        // An empty name means the default frame-NNNN.png. These entries are made before the loop,
        // so a script's own name for the same frame overrides them.
        for (int f : options.snapshotFrames)
            snaps[f] = "";
        // A failed write is logged and left out of the count, but it does not change the exit
        // code.
        auto snapshot = [&](const std::string& name) {
            auto file = options.outDir / name;
            if (platform::writePng(renderer, stage.buildRenderList(), size->first, size->second,
                                   options.scale, 0x000000, file))
                ++written;
            else
                log << "headless: cannot write " << file.string() << "\n";
        };
        // With --frames 0 the game is built and torn down without a step. A quit during a step
        // ends the loop only at the next test, so that frame can still be logged and snapshotted.
        for (frame = 1; frame <= options.frames && !sim.app.quitCode; ++frame) {
            for (const ScriptCommand& c : work.commandsAt(frame))
                deliver(sim, c, snaps, frame);
            if (sim.app.quitCode) break;  // closed between frames
            sim.step(stage);
            ran = frame;
            // There is no Main when the sample scene is shown, and its scene controller may not be
            // set yet.
            if (game::Main* main = root.main(); main && main->sceneController) {
                std::string now = main->sceneController->getStartClass();
                // Logs a scene only when its name differs from the last one, so a scene that lasts
                // many frames gives one line.
                if (!now.empty() && now != scene)
                    log << "headless: frame " << frame << ": " << (scene = now) << "\n";
            }
            auto snap = snaps.find(frame);
            bool every = options.snapshotEvery > 0 && frame % options.snapshotEvery == 0;
            // A frame gives at most one image. With --snapshot 30 and --snapshot-every 10, frame
            // 30 meets both conditions and is written once.
            if (snap != snaps.end() || every) {
                char name[32];
                // Pads to four digits: frame 12 becomes frame-0012.png. Larger numbers simply get
                // longer, and 32 characters hold even the longest int.
                std::snprintf(name, sizeof name, "frame-%04d.png", frame);
                snapshot(snap != snaps.end() && !snap->second.empty() ? snap->second : name);
            }
        }
        frame = ran;  // what the game's teardown asks for is logged with the last frame
        // Stays 0 when the run used up its frames without the game quitting.
        if (sim.app.quitCode) code = *sim.app.quitCode;
    }
    // Runs after the inner block, so anything the game stores while it is being torn down is
    // included.
    const std::pair<const std::filesystem::path*, std::string_view> endStores[] = {
        {&options.saveOut, game::SAVE_STORE_NAME}, {&options.seenOut, game::SeenLines::STORE_NAME}};
    for (const auto& [path, name] : endStores) {
        if (path->empty()) continue;
        std::ofstream out(*path, std::ios::binary);
        out << saveToJson(*sim.stores.open(std::string(name)));
        if (!out) log << "headless: cannot write " << path->string() << "\n";
    }
    rt::TextField::setLayoutEngine(nullptr);
    rt::Picture::setHitTester(nullptr);
    log << "headless: ran " << ran << " frames, wrote " << written << " snapshots"
        << (sim.app.quitCode ? ", quit with " + std::to_string(code) : std::string())
        << (scene.empty() ? std::string() : ", on " + scene) << "\n";
    return code;
}

}  // namespace glintory::app
