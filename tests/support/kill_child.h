// Crash tests: fork a child that does work until it is killed, kill it mid-way, reap it.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace glintory::test {

/// Forks a child running `work(readyFd)`; `work` writes a byte to readyFd once it has started
/// and never returns. After the byte (or the child's end) and `delayMicros` more, the child is
/// SIGKILLed and reaped. Empty when all went so; otherwise what went wrong.
inline std::string killChildMidWork(const std::function<void(int readyFd)>& work, int delayMicros) {
    int ready[2];
    if (pipe(ready) != 0) return "pipe failed";
    pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(ready[0]);
        work(ready[1]);
        _exit(4);
    }
    close(ready[1]);
    char byte = 0;
    bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
    kill(child, SIGKILL);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return "waitpid failed";
    if (!started) return "the child never started its work";
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
        return "the child gave up before it was killed";
    return "";
}

}  // namespace glintory::test
