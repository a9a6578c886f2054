// glintory-content-lint: lints the script files, the text master and the asset names they use;
// prints every problem and what a player reads, and exits 1 on any problem. --talk-width checks
// the talk lines against a window of that width at 24 px instead of the asset library's.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <numeric>
#include <string>

#include "apps/glintory/game_root.h"
#include "apps/tools/content_lint/content_lint.h"

using namespace glintory;

namespace {

// Turns the command line into options and a directory, runs lintContent once and prints what it
// returns. Problems come first, then warnings, notes, the count tables and a closing total. The
// exit status is 2 for a wrong command line, 1 when the result is not ok and 0 otherwise. Results
// go to standard output and usage errors to standard error.
constexpr int kColumn = 9;

// Pads on the left to 9 places; a longer number is not cut but pushes the columns to its right.
std::string column(std::size_t n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*zu", kColumn, n);
    return buffer;
}

std::string column(const char* heading) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*s", kColumn, heading);
    return buffer;
}

// The separator is added only once something is in the text, so 3, 5 becomes "3, 5"; an empty list
// gives "none".
std::string joined(const std::vector<std::size_t>& values) {
    std::string out;
    for (std::size_t v : values)
        out += (out.empty() ? "" : ", ") + std::to_string(v);
    return out.empty() ? "none" : out;
}

void printCounts(const lint::ContentCounts& counts) {
    using lint::ContentCounts;
    std::cout << "rows per file:\n";
    for (const ContentCounts::File& f : counts.files)
        std::cout << "  " << f.file << ": " << f.rows << " rows, " << f.talkRows << " talk rows, "
                  << f.characters << " characters shown\n";
    std::cout << "characters of shown text per girl and route:\n ";
    for (const char* route : ContentCounts::ROUTE_NAMES)
        std::cout << column(route);
    std::cout << column("total") << "  girl\n";
    std::array<std::size_t, ContentCounts::RouteCount> totals{};
    // Girls are numbered from 1, so element 0 of perGirl and girlNames is not printed.
    for (std::size_t g = 1; g <= 4; ++g) {
        std::cout << " ";
        const auto& routes = counts.perGirl[g];
        for (std::size_t r = 0; r < routes.size(); ++r) {
            std::cout << column(routes[r]);
            totals[r] += routes[r];
        }
        std::cout << column(std::accumulate(routes.begin(), routes.end(), std::size_t{0})) << "  "
                  << g << " " << counts.girlNames[g] << "\n";
    }
    std::cout << " ";
    for (std::size_t t : totals)
        std::cout << column(t);
    std::cout << column(std::accumulate(totals.begin(), totals.end(), std::size_t{0}))
              << "  all girls\n";
    // Adding 0.5 before the cast rounds to the nearest pixel: 511.6 prints as 512.
    std::cout << "dreams (shared by the girls): " << counts.dreamCharacters << " characters\n"
              << "text master talk tables: " << counts.textMasterCharacters << " characters\n"
              << "opening talk sections, rows each: " << joined(counts.openingSections)
              << "; after the choice: " << joined(counts.openingSections2) << "\n"
              << "asset names: " << counts.namesInLibrary << " in the asset library, "
              << counts.namesInManifestOnly << " only in the content manifest\n"
              << "widest talk line: " << static_cast<int>(counts.widestLine + 0.5) << " px ("
              << counts.widestLineText << ")\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    lint::ContentLintOptions options;
    // A lone --talk-width without a value skips this block and ends in the usage message below, as
    // it starts with "-".
    if (args.size() >= 2 && args[0] == "--talk-width") {
        char* end = nullptr;
        double width = std::strtod(args[1].c_str(), &end);
        // The whole argument must be a number: "480px" stops at 'p' and is refused. An empty
        // argument gives 0 and fails the range, and writing the range negated also refuses NaN.
        if (*end != '\0' || !(width > 0 && width < 10000)) {
            std::cerr << "--talk-width wants a width in points, not \"" << args[1] << "\"\n";
            return 2;
        }
        options.talkWindow = lint::TalkWindowField{"a " + args[1] + "-point window", width};
        // Removes the option and its value, so the directory, if given, is now args[0].
        args.erase(args.begin(), args.begin() + 2);
    }
    // At most one argument may remain, and one that starts with "-" is taken for an unknown
    // option, not a directory.
    if (args.size() > 1 || (args.size() == 1 && args[0].starts_with("-"))) {
        std::cerr << "usage: glintory-content-lint [--talk-width POINTS] [ASSET_DIR]\n";
        return 2;
    }
    std::filesystem::path dir =
        args.empty() ? app::defaultAssetDir() : std::filesystem::path(args[0]);
    lint::ContentLintResult result = lint::lintContent(dir, options);
    for (const lint::ContentProblem& p : result.problems)
        std::cout << "error: " << p.text() << "\n";
    for (const lint::ContentProblem& p : result.warnings)
        std::cout << "warning: " << p.text() << "\n";
    for (const std::string& note : result.notes)
        std::cout << "note: " << note << "\n";
    printCounts(result.counts);
    std::cout << result.problems.size() << " problems, " << result.warnings.size() << " warnings\n";
    // The printed number of warnings does not enter the status here; only result.ok() decides it.
    return result.ok() ? 0 : 1;
}
