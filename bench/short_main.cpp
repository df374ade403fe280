// SPDX-License-Identifier: MIT
// zu_short: the short rows. For every routine, case set and mode it checks
// every case against the reference, then times pairs of passes, one of zu
// and one of the reference over the same calls, the side that goes first
// drawn at random, the calls in a new random order for each pair and the
// front end scrubbed before each; it prints, as one line of JSON a row, the
// median of the pairs' ratios reference time / zu time (above 1: zu is
// faster). scripts/bench.sh runs it in every placement variant and averages.
//
//   zu_short [--check-only] [--seed S] [--pairs N] [--warm N]
//            [--routines a,b] [--sets mixed,16at0,16mix] [--modes lat,tput] [--info]
//   zu_short --about     the library's version and vector set, and nothing else
#include "short_rows.h"
#include "zu.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// A chain of 8192 jumps over 256 KiB of code, run before every pair: it
// evicts the loops and the routines from the op cache, the instruction
// cache and much of the branch target buffer, so that each pair starts from
// the same state of the front end.
extern "C" void zu_short_scrub();
asm(".text\n.p2align 6\n.globl zu_short_scrub\nzu_short_scrub:\n"
    ".rept 8192\n jmp 1f\n .p2align 5\n 1:\n .endr\n ret\n");

namespace
{

using namespace zu_short;

struct options {
    uint64_t seed = 1;
    std::size_t pairs = 1000;
    std::size_t warm = 100;
    bool check_only = false;
    bool info = false;
    bool about = false;
    std::vector<std::string> routines;
    std::vector<std::string> sets = {"mixed", "16at0", "16mix"};
    std::vector<std::string> modes = {"lat", "tput"};
};

std::vector<std::string> split(const std::string &list)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = list.find(',', at);
        out.push_back(list.substr(at, comma - at));
        if (comma == std::string::npos)
            return out;
        at = comma + 1;
    }
}

[[noreturn]] void usage(const char *why)
{
    std::fprintf(stderr,
                 "zu_short: %s\nzu_short [--check-only] [--seed S] [--pairs N] [--warm N] "
                 "[--routines a,b] [--sets a,b] [--modes lat,tput] [--info] | --about\n",
                 why);
    std::exit(2);
}

options parse(int argc, char **argv)
{
    options opt;
    for (const row &r : rows())
        opt.routines.push_back(r.name);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage((arg + " needs a value").c_str());
            return argv[++i];
        };
        if (arg == "--check-only")
            opt.check_only = true;
        else if (arg == "--info")
            opt.info = true;
        else if (arg == "--about")
            opt.about = true;
        else if (arg == "--seed")
            opt.seed = std::stoull(value());
        else if (arg == "--pairs")
            opt.pairs = std::stoul(value());
        else if (arg == "--warm")
            opt.warm = std::stoul(value());
        else if (arg == "--routines")
            opt.routines = split(value());
        else if (arg == "--sets")
            opt.sets = split(value());
        else if (arg == "--modes")
            opt.modes = split(value());
        else
            usage(("unknown option " + arg).c_str());
    }
    return opt;
}

const row &row_named(const std::string &name)
{
    for (const row &r : rows())
        if (name == r.name)
            return r;
    usage(("unknown routine " + name).c_str());
}

double ticks_per_ns()
{
    auto seconds = [] {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC_RAW, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    };
    const double s0 = seconds();
    const uint64_t t0 = ticks();
    while (seconds() - s0 < 0.05) {
    }
    return double(ticks() - t0) / ((seconds() - s0) * 1e9);
}

// A pointer that leads to a PLT stub (jmp *x(%rip), with endbr64 or bnd in
// front) would give one side an extra jump.
bool through_stub(const void *fn)
{
    const auto *code = static_cast<const unsigned char *>(fn);
    std::size_t at = 0;
    if (code[0] == 0xf3 && code[1] == 0x0f && code[2] == 0x1e && code[3] == 0xfa)
        at = 4;
    if (code[at] == 0xf2)
        ++at;
    return code[at] == 0xff && code[at + 1] == 0x25;
}

// ------------------------------------------------------------------ checks

constexpr std::size_t window = 128;

