// SPDX-License-Identifier: MIT
// Replays inputs through a fuzz target without the fuzzer: every file named
// on the command line, or found in a directory named there, or, with no
// argument, in the target's committed corpus. A disagreement aborts, so the
// regular test suite fails on any input that ever found a fault.
#include "fuzz_support.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace
{

std::vector<std::filesystem::path> inputs_in(const std::filesystem::path &place)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_directory(place, error)) {
        files.push_back(place);
        return files;
    }
    for (const auto &entry : std::filesystem::directory_iterator(place))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    return files;
}

bool replay(const std::filesystem::path &file)
{
    std::FILE *in = std::fopen(file.string().c_str(), "rb");
    if (in == nullptr)
        return false;
    std::string bytes;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        bytes.append(chunk, got);
    const bool read_all = std::ferror(in) == 0;
    std::fclose(in);
    if (read_all)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    return read_all;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::filesystem::path> places(argv + 1, argv + argc);
    if (places.empty())
        places.emplace_back(ZU_FUZZ_CORPUS);
    size_t replayed = 0;
    for (const auto &place : places)
        for (const auto &file : inputs_in(place)) {
            if (!replay(file)) {
                std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
                return 1;
            }
            ++replayed;
        }
    std::printf("replayed %zu inputs\n", replayed);
    // A corpus that went missing must not pass for a clean replay.
    return replayed > 0 ? 0 : 1;
}
