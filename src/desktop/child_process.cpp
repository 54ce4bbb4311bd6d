/*
 * Finds a program on PATH, feeds its standard input and collects its standard output. runProgram
 * opens two pipes, spawns the child with their ends as its standard streams, lets exchange move
 * the bytes until both directions are finished, then waits for the child. SIGPIPE is ignored for
 * the whole process during the exchange and restored after it.
 */
#include "desktop/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

extern char** environ;

namespace tessera {

namespace {

struct Pipe {
    int fd[2] = {-1, -1};
    // Close-on-exec keeps the raw ends out of the child, while the copies made by dup2 survive. A
    // child holding the write end of its own input would never see that input end.
    bool open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
    void close(int end) {
        if (fd[end] >= 0) ::close(fd[end]);
        fd[end] = -1;
    }
    ~Pipe() { close(0), close(1); }
};

// Writes the input and reads the output together, so neither side blocks on a full pipe.
void exchange(int inFd, int outFd, std::span<const std::uint8_t> input, std::string& output) {
    std::size_t written = 0;
    if (input.empty()) ::close(inFd), inFd = -1;
    char buffer[4096];
    while (outFd >= 0 || inFd >= 0) {
        // poll skips negative descriptors, so a finished direction can stay in the array.
        pollfd fds[2] = {{outFd, POLLIN, 0}, {inFd, POLLOUT, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (inFd >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(inFd, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            const bool retry = n < 0 && (errno == EAGAIN || errno == EINTR);
            // A failed write, such as to a child that stopped reading, ends the input only; its
            // output is still read.
            if ((n < 0 && !retry) || written == input.size()) ::close(inFd), inFd = -1;
        }
        if (outFd >= 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = ::read(outFd, buffer, sizeof buffer);
            // The descriptor is only forgotten here, since the caller's Pipe closes it; inFd, in
            // contrast, is closed by this function.
            if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR) outFd = -1;
        }
    }
    if (inFd >= 0) ::close(inFd);
}

} // namespace

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path || program.empty() || program.find('/') != std::string::npos) return {};
    std::string folders = path;
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        struct stat st {};
        // An empty PATH entry (end equal to start) is skipped, not taken as the current folder.
        if (end > start && ::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

ProgramRun runProgram(const std::vector<std::string>& argv, std::span<const std::uint8_t> input, bool captureOutput) {
    ProgramRun run;
    if (argv.empty()) return run;
    const std::string program = findOnPath(argv[0]);
    Pipe in, out;
    if (program.empty() || !in.open() || !out.open()) return run;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], STDIN_FILENO);
    if (captureOutput) posix_spawn_file_actions_adddup2(&actions, out.fd[1], STDOUT_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // A helper left running must not hold the game's own error output open either.
    if (!captureOutput) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends: with its own copy of the write end open, reading would
    // never reach the end of the output.
    in.close(0), out.close(1);
    if (spawned != 0) return run;
    run.started = true;

    // A tool that ends early must not take the game down with SIGPIPE.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &old);
    // This leaves -1 as the descriptor, so exchange returns once the input is written.
    if (!captureOutput) out.close(0);
    // Never blocked on a full pipe while the program waits for its output to be read.
    ::fcntl(in.fd[1], F_SETFL, ::fcntl(in.fd[1], F_GETFL) | O_NONBLOCK);
    exchange(in.fd[1], out.fd[0], input, run.output);
    in.fd[1] = -1; // closed by exchange
    ::sigaction(SIGPIPE, &old, nullptr);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // A child killed by a signal keeps exitCode at -1 with started true.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

} // namespace tessera
