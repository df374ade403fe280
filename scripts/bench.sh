#!/usr/bin/env bash
# Benchmarks every zu routine beside glibc/libbsd in the same run and prints
# the table of throughput ratios zu / reference (medians of repetitions).
# Extra arguments go to the benchmark binary, e.g. --benchmark_filter=strlen.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_missing "${BUILD_PACKAGES[@]}" libbenchmark-dev jq

cmake --preset bench >/dev/null
cmake --build --preset bench
results=build/bench/results.json
# Repetitions in random order, so that a slow spell of the machine spreads
# over both sides rather than landing on one.
build/bench/bench/zu_bench --benchmark_repetitions=7 --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
    --benchmark_out="$results" --benchmark_out_format=json "$@"
echo
echo "Throughput ratios zu / reference (above 1.00: zu is faster):"
jq -r -f bench/ratios.jq "$results"
