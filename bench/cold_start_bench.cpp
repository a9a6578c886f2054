// Cold start: from process start to the first drawn title frame, headless and in a window
// (without web-view processes). Each iteration starts the game afresh as its own process.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Measures a whole run of the game as a child process, from just before the launch until it exits.
// runGame clears the save folder, spawns the game and waits; measure times that call and hands the
// seconds to the benchmark library; the two benchmarks differ in their arguments and in the
// window's need for a display. A nonzero exit code stops the measurement with an error.
extern char** environ;

namespace {

/// Runs the game with `args` and a fresh save folder; the exit code.
int runGame(std::vector<std::string> args, const std::string& dataHome) {
    std::vector<std::string> all = {GLINTORY_GAME_PATH};
    all.insert(all.end(), args.begin(), args.end());
    // argv points into the strings of all, which must stay unchanged until the spawn; the list has
    // to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::filesystem::remove_all(dataHome);
    // Must come before the spawn, since the child gets its environment from environ.
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and gives -1, so measure treats it as a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void measure(benchmark::State& state, const std::vector<std::string>& args) {
    std::string data = (std::filesystem::temp_directory_path() / "glintory-cold-start").string();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int code = runGame(args, data);
        auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) {
            state.SkipWithError("the game did not reach the title");
            break;
        }
        // Both benchmarks use manual time, so this value is what gets reported; it includes
        // clearing the folder and the spawn.
        state.SetIterationTime(seconds);
    }
}

void BM_ColdStartHeadless(benchmark::State& state) {
    measure(state, {"--headless", "--frames", "200", "--quit-at-title"});
}
BENCHMARK(BM_ColdStartHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ColdStartWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    measure(state, {"--quit-at-title", "--no-web-views"});
}
BENCHMARK(BM_ColdStartWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
