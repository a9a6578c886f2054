// Reading and checking the glintory command line.
#include "apps/glintory/command_line.h"

#include <sstream>

#include "apps/glintory/data_paths.h"
#include "apps/glintory/input_script.h"
#include "apps/glintory/strict_number.h"

namespace glintory::app {

// Turns the argument list into a CommandLine in one pass and then checks the options against each
// other. The pass stores each option as it comes and stops at the first bad one, with the reason
// in `error`. Checks that depend on several options wait until the list is read, so the order of
// options does not matter to them. The output folder is prepared last, so an error found earlier
// leaves no new folder behind.
const char* const kUsage =
    "usage: glintory [--assets DIR] [--api-host H] [--push-host H] [--verbose]   play in a window\n"
    "                [--record FILE]\n"
    "       glintory --headless [--frames N] [--script FILE] [--out DIR]\n"
    "                [--snapshot F[,F...]] [--snapshot-every K] [--scale S] [--assets DIR]\n"
    "                [--save FILE.json] [--save-out FILE.json] [--seen FILE.json]\n"
    "                [--seen-out FILE.json] [--no-speech]\n"
    "       --quit-at-title ends either mode one frame after the title has started;\n"
    "       --no-web-views runs the window without ad pages;\n"
    "       --record writes what the player does in the window as a --script to replay,\n"
    "       and the save and the lines seen it starts from beside it (session.txt:\n"
    "       session.save.json, session.seen.json);\n"
    "       --verbose shows the game's trace lines in the window (headless runs always do)\n";

namespace {

namespace fs = std::filesystem;

// Serves two purposes in parseCommandLine: these options take a value, and they are refused
// without --headless. --no-speech is for headless runs too but has no value, so it is left out
// here and noted in its own branch.
bool needsHeadless(const std::string& option) {
    return option == "--frames" || option == "--script" || option == "--out" ||
           option == "--save" || option == "--save-out" || option == "--seen" ||
           option == "--seen-out" || option == "--snapshot" || option == "--snapshot-every" ||
           option == "--scale";
}

}  // namespace

// On false, `out` may be partly filled and should not be used.
bool parseCommandLine(const std::vector<std::string>& args, const fs::path& defaultAssets,
                      CommandLine& out, std::string& error) {
    HeadlessOptions& o = out.options;
    o.assetDir = defaultAssets;
    // outDir starts as ".", so its value alone cannot tell whether --out was given.
    bool outGiven = false;
    // The first headless-only option seen, kept for the error message. It is judged after the loop
    // because --headless may follow it: "--frames 10 --headless" is valid.
    std::string headlessOnly;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto fail = [&](const std::string& what) {
            error = a + ": " + what;
            return false;
        };
        std::string value;
        // Moves `i` on to the value, so the next round of the loop does not read it as an option.
        // `a` still refers to the option itself, which the messages in `fail` rely on.
        auto takeValue = [&] {
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        // Must agree with the branches below: one that reads `value` without being listed here
        // would get an empty string, and its argument would be read as the next option.
        bool takesValue = a == "--api-host" || a == "--push-host" || a == "--assets" ||
                          a == "--record" || needsHeadless(a);
        if (takesValue && !takeValue()) return fail("needs a value");
        if (needsHeadless(a) && headlessOnly.empty()) headlessOnly = a;

        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--quit-at-title") {
            o.quitAtTitle = true;
        } else if (a == "--no-web-views") {
            out.webViews = false;
        } else if (a == "--no-speech") {
            o.speech = false;
            if (headlessOnly.empty()) headlessOnly = a;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a later unknown option is still an error.
            out.help = true;
        } else if (a == "--api-host" || a == "--push-host") {
            // The two-word form is passed on as two entries and the "=" form below as one, just as
            // they were typed; loadSettings hands the list to the game's own host reader.
            o.hostArgs.push_back(a);
            o.hostArgs.push_back(value);
        } else if (a.starts_with("--api-host=") || a.starts_with("--push-host=")) {
            o.hostArgs.push_back(a);
        } else if (a == "--assets") {
            o.assetDir = value;
        } else if (a == "--record") {
            out.record = value;
        } else if (a == "--script") {
            o.script = value;
        } else if (a == "--save") {
            o.save = value;
        } else if (a == "--save-out") {
            o.saveOut = value;
        } else if (a == "--seen") {
            o.seen = value;
        } else if (a == "--seen-out") {
            o.seenOut = value;
        } else if (a == "--out") {
            o.outDir = value;
            outGiven = true;
        } else if (a == "--frames") {
            if (!parseWhole(value, 0, kMaxScriptFrame, o.frames))
                return fail("\"" + value + "\" is not a frame count from 0 to " +
                            std::to_string(kMaxScriptFrame));
        } else if (a == "--snapshot-every") {
            // Starts at 1, unlike --frames, because 0 in snapshotEvery means no regular snapshots.
            if (!parseWhole(value, 1, kMaxScriptFrame, o.snapshotEvery))
                return fail("\"" + value + "\" is not a frame count from 1 to " +
                            std::to_string(kMaxScriptFrame));
        } else if (a == "--snapshot") {
            // "10,20" adds frames 10 and 20. A second --snapshot adds to the list instead of
            // replacing it.
            std::stringstream list(value);
            for (std::string f; std::getline(list, f, ',');) {
                int frame = 0;
                if (!parseWhole(f, 1, kMaxScriptFrame, frame))
                    return fail("\"" + f + "\" is not a frame number from 1 to " +
                                std::to_string(kMaxScriptFrame));
                o.snapshotFrames.push_back(frame);
            }
            // getline gives no last item after a trailing comma, so "10," would pass as plain 10,
            // and an empty value would add nothing without an error.
            if (value.empty() || value.back() == ',') return fail("an empty frame number");
        } else if (a == "--scale") {
            double scale = 0;
            // Written as !(scale > 0) so that a NaN would fail too. A scale can be in range and
            // still give no image, so snapshotSize has the last word.
            if (!parseFinite(value, scale) || !(scale > 0) || scale > kMaxScale ||
                !snapshotSize(scale))
                return fail("\"" + value + "\" is not a scale above 0 and at most " +
                            std::to_string(int(kMaxScale)) + " that gives an image");
            o.scale = scale;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Help needs no assets and no valid mix of options, so it returns before those checks.
    if (out.help) return true;
    if (!out.headless && !headlessOnly.empty()) {
        error = headlessOnly + " is for --headless runs";
        return false;
    }
    if (out.headless && !out.record.empty()) {
        error = "--record is for the window (a headless run is its script already)";
        return false;
    }
    // Applies to both modes, and to the default folder as well as one given with --assets.
    if (!hasSymbols(o.assetDir)) {
        error = "--assets: " + o.assetDir.string() + " holds no symbols (symbols/*.json)";
        return false;
    }
    // Snapshot commands inside a script are not known yet, since the script has not been read;
    // runHeadless prepares the folder for those.
    bool snapshots = outGiven || !o.snapshotFrames.empty() || o.snapshotEvery > 0;
    if (out.headless && snapshots && !prepareOutputFolder(o.outDir, error)) {
        error = "--out: " + error;
        return false;
    }
    return true;
}

}  // namespace glintory::app
