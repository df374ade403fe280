#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds zucheck and runs it: the report of the library beside the C library.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_missing "${BUILD_PACKAGES[@]}"

cmake --preset release >/dev/null
cmake --build --preset release --target zucheck >/dev/null
exec build/release/driver/zucheck "$@"
