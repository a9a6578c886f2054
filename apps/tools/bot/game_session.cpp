// The bot's game session.
#include "apps/tools/bot/game_session.h"

#include "apps/glintory/game_root.h"
#include "apps/glintory/save_file.h"
#include "game/save_keys.h"
#include "platform/cairo/cairo_renderer.h"
#include "platform/sim/sim_platform.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

namespace glintory::bot {

namespace {

using Kind = platform::SimPlatform::InputKind;

/// 1000/24 ms a frame without drift, as the sim platform counts it.
std::int64_t frameStartMs(std::uint64_t n) {
    // Runs the game as a series of simulated processes that share one store, one renderer and one
    // log, while launch builds a new platform, web, stage and root for each. Input calls queue
    // events on the simulated platform, and step then plays frames until the count is reached or
    // the process ends. Quitting, crashing, closing and killing all go through endProcess, which
    // saves the wall clock for the next launch and restarts the store. Input sent while no process
    // runs is ignored.
    return static_cast<std::int64_t>(n * 1000 / 24);
}

}  // namespace

bool LogLine::fault() const {
    return level != rt::LogLevel::Info || text.find("★ERROR:") != std::string::npos ||
           text.find("AD ERROR:") != std::string::npos;
}

/// The web as the game meets it: no server answers (every connection closes at once), so ads
/// never go live, and nothing leaves the process.
struct GameSession::Web {
    // http is declared before views because views is built on it. The simulated platform keeps
    // pointers to both, so this object has to live as long as the game uses those backends.
    explicit Web(platform::SimPlatform& sim)
        : http(sim.clock, sim.timers,
               [](const std::string&) { return platform::SimHttpAnswer{.dead = true}; }),
          views(http) {
        sim.backends().http = &http;
        sim.backends().webViews = &views;
    }
    platform::SimHttpClient http;
    platform::SimWebViewFactory views;
};

GameSession::GameSession(rt::AssetLibrary& library, SessionOptions options)
    : library_(library),
      options_(std::move(options)),
      renderer_(std::make_unique<platform::CairoRenderer>()),
      epochMs_(platform::SimClock::kDefaultEpochMs) {
    // Faults are counted as lines arrive, so faultCount needs no search of the log. The sink
    // captures this, which is why the destructor must put the previous one back.
    previousSink_ = rt::setLogSink([this](rt::LogLevel level, const std::string& text) {
        log_.push_back({frames_, level, text});
        if (log_.back().fault()) ++faults_;
    });
    rt::TextField::setLayoutEngine(&renderer_->textLayout());
    rt::Picture::setHitTester(&renderer_->pictures());
}

GameSession::~GameSession() {
    // The process ends while the sink, layout engine and hit tester are still in place, so lines
    // logged during its teardown still reach log_.
    endProcess();
    rt::TextField::setLayoutEngine(nullptr);
    rt::Picture::setHitTester(nullptr);
    rt::setLogSink(std::move(previousSink_));
}

bool GameSession::startFrom(const std::string& json, std::string& error) {
    auto tarn = stores_.open(std::string(game::SAVE_STORE_NAME));
    if (!app::applySaveJson(json, *tarn, error)) return false;
    // The flush puts the save on the medium; savedJson and storeSaved see only what has been
    // committed there.
    return tarn->flush();
}

std::string GameSession::savedJson() {
    platform::MemoryStore saved(std::string(game::SAVE_STORE_NAME), storeSaved());
    return app::saveToJson(saved);
}

void GameSession::launch() {
    endProcess();
    sim_ = std::make_unique<platform::SimPlatform>(options_.assetDir);
    // Each launch gets its own repeatable seed: with seed 24 the first process uses 24 and the
    // second 25, as launches_ goes up only further down.
    sim_->random = platform::SimRandom(options_.seed + static_cast<std::uint64_t>(launches_));
    sim_->clock.setEpochMillis(epochMs_);
    sim_->backends().stores = &stores_;
    sim_->backends().textLayout = &renderer_->textLayout();
    sim_->audio.setSoundDirectory(GLINTORY_SOUND_DIR);
    sim_->audio.setDefaultLength(1000);
    web_ = std::make_unique<Web>(*sim_);
    stage_ = std::make_unique<rt::Stage>();
    ++launches_;
    // Comes last because the root receives the backends and the stage, which must be set up by
    // then.
    root_ = std::make_unique<app::GameRoot>(sim_->backends(), *stage_, library_,
                                            app::loadSettings({}, options_.assetDir));
}

void GameSession::endProcess() {
    if (!sim_) return;
    // Must be read before the simulated platform goes, or the next launch would not continue from
    // this time.
    epochMs_ = sim_->clock.epochMillis();
    // Taken down in the reverse order of launch: the root uses the stage and the backends, and the
    // web uses the platform's clock and timers.
    root_.reset();
    stage_.reset();
    web_.reset();
    sim_.reset();
    // The next process reads the store from its medium.
    stores_.restart();
}

void GameSession::step(int frames) {
    for (int i = 0; i < frames && running(); ++i) {
        std::uint64_t n = sim_->framesStepped();
        try {
            sim_->step(*stage_);
        } catch (const std::exception& e) {
            // A fault nothing caught ends the process, as it would on the desktop.
            rt::logError(std::string("crash: ") + e.what());
            ++crashes_;
            endProcess();
            // The simulated platform no longer exists here, so the loop cannot go on. The crashed
            // frame is not added to simMs_ or frames_.
            return;
        }
        // Adds the difference of two rounded-down start times, so rounding does not pile up: the
        // first frames add 41, 42 and 42 ms, and 24 frames add exactly 1000.
        simMs_ += frameStartMs(n + 1) - frameStartMs(n);
        ++frames_;
        if (sim_->app.quitCode) {
            quitCode_ = sim_->app.quitCode;
            endProcess();
        }
    }
}

void GameSession::tap(rt::Point p) {
    if (running()) sim_->tap(p);
}
void GameSession::press(rt::Point p) {
    if (running()) sim_->queue(Kind::Press, p);
}
void GameSession::move(rt::Point p) {
    if (running()) sim_->queue(Kind::Move, p);
}
void GameSession::release(rt::Point p) {
    if (running()) sim_->queue(Kind::Release, p);
}
void GameSession::leave() {
    if (running()) sim_->queue(Kind::Leave);
}
void GameSession::deactivate() {
    if (running()) sim_->queue(Kind::Deactivate);
}
void GameSession::activate() {
    if (running()) sim_->queue(Kind::Activate);
}

void GameSession::waitMs(std::int64_t ms) {
    if (!running() || ms <= 0) return;
    // Counted at once, whereas the clocks jump when the queued action runs, in its place among the
    // other input.
    simMs_ += ms;
    sim_->queueAction([sim = sim_.get(), ms] { sim->jump(ms); });
}

void GameSession::shiftWallClock(std::int64_t ms) {
    if (!running()) return;
    sim_->queueAction(
        [sim = sim_.get(), ms] { sim->clock.setEpochMillis(sim->clock.epochMillis() + ms); });
}

// Returns false when no process was running, and also when the frames run out, after ending the
// process by force.
bool GameSession::close(int frames) {
    if (!running()) return false;
    sim_->queue(Kind::Exit);
    for (int i = 0; i < frames && running(); ++i)
        step();
    if (!running()) return true;
    endProcess();
    return false;
}

void GameSession::kill() {
    if (!running()) return;
    endProcess();
}

Screen GameSession::screen() {
    // An empty stage stands in while no process runs, so the Screen always has a stage to refer
    // to.
    static rt::Stage none;
    return Screen(stage_ ? *stage_ : none);
}

bool GameSession::snapshot(const std::filesystem::path& file, double scale) {
    if (!stage_) return false;
    // Adding 0.5 before the cast rounds to the nearest pixel instead of down.
    int w = int(rt::Stage::kWidth * scale + 0.5), h = int(rt::Stage::kHeight * scale + 0.5);
    return platform::writePng(*renderer_, stage_->buildRenderList(), w, h, scale, 0x000000, file);
}

platform::MemoryStore::Map GameSession::storeNow() {
    platform::MemoryStore::Map all;
    auto tarn = stores_.openMemory(std::string(game::SAVE_STORE_NAME));
    for (const std::string& key : tarn->keys())
        if (auto v = tarn->get(key)) all[key] = *v;
    return all;
}

platform::MemoryStore::Map GameSession::storeSaved() {
    return stores_.openMemory(std::string(game::SAVE_STORE_NAME))->committedSnapshot();
}

}  // namespace glintory::bot
