#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Benchmarks every zu routine beside glibc/libbsd in the same run, pinned to
# one core, and prints the processor, the compiler, the library's version
# and vector set, then two sets of tables of ratios zu / reference (above 1
# zu is faster), in Markdown:
# - the short rows: every routine on 1 to 32 bytes, timed in pairs of passes
#   by the programs zu_short_0..15 (placements of the same code), two
#   processes of each, in latency and in throughput (docs/bench.md);
# - the long rows, 16 B to 64 MiB: Google Benchmark, each benchmark's median
#   of repetitions in each of the programs that differ only in where their
#   code lies (bench/CMakeLists.txt), then the geometric mean over them.
# The raw results stay in the build folder: short.json the short rows'
# lines, process by process, results.txt the long rows' aggregate lines as
# the benchmarks print them, results.json the same in JSON.
#
# ZU_BENCH_CPU names the core to run on (default: the last one this shell may
# use); ZU_BENCH_CPU=none leaves the run to the scheduler. ZU_BENCH_ROWS=short
# runs only the short rows, =long only the long ones (default: both; only the
# long ones when a --benchmark_filter is given). ZU_BENCH_ROUTINES=memcmp,strcmp
# limits the short rows to these routines; ZU_BENCH_PROCESSES (default 2)
# sets the processes per placement. Extra arguments go to the benchmark
# binaries of the long rows, e.g. --benchmark_filter=strlen; the headline list
# sorts alone: --benchmark_filter='^list_sort/(ints|texts)/shuffled/random/.*/(100000|1000000)/'
# (all of them: ^list_sort/). ZU_BENCH_COMPILER=clang builds the library and
# the benchmarks with clang, in build/bench-clang, instead of g++ (the
# default, ZU_BENCH_COMPILER=gcc). ZU_BENCH_ISA=2 caps zu's load-time choice
# at AVX2 (-DZU_ISA_LEVEL=2; 1: SSE2, 0: the byte loops), built in a folder
# of its own (build/bench-isa2, build/bench-clang-isa2); the references are
# the same.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_missing "${BUILD_PACKAGES[@]}" libbenchmark-dev jq util-linux

configure=()
case "${ZU_BENCH_COMPILER:-gcc}" in
gcc)
    build=build/bench
    ;;
clang)
    install_missing clang
    build=build/bench-clang
    configure=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    ;;
*)
    echo "ZU_BENCH_COMPILER is gcc or clang, not ${ZU_BENCH_COMPILER}" >&2
    exit 2
    ;;
esac
isa=${ZU_BENCH_ISA:-}
case $isa in
'') ;;
[0-3])
    build=$build-isa$isa
    configure+=(-DCMAKE_CXX_FLAGS=-DZU_ISA_LEVEL=$isa)
    ;;
*)
    echo "ZU_BENCH_ISA is 0 (bytes), 1 (SSE2), 2 (AVX2) or 3 (AVX-512), not $isa" >&2
    exit 2
    ;;
esac
cmake --preset bench -B "$build" "${configure[@]}" >/dev/null

# Which rows: a filter of the caller's picks long rows.
rows=${ZU_BENCH_ROWS:-}
for arg in "$@"; do
    case $arg in
    --benchmark_filter=*) rows=${rows:-long} ;;
    esac
done
rows=${rows:-all}
case $rows in
all | short | long) ;;
*)
    echo "ZU_BENCH_ROWS is short, long or all, not $rows" >&2
    exit 2
    ;;
esac

processor=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "Processor: ${processor:-unknown} ($(nproc) cores)"
compiler_name=$("$compiler" --version | head -n 1)
echo "Compiler:  $compiler_name${isa:+, zu built with -DZU_ISA_LEVEL=$isa}"

if ! cmake --build "$build" --target zu_benches >"$build/build.log" 2>&1; then
    cat "$build/build.log" >&2
    exit 1
fi

# Ratios move far less when both sides run on the same core and stay there.
cpu=${ZU_BENCH_CPU:-$(awk '/^Cpus_allowed_list/ { n = split($2, cpus, /[,-]/); print cpus[n] }' /proc/self/status)}
pin=()
if [ "$cpu" = none ]; then
    echo "Core:      any (ZU_BENCH_CPU=none)"
else
    pin=(taskset -c "$cpu")
    echo "Core:      $cpu (ZU_BENCH_CPU picks another, or none)"
