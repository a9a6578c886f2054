// glintory-server: the game's API and push registration server on loopback, with sample pages
// and failure modes for tests. The first line on stdout is the port it listens on.
#include <glib-unix.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "apps/server/api_server.h"

using namespace glintory::server;

namespace {

// Turns the command line into server options and a table of failure modes, starts the HTTP server,
// then runs a GLib main loop until a signal or, on request, the end of stdin stops it. Parsing
// ends before the server exists, so a bad option exits with 2 without opening a port; a failed
// listen exits with 1. The failure table is put into the server before it listens, so the first
// request already meets the chosen modes.
const char* kUsage =
    "usage: glintory-server [--port N] [--prefix P] [--fail MODE] [--fail PATH=MODE]...\n"
    "                       [--delay-ms N] [--quiet] [--exit-with-stdin]\n"
    "  --port N           listen on 127.0.0.1:N (default 8765; 0 picks a free port)\n"
    "  --prefix P         the app prefix in ad and install paths (default tarn)\n"
    "  --fail MODE        every path fails so; --fail PATH=MODE for one path\n"
    "                     modes: ok 404 empty empty-title ng-title slow stall dead oversized\n"
    "                            malformed truncated\n"
    "  --delay-ms N       how long slow and stall hold an answer (default 30000)\n"
    "  --quiet            no request lines on stderr\n"
    "  --exit-with-stdin  stop when stdin closes (for tests that start their own server)\n"
    "At run time: GET /__control?mode=MODE[&path=PATH][&delay_ms=N], /__control?mode=reset,\n"
    "GET /__requests[?clear=1] lists the requests seen.\n";

// Takes digits only, so a sign, a space or an empty text fails and leaves out untouched. The limit
// of seven digits keeps the value at 9999999 or below, which fits an int, so std::stoi cannot
// throw here.
bool parseInt(const std::string& text, int& out) {
    if (text.empty() || text.size() > 7 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    out = std::stoi(text);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    FailureModes failures;
    bool exitWithStdin = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i past the argument it returns, so the loop does not read the value as an option.
        // A missing value ends the program here, so callers need no check.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "glintory-server: " << a << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--port") {
            // parseInt lets through numbers up to 9999999, so the port range needs its own test.
            if (!parseInt(value(), options.port) || options.port > 65535) {
                std::cerr << "glintory-server: --port takes 0..65535\n";
                return 2;
            }
        } else if (a == "--prefix") {
            options.prefix = value();
        } else if (a == "--fail") {
            std::string choice = value();
            // Splits at the last '=' because mode names contain none while a path may: "/a=b=slow"
            // gives the path "/a=b" and the mode "slow".
            auto eq = choice.rfind('=');
            std::string name = eq == std::string::npos ? choice : choice.substr(eq + 1);
            auto failure = parseFailure(name);
            if (!failure) {
                std::cerr << "glintory-server: unknown mode " << name << "\n" << kUsage;
                return 2;
            }
            if (eq == std::string::npos) {
                failures.setGlobal(*failure);
            } else {
                failures.setPath(choice.substr(0, eq), *failure);
            }
        } else if (a == "--delay-ms") {
            int ms = 0;
            if (!parseInt(value(), ms)) {
                std::cerr << "glintory-server: --delay-ms takes a whole number\n";
                return 2;
            }
            failures.setDelayMs(ms);
        } else if (a == "--quiet") {
            options.quiet = true;
        } else if (a == "--exit-with-stdin") {
            exitWithStdin = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "glintory-server: unknown option " << a << "\n" << kUsage;
            return 2;
        }
    }

    ApiServer server(options);
    server.failures() = failures;
    std::string error;
    if (!server.listen(&error)) {
        std::cerr << "glintory-server: cannot listen on 127.0.0.1:" << options.port << ": " << error
                  << "\n";
        return 1;
    }
    // std::endl flushes, so a parent process reading a pipe gets the port at once. The port comes
    // from the server, since with --port 0 the options still hold 0.
    std::cout << server.port() << std::endl;
    if (!options.quiet) {
        std::cerr << "glintory-server: listening on http://127.0.0.1:" << server.port() << "/\n";
    }

    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    auto quit = [](gpointer data) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(data));
        return G_SOURCE_REMOVE;
    };
    g_unix_signal_add(SIGINT, quit, loop);
    g_unix_signal_add(SIGTERM, quit, loop);
    if (exitWithStdin) {
        // Hang-up and error are watched besides input, since a closed pipe may report a hang-up
        // with no data to read.
        g_unix_fd_add(
            STDIN_FILENO, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
            [](int fd, GIOCondition, gpointer data) -> gboolean {
                char buffer[256];
                // The input itself is thrown away. A positive count keeps the watch; 0, the end of
                // the stream, or a negative result stops the loop.
                if (::read(fd, buffer, sizeof buffer) > 0) return G_SOURCE_CONTINUE;
                g_main_loop_quit(static_cast<GMainLoop*>(data));
                return G_SOURCE_REMOVE;
            },
            loop);
    }
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    return 0;
}
