// The headless runner.
#include "apps/glintory/headless_runner.h"

#include <fstream>
#include <map>
#include <sstream>

#include "apps/glintory/game_root.h"
#include "apps/glintory/input_script.h"
#include "apps/glintory/save_file.h"
#include "game/save_keys.h"
#include "game/system/scene_controller.h"
#include "platform/cairo/cairo_renderer.h"
#include "platform/sim/sim_platform.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

namespace glintory::app {

namespace {

using Kind = platform::SimPlatform::InputKind;

/// Turns the script into per-frame work: a drag becomes a press, moves and a release.
std::multimap<int, ScriptCommand> schedule(const InputScript& script) {
    std::multimap<int, ScriptCommand> byFrame;
    for (const ScriptCommand& c : script.commands) {
        if (c.kind != ScriptCommand::Kind::Drag) {
            byFrame.emplace(c.frame, c);
            continue;
        }
        ScriptCommand press = c, release = c;
        press.kind = ScriptCommand::Kind::Press;
        byFrame.emplace(c.frame, press);
        for (int i = 1; i < c.frames; ++i) {
            ScriptCommand move = c;
            move.kind = ScriptCommand::Kind::Move;
            double t = double(i) / c.frames;
            move.at = {c.at.x + (c.to.x - c.at.x) * t, c.at.y + (c.to.y - c.at.y) * t};
            byFrame.emplace(c.frame + i, move);
        }
        release.kind = ScriptCommand::Kind::Release;
        release.at = c.to;
        byFrame.emplace(c.frame + c.frames, release);
    }
    return byFrame;
}

}  // namespace

int runHeadless(const HeadlessOptions& options, std::ostream& log) {
    InputScript script;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) return log << "headless: cannot read " << options.script << "\n", 2;
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        if (!parseInputScript(ss.str(), script, error))
            return log << "headless: " << options.script.filename().string() << " " << error
                       << "\n",
                   2;
    }
    std::vector<std::string> errors;
    auto library = loadGameAssets(options.assetDir, errors);
    for (auto& e : errors)
        log << "assets: " << e << "\n";

    platform::SimPlatform sim(options.assetDir);
    if (!options.save.empty()) {
        std::string text, error;
        if (!readWholeFile(options.save.string(), text))
            return log << "headless: cannot read " << options.save << "\n", 2;
        auto tarn = sim.stores.open(std::string(game::SAVE_STORE_NAME));
        if (!applySaveJson(text, *tarn, error))
            return log << "headless: " << options.save.filename().string() << ": " << error << "\n",
                   2;
        tarn->flush();
    }
    platform::CairoRenderer renderer;
    platform::CairoPngEncoder pngEncoder(&renderer);
    sim.backends().pngEncoder = &pngEncoder;
    rt::TextField::setLayoutEngine(&renderer.textLayout());
    rt::Picture::setHitTester(&renderer.pictures());
    sim.backends().textLayout = &renderer.textLayout();
    sim.audio.setSoundDirectory(GLINTORY_SOUND_DIR);
    sim.audio.setDefaultLength(1000);

    int code = 0, written = 0, ran = 0;
    std::string scene;
    {
        rt::Stage stage;
        GameRoot root(sim.backends(), stage, *library,
                      loadSettings(options.hostArgs, options.assetDir));
        if (options.quitAtTitle) root.quitWhenTitleShows();
        auto work = schedule(script);
        std::map<int, std::string> snaps;
        for (int f : options.snapshotFrames)
            snaps[f] = "";
        auto snapshot = [&](const std::string& name) {
            auto file = options.outDir / name;
            int w = int(rt::Stage::kWidth * options.scale + 0.5),
                h = int(rt::Stage::kHeight * options.scale + 0.5);
            if (platform::writePng(renderer, stage.buildRenderList(), w, h, options.scale, 0x000000,
                                   file))
                ++written;
            else
                log << "headless: cannot write " << file.string() << "\n";
        };
        for (int frame = 1; frame <= options.frames && !sim.app.quitCode; ++frame) {
            auto [from, to] = work.equal_range(frame);
            for (auto it = from; it != to; ++it) {
                const ScriptCommand& c = it->second;
                switch (c.kind) {
                    case ScriptCommand::Kind::Press:
                        sim.queue(Kind::Press, c.at);
                        break;
                    case ScriptCommand::Kind::Move:
                        sim.queue(Kind::Move, c.at);
                        break;
                    case ScriptCommand::Kind::Release:
                        sim.queue(Kind::Release, c.at);
                        break;
                    case ScriptCommand::Kind::Tap:
                        sim.tap(c.at);
                        break;
                    case ScriptCommand::Kind::Leave:
                        sim.queue(Kind::Leave);
                        break;
                    case ScriptCommand::Kind::Activate:
                        sim.queue(Kind::Activate);
                        break;
                    case ScriptCommand::Kind::Deactivate:
                        sim.queue(Kind::Deactivate);
                        break;
                    case ScriptCommand::Kind::Exit:
                        sim.queue(Kind::Exit);
                        break;
                    case ScriptCommand::Kind::Clock:
                        sim.queueAction([&sim, ms = c.ms] { sim.jump(ms); });
                        break;
                    case ScriptCommand::Kind::LocalTime:
                        sim.queueAction([&sim, c] { sim.clock.setLocalTime(c.hour, c.minute); });
                        break;
                    case ScriptCommand::Kind::Snapshot:
                        snaps[frame] = c.file;
                        break;
                    case ScriptCommand::Kind::Drag:
                        break;
                }
            }
            sim.step(stage);
            ran = frame;
            if (game::Main* main = root.main(); main && main->sceneController) {
                std::string now = main->sceneController->getStartClass();
                if (!now.empty() && now != scene)
                    log << "headless: frame " << frame << ": " << (scene = now) << "\n";
            }
            auto snap = snaps.find(frame);
            bool every = options.snapshotEvery > 0 && frame % options.snapshotEvery == 0;
            if (snap != snaps.end() || every) {
                char name[32];
                std::snprintf(name, sizeof name, "frame-%04d.png", frame);
                snapshot(snap != snaps.end() && !snap->second.empty() ? snap->second : name);
            }
        }
        if (sim.app.quitCode) code = *sim.app.quitCode;
    }
    if (!options.saveOut.empty()) {
        std::ofstream out(options.saveOut, std::ios::binary);
        out << saveToJson(*sim.stores.open(std::string(game::SAVE_STORE_NAME)));
        if (!out) log << "headless: cannot write " << options.saveOut.string() << "\n";
    }
    rt::TextField::setLayoutEngine(nullptr);
    rt::Picture::setHitTester(nullptr);
    log << "headless: ran " << ran << " frames, wrote " << written << " snapshots"
        << (sim.app.quitCode ? ", quit with " + std::to_string(code) : std::string())
        << (scene.empty() ? std::string() : ", on " + scene) << "\n";
    return code;
}

}  // namespace glintory::app
