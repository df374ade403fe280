// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"
#include "transcripts.h"

namespace zu_driver_test
{
namespace
{

struct process_result {
    std::string out;
    int status;
};

// Runs the program, looked up in PATH when argv[0] has no slash, with
// nothing to read on its standard input and its standard output into a pipe.
process_result run(char *const argv[])
{
    process_result result{"", -1};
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
        waitpid(pid, &result.status, 0);
    }
    close(out[0]);
    return result;
}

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
    ASSERT_TRUE(WIFEXITED(result.status));
    EXPECT_EQ(WEXITSTATUS(result.status), 0);
    EXPECT_EQ(result.out, trim_transcript());
}

} // namespace
} // namespace zu_driver_test
