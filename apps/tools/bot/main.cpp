// glintory-bot: plays a route of the game headless through the screen, or taps at random for a
// long time, and reports what it met.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "apps/glintory/game_root.h"
#include "apps/glintory/save_file.h"
#include "apps/tools/bot/route_player.h"
#include "apps/tools/bot/soak.h"

using namespace glintory;

namespace {

// Parses the options, loads the assets and the script guide, optionally puts a save into the
// store, then runs one of two modes on a single game session: a route player or a random soak.
// Both modes give a report with a summary, a JSON text and a pass flag, so the output steps at the
// end are shared. The save has to go in before the run, since the session accepts one only ahead
// of its first launch.
const char* kUsage =
    "usage: glintory-bot --route GIRL/FORM [--answers best|worst|seed:N]\n"
    "                    [--snapshots DIR --every K] [--report FILE.json]\n"
    "                    [--save FILE.json] [--save-out FILE.json] [--trace]\n"
    "                    [--dump-at F[,F...]]\n"
    "       glintory-bot --soak SEED --frames N [--lead-in F] [--report FILE.json]\n"
    "                    [--save FILE.json] [--trace] [--dump-at F[,F...]]\n"
    "       both take [--assets DIR]; GIRL is 1..4, FORM glasses or human\n";

int fail(const std::string& message) {
    std::cerr << "glintory-bot: " << message << "\n" << kUsage;
    return 2;
}

// "3/human" gives girl 3 with human true, and "3/glasses" gives human false. The size test comes
// first so that both leading characters exist. girl may already be set when the form turns out
// wrong, so use the outputs only after true.
bool parseRoute(const std::string& text, int& girl, bool& human) {
    if (text.size() < 3 || text[0] < '1' || text[0] > '4' || text[1] != '/') return false;
    girl = text[0] - '0';
    human = text.substr(2) == "human";
    return human || text.substr(2) == "glasses";
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps the line ends as they are in the text on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = app::defaultAssetDir(), report, save, saveOut;
    bot::RouteOptions route;
    bot::SoakOptions soak;
    bool routeMode = false, soakMode = false, trace = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i past the value it returns and exits with 2 when there is none, so the branches
        // below can use the result directly.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "glintory-bot: " << a << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--route") {
            routeMode = true;
            if (!parseRoute(value(), route.girl, route.human)) return fail("bad route");
        } else if (a == "--answers") {
            auto policy = bot::AnswerPolicy::parse(value());
            if (!policy) return fail("bad answer policy");
            route.answers = *policy;
        } else if (a == "--snapshots") {
            route.snapshots = value();
        } else if (a == "--every") {
            route.every = std::atoi(value().c_str());
        } else if (a == "--soak") {
            soakMode = true;
            // strtoull gives 0 for text that does not start with a number, so such a seed counts
            // as 0 and is not reported.
            soak.seed = std::strtoull(value().c_str(), nullptr, 10);
        } else if (a == "--frames") {
            soak.frames = std::strtoull(value().c_str(), nullptr, 10);
        } else if (a == "--lead-in") {
            soak.leadIn = std::strtoull(value().c_str(), nullptr, 10);
        } else if (a == "--report") {
            report = value();
        } else if (a == "--save") {
            save = value();
        } else if (a == "--save-out") {
            saveOut = value();
        } else if (a == "--assets") {
            assets = value();
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--dump-at") {
            // Asking for dumps turns tracing on as well. "10,200" puts the frames 10 and 200 into
            // the route's set, which the soak branch copies later, so the option works in both
            // modes and in any position.
            trace = true;
            std::stringstream list(value());
            for (std::string f; std::getline(list, f, ',');)
                route.dumpAt.insert(std::strtoull(f.c_str(), nullptr, 10));
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            return fail("unknown option " + a);
        }
    }
    // The flags are equal when neither or both modes were given; exactly one is needed.
    if (routeMode == soakMode) return fail("give --route or --soak");
    // The folder is made before the run starts, so it is there when the first picture is written.
    if (!route.snapshots.empty()) std::filesystem::create_directories(route.snapshots);

    std::vector<std::string> errors;
    auto library = app::loadGameAssets(assets, errors);
    bot::ScriptGuide guide(assets, errors);
    // Problems from loading the assets and from the guide share one list. They are printed as
    // warnings and the run goes on.
    for (const std::string& e : errors)
        std::cerr << "glintory-bot: " << e << "\n";
    bot::SessionOptions sessionOptions{assets};
    // A soak uses its seed for the game's random source too, so one number sets both; a route
    // keeps the session's default seed.
    if (soakMode) sessionOptions.seed = soak.seed;
    bot::GameSession session(*library, sessionOptions);
    if (!save.empty()) {
        std::string text, error;
        if (!app::readWholeFile(save.string(), text)) return fail("cannot read " + save.string());
        if (!session.startFrom(text, error)) return fail(save.string() + ": " + error);
    }

    bool passed;
    std::string json;
    if (routeMode) {
        // The trace stream is attached here and not during parsing, because the mode is known only
        // once all options are read.
        if (trace) route.trace = &std::cout;
        bot::RoutePlayer player(session, guide, route);
        bot::RouteReport r = player.play();
        std::cout << r.summary() << "\n";
        json = r.json();
        passed = r.passed();
    } else {
        if (trace) soak.trace = &std::cout;
        soak.dumpAt = route.dumpAt;
        bot::SoakReport r = bot::runSoak(session, guide, soak);
        std::cout << r.summary() << "\n";
        json = r.json();
        passed = r.passed();
    }
    if (!report.empty() && !writeFile(report, json))
        std::cerr << "glintory-bot: cannot write " << report.string() << "\n";
    // Writes the save as the medium holds it after the run, so values the game had not flushed are
    // not in the file.
    if (!saveOut.empty() && !writeFile(saveOut, session.savedJson()))
        std::cerr << "glintory-bot: cannot write " << saveOut.string() << "\n";
    // The exit code speaks for the run alone: a report or save that cannot be written prints a
    // message but does not change it. 2 is kept for a bad command line or an unusable save.
    return passed ? 0 : 1;
}
