// SPDX-License-Identifier: MIT
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <vector>
#ifdef _WIN32
#include <process.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "harness.h"
#include "support/platform.h"
#include "transcripts.h"

namespace zu_driver_test
{
namespace
{

struct process_result {
    std::string out;
    bool exited;
    int code;
};

#ifdef _WIN32

// Windows hands a child the C runtime's descriptors 0 to 2 as they are when
// it starts: they are pointed at the null device and the pipe for the spawn,
// and set back at once.
process_result run(char *const argv[])
{
    process_result result{"", false, -1};
    int out[2];
    if (!zu_test::open_pipe(out))
        return result;
    std::fflush(stdout);
    const int saved_in = _dup(0);
    const int saved_out = _dup(1);
    const int nothing = _open("NUL", _O_RDONLY);
    _dup2(nothing, 0);
    _close(nothing);
    _dup2(out[1], 1);
    _close(out[1]);
    const intptr_t child = _spawnvp(_P_NOWAIT, argv[0], argv);
    _dup2(saved_in, 0);
    _dup2(saved_out, 1);
    _close(saved_in);
    _close(saved_out);
    if (child != -1) {
        result.out = read_all(out[0]);
        int status = -1;
        result.exited = _cwait(&status, child, 0) != -1;
        result.code = status;
    }
    _close(out[0]);
    return result;
}

#else

// Runs the program, looked up in PATH when argv[0] has no slash, with
// nothing to read on its standard input and its standard output into a pipe.
process_result run(char *const argv[])
{
    process_result result{"", false, -1};
    int out[2];
    if (pipe(out) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned == 0) {
        result.out = read_all(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        result.exited = WIFEXITED(status);
        result.code = result.exited ? WEXITSTATUS(status) : -1;
    }
    close(out[0]);
    return result;
}

#endif

// The program takes no arguments and reads nothing; whatever it is given, it
// prints the string group's report and ends with status 0.
TEST(Zucheck, IgnoresItsArgumentsAndPrintsTheTrimReport)
{
    std::vector<std::string> command = {ZUCHECK_COMMAND, "--all", "test_list", "7"};
    std::vector<char *> argv;
    for (std::string &word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const process_result result = run(argv.data());
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, trim_transcript());
}

} // namespace
} // namespace zu_driver_test
