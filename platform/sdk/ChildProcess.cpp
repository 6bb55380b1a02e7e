/*
 * Starts helper programs with posix_spawn and follows them without blocking. Spawn resolves the
 * program and redirects its output; a watched child is then polled by its owner, while a detached
 * one is only remembered by pid until ReapDetached collects it. Every child has to be waited for
 * once, or it stays behind as a zombie.
 */
#include "platform/sdk/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace Platform {

namespace {
std::vector<int> g_detached;
constexpr std::size_t kMaxOutput = 64 * 1024;

// Returns the pid or -1, and sets outFd only on success. Standard error is discarded in both
// modes.
int Spawn(const std::vector<std::string>& argv, int* outFd) {
    if (argv.empty()) return -1;
    std::string path = ChildProcess::FindInPath(argv[0]);
    if (path.empty()) return -1;
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (outFd) {
        // Close-on-exec keeps both pipe ends out of the child; the copy made by dup2 does not
        // carry the flag, so standard output stays open.
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (outFd) {
        // The parent's write end would otherwise keep the pipe from ever reporting end of file.
        close(pipeFds[1]);
        if (rc != 0) close(pipeFds[0]);
        else {
            // Poll reads until nothing is left, which would block on an open pipe without this
            // flag.
            fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
            *outFd = pipeFds[0];
        }
    }
    return rc == 0 ? pid : -1;
}
}  // namespace

std::string ChildProcess::FindInPath(const std::string& name) {
    if (name.empty()) return {};
    // A name with a slash is taken as a path and not searched for.
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* env = std::getenv("PATH");
    std::stringstream dirs(env ? env : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        std::string full = dir + "/" + name;
        // The error_code overload keeps an unreadable directory from throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(full, ec) && access(full.c_str(), X_OK) == 0) return full;
    }
    return {};
}

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv, bool captureOutput) {
    std::unique_ptr<ChildProcess> p(new ChildProcess());
    p->pid_ = Spawn(argv, captureOutput ? &p->outFd_ : nullptr);
    if (p->pid_ < 0) return nullptr;
    return p;
}

bool ChildProcess::StartDetached(const std::vector<std::string>& argv) {
    int pid = Spawn(argv, nullptr);
    if (pid < 0) return false;
    g_detached.push_back(pid);
    return true;
}

void ChildProcess::ReapDetached() {
    // Zero means still running. A pid that was collected, or that can no longer be waited for, is
    // dropped.
    std::erase_if(g_detached, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::optional<int> ChildProcess::Poll() {
    // The child can be reaped only once, so the result is kept for later calls.
    if (exit_) return exit_;
    if (outFd_ >= 0) {
        char buf[4096];
        ssize_t n;
        // Reading goes on past the limit and drops the excess, so a talkative child does not stall
        // on a full pipe.
        while ((n = read(outFd_, buf, sizeof buf)) > 0)
            if (output_.size() < kMaxOutput) output_.append(buf, std::size_t(n));
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // Picks up what the child wrote between the first read and its end.
        if (outFd_ >= 0) {
            char buf[4096];
            ssize_t n;
            while ((n = read(outFd_, buf, sizeof buf)) > 0)
                if (output_.size() < kMaxOutput) output_.append(buf, std::size_t(n));
        }
        // A child ended by a signal has no exit code and reports -1.
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return exit_;
}

ChildProcess::~ChildProcess() {
    // After Poll has seen the end, the pid may belong to another process and must not be
    // signalled. Otherwise the destructor waits until the child is gone.
    if (!exit_ && pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (outFd_ >= 0) close(outFd_);
}

}  // namespace Platform
