#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Benchmarks every zu routine beside glibc/libbsd in the same run, pinned to
# one core, and prints the processor, the compiler and the table of
# throughput ratios zu / reference: each benchmark's median of repetitions in
# each of the programs that differ only in where their code lies
# (bench/CMakeLists.txt), then the geometric mean over the programs. The raw
# results stay in build/bench/: results.txt holds the aggregate lines as the
# benchmarks print them, program by program, results.json the same in JSON.
#
# ZU_BENCH_CPU names the core to run on (default: the last one this shell may
# use); ZU_BENCH_CPU=none leaves the run to the scheduler. Extra arguments go
# to the benchmark binary, e.g. --benchmark_filter=strlen; the headline list
# sorts alone: --benchmark_filter='^list_sort/(ints|texts)/shuffled/random/.*/(100000|1000000)/'
# (all of them: ^list_sort/). ZU_BENCH_COMPILER=clang
# builds the library and the benchmarks with clang, in build/bench-clang,
# instead of g++ (the default, ZU_BENCH_COMPILER=gcc).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_missing "${BUILD_PACKAGES[@]}" libbenchmark-dev jq util-linux

case "${ZU_BENCH_COMPILER:-gcc}" in
gcc)
    build=build/bench
    cmake --preset bench >/dev/null
    ;;
clang)
    install_missing clang
    build=build/bench-clang
    cmake --preset bench -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    ;;
*)
    echo "ZU_BENCH_COMPILER is gcc or clang, not ${ZU_BENCH_COMPILER}" >&2
    exit 2
    ;;
esac

processor=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "Processor: ${processor:-unknown} ($(nproc) cores)"
echo "Compiler:  $("$compiler" --version | head -n 1)"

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
echo "Running the benchmarks in ${#programs[@]} programs; this takes about ten minutes."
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
jq -r '.context | "Library:   zu \(.zu_version), vector set \(.zu_vector_set)"' "$build/results.json"
echo
echo "Throughput ratios zu / reference (above 1.00: zu is faster):"
jq -r -f bench/ratios.jq "$build/results.json"
if jq -e 'any(.benchmarks[]; .run_name | startswith("list_sort/"))' "$build/results.json" >/dev/null; then
    echo
    echo "List sorts, milliseconds (zu_mergesort, the list merge it had before, std::forward_list::sort,"
    echo "std::list::sort, std::stable_sort of node pointers, one walk of the list) and ratios:"
    jq -r -f bench/list_sorts.jq "$build/results.json"
fi
echo
echo "Raw results: $build/results.txt (aggregate lines), $build/results.json"
