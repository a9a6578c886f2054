// Reading aloud in the window through a speech-dispatcher of the test's own (on a private socket
// and runtime folder, espeak-ng's voices, sound to libao's null device): the option kept in the
// settings file is on, a Mandarin voice is chosen, a line is said to its end as the service
// reports it, and a cut-off line stops at once; without the service the option is unavailable.
#include <glib.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/common/reading_comforts.h"
#include "platform/desktop/desktop_platform.h"
#include "runtime/log.h"
#include "tests/apps/window/test_desktop.h"

extern char** environ;

namespace glintory {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kServiceProgram = "/usr/bin/speech-dispatcher";
constexpr const char* kModulesConfig = "/etc/speech-dispatcher/modules/espeak-ng.conf";

/// A speech-dispatcher that lives for one test, ended by its process id.
class PrivateSpeechService {
public:
    explicit PrivateSpeechService(const fs::path& root) : root_(root) {
        fs::create_directories(root_ / "conf" / "modules");
        fs::create_directories(root_ / "run");
        fs::create_directories(root_ / "home");
        std::ofstream(root_ / "conf" / "speechd.conf")
            << "LogLevel 2\nAudioOutputMethod \"libao\"\n"
               "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
               "DefaultModule espeak-ng\n";
        std::error_code ec;
        fs::copy_file(kModulesConfig, root_ / "conf" / "modules" / "espeak-ng.conf", ec);
        // libao reads its driver from the home folder: sound goes nowhere, at once.
        std::ofstream(root_ / "home" / ".libao") << "default_driver=null\n";
    }
    ~PrivateSpeechService() { stop(); }

    fs::path socket() const { return root_ / "run" / "speechd.sock"; }

    /// Starts the service and waits until its socket stands; empty, or what went wrong.
    std::string start() {
        std::vector<std::string> args = {kServiceProgram,
                                         "--run-single",
                                         "--timeout",
                                         "0",
                                         "--communication-method",
                                         "unix_socket",
                                         "--socket-path",
                                         socket().string(),
                                         "--config-dir",
                                         (root_ / "conf").string(),
                                         "--log-dir",
                                         (root_ / "run").string(),
                                         "--pid-file",
                                         (root_ / "run" / "speechd.pid").string()};
        std::vector<std::string> env = {"HOME=" + (root_ / "home").string(),
                                        "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
                                        "PATH=/usr/bin:/bin"};
        std::vector<char*> argv, envp;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        // Its log goes to its own folder; what it writes to the terminal, nowhere.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        int spawned =
            posix_spawn(&pid_, kServiceProgram, &quiet, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) return "speech-dispatcher would not start";
        for (auto until = Clock::now() + std::chrono::seconds(10); Clock::now() < until;) {
            if (fs::exists(socket())) return "";
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return "speech-dispatcher ended at once (status " + std::to_string(status) + ")";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "speech-dispatcher made no socket in ten seconds";
    }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 250 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }

private:
    fs::path root_;
    pid_t pid_ = -1;
};

class WindowReadAloud : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("glintory-read-aloud-" + std::to_string(getpid()));
    std::vector<std::string> logged;
    rt::LogSink previous;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "settings.conf") << "read_aloud = true\n";
        previous = rt::setLogSink(
            [this](rt::LogLevel, const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        rt::setLogSink(previous);
        ::unsetenv("SPEECHD_ADDRESS");
        fs::remove_all(dir);
    }

    std::unique_ptr<platform::DesktopPlatform> open() { return test::openTestDesktop(dir); }

    bool loggedLine(const std::string& part) const {
        for (const std::string& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(WindowReadAloud, ALineIsSaidToTheEndTheServiceReportsAndACutOffLineStopsAtOnce) {
    if (!fs::exists(kServiceProgram)) GTEST_SKIP() << "speech-dispatcher is not installed";
    PrivateSpeechService service(dir / "speechd");
    std::string trouble = service.start();
    ASSERT_TRUE(trouble.empty()) << trouble;
    ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + service.socket().string()).c_str(), 1);
    auto desktop = open();
    ASSERT_NE(desktop, nullptr);
    game::ReadingComforts reading(desktop->backends());
    ASSERT_TRUE(reading.speechAvailable());
    EXPECT_TRUE(reading.settings().readAloud) << "the choice kept in the settings file";
    platform::Speech* voice = reading.voice();
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(loggedLine("read aloud: speech-dispatcher, language"));
    EXPECT_FALSE(loggedLine("no Mandarin voice")) << "espeak-ng speaks Mandarin";

    // Said in the window's main loop, as the game says its lines.
    struct Heard {
        double saidInSeconds = -1;
        bool speakingAfterCut = true;
        double secondSaidInSeconds = -1;
    } heard;
    Clock::time_point began = Clock::now();
    int beat = 0;
    platform::Timers& timers = *desktop->backends().timers;
    auto id = std::make_shared<platform::TimerId>();
    *id = timers.every(20, [&, id] {
        ++beat;
        double since = std::chrono::duration<double>(Clock::now() - began).count();
        if (beat == 2) {
            began = Clock::now();
            voice->speak("小春：你好，今天也请多多关照。");
        } else if (beat > 2 && heard.saidInSeconds < 0 && !voice->speaking()) {
            heard.saidInSeconds = since;
            voice->speak(
                "那天晚上，我把那副红橙色的眼镜带回了家。在店里，她只小声说了一句初次见面。");
            voice->cancel();
            heard.speakingAfterCut = voice->speaking();
            began = Clock::now();
            voice->speak("好。");
        } else if (heard.saidInSeconds >= 0 && !voice->speaking()) {
            heard.secondSaidInSeconds = since;
            timers.cancel(*id);
            desktop->host().quit(0);
        } else if (since > 20) {
            timers.cancel(*id);
            desktop->host().quit(3);
        }
    });
    rt::Stage stage;
    EXPECT_EQ(desktop->run(stage), 0) << "the service never reported a line said";
    EXPECT_FALSE(loggedLine("refused")) << "every line reached the service";
    // The voice gives up on its own after three seconds and more: the end came from the service.
    EXPECT_GE(heard.saidInSeconds, 0);
    EXPECT_LT(heard.saidInSeconds, 3.0);
    EXPECT_FALSE(heard.speakingAfterCut);
    EXPECT_GE(heard.secondSaidInSeconds, 0);
    EXPECT_LT(heard.secondSaidInSeconds, 3.0) << "a line after a cut is said and ends too";
    desktop.reset();
    service.stop();
}

TEST_F(WindowReadAloud, WithoutTheServiceTheOptionIsUnavailableAndStaysOff) {
    // A socket nobody listens on: the library neither finds nor starts a service there.
    ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + (dir / "none.sock").string()).c_str(), 1);
    auto desktop = open();
    ASSERT_NE(desktop, nullptr);
    game::ReadingComforts reading(desktop->backends());
    EXPECT_FALSE(reading.speechAvailable());
    EXPECT_FALSE(reading.settings().readAloud) << "the kept choice is refused";
    EXPECT_EQ(reading.voice(), nullptr);
    EXPECT_TRUE(loggedLine("read aloud: no speech service"));
}

}  // namespace
}  // namespace glintory
