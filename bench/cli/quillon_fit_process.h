#pragma once
// quillon-fit run as a process of its own, for the command line's benchmarks.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace quillon::bench {

struct FinishedProcess {
    int exitStatus = -1;     // the exit status; -1 when it did not exit normally
    long peakKilobytes = 0;  // its peak resident memory
};

// Runs quillon-fit with `arguments` in `folder` (the current folder when
// empty), both outputs to /dev/null, and waits for it. Raises
// std::runtime_error when it cannot be started.
inline FinishedProcess RunQuillonFit(const std::vector<std::string>& arguments,
                                     const std::filesystem::path& folder = {}) {
    std::vector<std::string> words = {QUILLON_FIT_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, QUILLON_FIT_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start quillon-fit");

    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child) throw std::runtime_error("lost quillon-fit's process");
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

}  // namespace quillon::bench
