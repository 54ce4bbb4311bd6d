/*
 * Starts a file dialog as a child process and reads the chosen path from a pipe on its standard
 * output. open() stores the process id and the read end; poll() gathers bytes in answer_ until the
 * child has exited, then resets both so that open() can be called again. A positive child_ marks
 * the dialog as open, so one object runs one dialog at a time.
 */
#include "desktop/desktop_file_chooser.h"

#include "base/log.h"
#include "desktop/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace tessera {

namespace {

constexpr const char* kTitle = "Choose a photo";
constexpr const char* kPatterns = "*.png *.jpg *.jpeg *.webp *.PNG *.JPG *.JPEG *.WEBP";

} // namespace

DesktopFileChooser::DesktopFileChooser() {
    program_ = findOnPath("zenity");
    zenity_ = !program_.empty();
    if (!zenity_) program_ = findOnPath("kdialog");
}

DesktopFileChooser::~DesktopFileChooser() {
    // A dialog still open is ended and then waited for, so that no zombie process is left.
    if (child_ > 0) {
        ::kill(child_, SIGTERM);
        ::waitpid(child_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
}

std::vector<std::string> DesktopFileChooser::command() const {
    if (zenity_)
        return {program_, "--file-selection", "--title", kTitle, "--file-filter", std::string("Photos | ") + kPatterns};
    const char* home = std::getenv("HOME");
    return {program_, "--title", kTitle, "--getopenfilename", home ? home : ".", std::string(kPatterns) + "|Photos"};
}

bool DesktopFileChooser::open() {
    if (!available() || isOpen()) return false;
    int pipeEnds[2];
    // O_CLOEXEC keeps both ends out of other programs started meanwhile. The copy that dup2 puts
    // on the dialog's standard output does not carry the flag, so the dialog keeps that one.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::vector<std::string> args = command();
    std::vector<char*> argv;
    // argv points into the strings of args, which must live until the spawn has returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed != 0) {
        ::close(pipeEnds[0]);
        logLine("chooser: cannot start " + program_ + ": " + std::strerror(failed));
        return false;
    }
    ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    child_ = pid;
    output_ = pipeEnds[0];
    answer_.clear();
    return true;
}

void DesktopFileChooser::drain() {
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got > 0) answer_.append(chunk, static_cast<std::size_t>(got));
        else if (got < 0 && errno == EINTR) continue;
        else return;
    }
}

// An empty result means either that the dialog is still running or that it closed without a
// choice; isOpen() afterwards tells the two apart.
std::optional<std::string> DesktopFileChooser::poll() {
    if (!isOpen()) return std::nullopt;
    drain();
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) != child_) return std::nullopt;
    // The dialog may have written its answer between the first drain and its exit, so the rest is
    // read before the pipe is closed.
    drain();
    child_ = -1;
    ::close(output_);
    output_ = -1;
    while (!answer_.empty() && (answer_.back() == '\n' || answer_.back() == '\r')) answer_.pop_back();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer_.empty()) return std::nullopt; // cancelled
    return answer_;
}

} // namespace tessera
