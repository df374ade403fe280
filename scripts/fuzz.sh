#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang twice: with AddressSanitizer and
# UBSan in build/fuzz (the library's exact byte loops, every read checked),
# and with UBSan alone in build/fuzz-vector (its vector versions, operands
# against guard pages). Runs each target of each build for
# SECONDS_PER_TARGET seconds (default 30) on a copy of its committed corpus,
# and prints the executions of each run. A fault leaves its input in
# build/<preset>/fuzz-runs/<target>/: add it to tests/fuzz/corpus/<target>/
# once fixed, so that ctest replays it for good.
#
# usage: scripts/fuzz.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_missing cmake ninja-build clang libclang-rt-14-dev libbsd-dev libgtest-dev libgmock-dev

seconds=${1:-30}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: $0 [SECONDS_PER_TARGET]" >&2
    exit 2
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for preset in fuzz fuzz-vector; do
    build=build/$preset
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target zu_fuzzers
    runs=$build/fuzz-runs
    echo "== $preset"
    printf '%-14s %12s %10s\n' target executions exec/s
    for corpus in tests/fuzz/corpus/*/; do
        name=$(basename "$corpus")
        work=$runs/$name
        rm -rf "$work"
        mkdir -p "$work"
        cp -r "$corpus" "$work/corpus"
        status=0
        "$build/tests/fuzz/zu_fuzz_$name" -max_total_time="$seconds" -max_len=2048 \
            -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1 ||
            status=$?
        executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log")
        printf '%-14s %12s %10s\n' "$name" "${executions:-?}" "${rate:-?}"
        if [ "$status" -ne 0 ]; then
            failed+=("$preset/$name")
            tail -n 30 "$work/log" >&2
        fi
    done
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzzing found faults in: ${failed[*]} (inputs and logs in build/<preset>/fuzz-runs)" >&2
    exit 1
fi
echo "fuzzing: ${seconds} s per target in each build, no fault"