// The destination's 64-byte line and the next, set to bytes that differ
// from every case's and from one case to the next.
char *patterned_window(const call_arg &a, std::size_t salt)
{
    char *line = a.p - reinterpret_cast<uintptr_t>(a.p) % 64;
    for (std::size_t j = 0; j < window; ++j)
        line[j] = static_cast<char>(0x41 + (j * 5 + salt) % 50);
    return line;
}

struct side_result {
    intptr_t value;
    char bytes[window];
};

side_result run_side(const row &r, void *fn, const call_arg &a, std::size_t salt)
{
    side_result out{};
    char *line = r.writes ? patterned_window(a, salt) : nullptr;
    out.value = r.outcome(fn, a);
    if (line)
        std::memcpy(out.bytes, line, window);
    return out;
}

int faults_shown = 0;

int fault(const row &r, const std::string &set, std::size_t i, const call_arg &a, const char *what,
          long long zu, long long other)
{
    if (faults_shown++ < 10)
        std::fprintf(stderr, "FAULT %s %s case %zu (len %zu, p%%64 %d): %s: zu %lld, %s %lld\n",
                     r.name, set.c_str(), i, a.len, int(reinterpret_cast<uintptr_t>(a.p) % 64),
                     what, zu, r.reference, other);
    return 1;
}

// Both sides on every case: the same result, the same bytes in and around
// the destination; then on the cases as timed, a latency chain that moves
// by zero on both. Returns the number of faults.
int check(const row &r, const std::string &set, const std::vector<call_arg> &args)
{
    int faults = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const side_result zu = run_side(r, r.zu, args[i], i);
        const side_result other = run_side(r, r.other, args[i], i);
        if (zu.value != other.value)
            faults += fault(r, set, i, args[i], "result", zu.value, other.value);
        for (std::size_t j = 0; j < window; ++j)
            if (zu.bytes[j] != other.bytes[j]) {
                faults +=
                    fault(r, set, i, args[i], "byte at line offset", (long long)j,
                          (unsigned char)zu.bytes[j] * 1000LL + (unsigned char)other.bytes[j]);
                break;
            }
    }
    // The chain dereferences what the routines return: only on results
    // known to agree.
    if (faults)
        return faults;
    reset_arenas();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const intptr_t zu = r.deviation(r.zu, args[i]), other = r.deviation(r.other, args[i]);
        if (zu != 0 || other != 0)
            faults += fault(r, set, i, args[i], "latency chain moved", zu, other);
    }
    return faults;
}

// The cases' arguments, each with the value its chain expects: the
// reference's, on the memory as the timing finds it.
std::vector<call_arg> arguments(const row &r, const std::vector<case_def> &cases)
{
    reset_arenas();
    std::vector<call_arg> args;
    for (const case_def &c : cases) {
        call_arg a = make_arg(r.layout, r.extra, c);
        a.expected = r.deviation(r.other, a);
        args.push_back(a);
    }
    return args;
}

// ------------------------------------------------------------------ timing

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t half = v.size() / 2;
    return v.size() % 2 ? v[half] : (v[half - 1] + v[half]) / 2;
}

// One pass's arguments in the given order, and the first again at the end
// for the chain's look-ahead.
void lay_out(std::vector<call_arg> &pass, const std::vector<call_arg> &args,
             const std::vector<uint32_t> &order)
{
    pass.resize(order.size() + 1);
    for (std::size_t i = 0; i < order.size(); ++i)
        pass[i] = args[order[i]];
    pass[order.size()] = pass[0];
}

struct cell {
    double zu_ns, other_ns, ratio;
};

// The pairs' passes, apart by the side that went first: a pass can take
// longer in one place of its pair than in the other (the front end's state
// after the scrub, what the first pass leaves behind), by up to 6% here.
struct pair_times {
    std::vector<double> zu, other, ratio;
    void add(uint64_t zu_ticks, uint64_t other_ticks)
    {
        zu.push_back(double(zu_ticks));
        other.push_back(double(other_ticks));
        ratio.push_back(double(other_ticks) / double(zu_ticks));
    }
};

