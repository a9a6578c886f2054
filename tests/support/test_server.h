// A glintory-server of the test's own on an ephemeral loopback port, and a plain blocking GET
// for setting it up (independent of the HTTP clients under test).
#pragma once

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace glintory::test_support {

class TestServer {
public:
    /// Starts GLINTORY_SERVER_PATH with `--port 0 --quiet --exit-with-stdin` and `args`; it
    /// stops when this object goes, or when the test process dies (its stdin closes).
    explicit TestServer(std::vector<std::string> args = {}) {
        std::vector<std::string> all = {GLINTORY_SERVER_PATH, "--port", "0", "--quiet",
                                        "--exit-with-stdin"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1]})
            posix_spawn_file_actions_addclose(&actions, fd);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        stdin_ = in[1];

        std::string line;
        char c;
        while (pid_ > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(out[0]);
        port_ = line.empty() ? 0 : std::stoi(line);
    }

    ~TestServer() {
        if (stdin_ >= 0) ::close(stdin_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& pathAndQuery) const {
        return "http://" + host() + pathAndQuery;
    }

    /// GET /__control?QUERY, blocking; the answer's body.
    std::string control(const std::string& query) const {
        std::string raw = fetch("/__control?" + query);
        auto start = raw.find("\r\n\r\n");
        return start == std::string::npos ? std::string() : raw.substr(start + 4);
    }

    /// A blocking GET of `pathAndQuery`; the whole raw answer (status line, headers, body).
    std::string fetch(const std::string& pathAndQuery) const {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string raw;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            std::string request = "GET " + pathAndQuery + " HTTP/1.1\r\nHost: " + host() +
                                  "\r\nConnection: close\r\n\r\n";
            if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) > 0) {
                char buffer[4096];
                for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                    raw.append(buffer, static_cast<std::size_t>(n));
            }
        }
        ::close(fd);
        return raw;
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
};

}  // namespace glintory::test_support