fi
# The short rows' programs read the x86 time-stamp counter: elsewhere there
# are only the long rows.
if [ -f "$build/bench/short_programs.txt" ]; then
    library=$("$build/bench/zu_short_0" --about)
    echo "Library:   $library"
elif [ "$rows" = short ]; then
    echo "No short rows on this processor (they need x86-64)" >&2
    exit 1
else
    library="zu"
    rows=long
fi
core="core $cpu"
[ "$cpu" = none ] && core="any core"
measured_on="$processor, $compiler_name${isa:+ (zu capped: ZU_ISA_LEVEL=$isa)}, $library, $core"
started=$SECONDS

# The short rows. Every case of every placement is checked against the
# reference first: a difference stops the run before anything is timed.
run_short_rows() {
    local programs program seed errors=$build/short-errors.txt
    mapfile -t programs <"$build/bench/short_programs.txt"
    local processes=${ZU_BENCH_PROCESSES:-2} only=()
    [ -n "${ZU_BENCH_ROUTINES:-}" ] && only=(--routines "$ZU_BENCH_ROUTINES")
    for program in "${programs[@]}"; do
        if ! "$build/bench/$program" --check-only "${only[@]}" >"$errors" 2>&1; then
            grep -m 20 -v ' 0 faults$' "$errors" >&2
            echo "$program: zu's results differ from the reference's; nothing was timed" >&2
            exit 1
        fi
    done
    local total=$((processes * ${#programs[@]})) count=0
    echo "Short rows: ${#programs[@]} placements x $processes processes, about 4 s each."
    : >"$build/short.json"
    for seed in $(seq "$processes"); do
        for program in "${programs[@]}"; do
            count=$((count + 1))
            echo "  [$count/$total] $program, seed $seed ($((SECONDS - started)) s)"
            if ! "${pin[@]}" "$build/bench/$program" --seed "$seed" "${only[@]}" 2>"$errors" |
                jq -c --arg program "$program" '. + {program: $program}' >>"$build/short.json"; then
                cat "$errors" >&2
                exit 1
            fi
        done
    done
    echo
    echo "Short rows, $measured_on:"
    echo
    jq -s -r -f bench/short_table.jq "$build/short.json"
    echo
}
if [ "$rows" != long ]; then
    run_short_rows
fi
if [ "$rows" = short ]; then
    echo "Raw results: $build/short.json; $((SECONDS - started)) s"
    exit 0
fi

# The list sorts take long (ten million nodes among them): they run only
# when a filter of the caller's asks for them.
filter=(--benchmark_filter=-^list_sort/)
for arg in "$@"; do
    case $arg in
    --benchmark_filter=*) filter=() ;;
    esac
done

# Repetitions in random order, so that a slow spell of the machine spreads
# over both sides rather than landing on one.
mapfile -t programs <"$build/bench/programs.txt"
echo "Long rows: the benchmarks in ${#programs[@]} programs; this takes about ten minutes."
: >"$build/results.txt"
runs=()
for program in "${programs[@]}"; do
    echo "== $program" >>"$build/results.txt"
    if ! "${pin[@]}" "$build/bench/$program" --benchmark_repetitions=3 \
        --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.1 --benchmark_out="$build/results-$program.json" \
        --benchmark_out_format=json "${filter[@]}" "$@" >>"$build/results.txt" 2>&1; then
        tail -n 20 "$build/results.txt" >&2
        exit 1
    fi
    runs+=("$build/results-$program.json")
done
# One file: every program's results, each marked with its program.
cat "${runs[@]}" | jq -s '{context: .[0].context,
                          benchmarks: [to_entries[] | $ARGS.positional[.key] as $program
                                       | .value.benchmarks[] | .program = $program]}' \
    --args "${programs[@]}" >"$build/results.json"
rm -f "${runs[@]}"
echo "Long rows, throughput ratios zu / reference (above 1.00: zu is faster), $measured_on:"
jq -r -f bench/ratios.jq "$build/results.json"
if jq -e 'any(.benchmarks[]; .run_name | startswith("list_sort/"))' "$build/results.json" >/dev/null; then
    echo
    echo "List sorts, milliseconds (zu_mergesort, the list merge it had before, std::forward_list::sort,"
    echo "std::list::sort, std::stable_sort of node pointers, one walk of the list) and ratios:"
    jq -r -f bench/list_sorts.jq "$build/results.json"
fi
echo
short_raw=
[ "$rows" = all ] && short_raw="$build/short.json (short rows), "
echo "Raw results: $short_raw$build/results.txt (aggregate lines), $build/results.json; $((SECONDS - started)) s"