// Each figure gives both orders the same weight: the mean of the two
// medians (geometric for the ratio). A median over all pairs would fall on
// whichever order the coin happened to draw more often.
cell summary(const pair_times (&by_first)[2], double per_call)
{
    auto both = [&](auto member) {
        return std::vector<double>{median(by_first[0].*member), median(by_first[1].*member)};
    };
    const auto zu = both(&pair_times::zu), other = both(&pair_times::other);
    const auto ratio = both(&pair_times::ratio);
    return {(zu[0] + zu[1]) / 2 * per_call, (other[0] + other[1]) / 2 * per_call,
            std::sqrt(ratio[0] * ratio[1])};
}

cell time_pairs(const row &r, pass_fn pass, const std::vector<call_arg> &args, bool fresh_order,
                const options &opt, random_bits &random, double per_ns)
{
    std::vector<uint32_t> order(args.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = uint32_t(i);
    std::vector<call_arg> laid;
    lay_out(laid, args, order);
    void *const side[2] = {r.zu, r.other};
    pair_times by_first[2];
    for (std::size_t k = 0; k < opt.warm + opt.pairs; ++k) {
        if (fresh_order) {
            shuffle_with(order, random);
            lay_out(laid, args, order);
        }
        zu_short_scrub();
        uint64_t took[2];
        const int first = int(random.next() >> 63);
        took[first] = pass(side[first], laid.data(), order.size());
        took[1 - first] = pass(side[1 - first], laid.data(), order.size());
        if (k >= opt.warm)
            by_first[first].add(took[0], took[1]);
    }
    return summary(by_first, 1.0 / double(args.size()) / per_ns);
}

void print_cell(const row &r, const std::string &set, const std::string &mode, const cell &c)
{
    std::printf("{\"routine\": \"%s\", \"reference\": \"%s\", \"set\": \"%s\", \"mode\": \"%s\", "
                "\"zu_ns\": %.4f, \"other_ns\": %.4f, \"ratio\": %.5f}\n",
                r.name, r.reference, set.c_str(), mode.c_str(), c.zu_ns, c.other_ns, c.ratio);
    std::fflush(stdout);
}

void print_info(const row &r)
{
    auto line_offset = [](const void *p) { return int(reinterpret_cast<uintptr_t>(p) % 64); };
    std::printf("{\"info\": \"%s\", \"zu\": %d, \"other\": %d, \"tput\": %d, \"lat\": %d}\n",
                r.name, line_offset(r.zu), line_offset(r.other),
                line_offset(reinterpret_cast<void *>(r.throughput)),
                line_offset(reinterpret_cast<void *>(r.latency)));
}

struct prepared {
    const row *routine;
    std::string set;
    std::vector<case_def> cases;
};

} // namespace

int main(int argc, char **argv)
{
    const options opt = parse(argc, argv);
    if (opt.about) {
        std::printf("zu %s, vector set %s\n", zu_version(), zu_vector_set());
        return 0;
    }
    make_arenas();
    std::vector<prepared> cells;
    int faults = 0;
    for (const std::string &name : opt.routines) {
        const row &r = row_named(name);
        for (const void *fn : {r.zu, r.other})
            if (through_stub(fn))
                std::fprintf(stderr, "warning: %s of %s is called through a PLT stub\n", r.name,
                             fn == r.zu ? "zu" : r.reference);
        for (const std::string &set : opt.sets) {
            const std::vector<case_def> cases = case_set(set);
            if (cases.empty())
                usage(("unknown set " + set).c_str());
            const int found = check(r, set, arguments(r, cases));
            if (found || opt.check_only)
                std::fprintf(stderr, "check %s %s: %zu cases, %d faults\n", r.name, set.c_str(),
                             cases.size(), found);
            faults += found;
            cells.push_back({&r, set, cases});
        }
        if (opt.info)
            print_info(r);
    }
    if (faults || opt.check_only)
        return faults ? 1 : 0;
    for (const std::string &mode : opt.modes)
        if (mode != "lat" && mode != "tput")
            usage(("unknown mode " + mode).c_str());

    const double per_ns = ticks_per_ns();
    random_bits random(opt.seed);
    for (const prepared &c : cells) {
        const std::vector<call_arg> args = arguments(*c.routine, c.cases);
        for (const std::string &mode : opt.modes) {
            reset_arenas();
            const pass_fn pass = mode == "lat" ? c.routine->latency : c.routine->throughput;
            print_cell(*c.routine, c.set, mode,
                       time_pairs(*c.routine, pass, args, c.set != "16at0", opt, random, per_ns));
        }
    }
    return 0;
}
