#!/bin/sh
# SPDX-License-Identifier: MIT
# The Windows builds' emulator: runs a program under Wine, the first
# argument. Now and then Wine fails to start a program (status 1 and no
# output at all, once in several thousand starts here). The test presets
# repeat a test that fails; the listing of a test program's tests, which the
# build makes, is repeated here, once, when it fails without a word.
wine=$1
shift
case " $* " in
*" --gtest_list_tests"*) ;;
*) exec "$wine" "$@" ;;
esac
listing=$(mktemp) || exit 1
for attempt in 1 2; do
    "$wine" "$@" >"$listing"
    status=$?
    if [ "$status" -eq 0 ] || [ -s "$listing" ]; then
        break
    fi
    echo "wine_run.sh: no listing from $1 (status $status), attempt $attempt" >&2
done
cat "$listing"
rm -f "$listing"
exit "$status"
