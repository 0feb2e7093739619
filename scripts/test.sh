#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Kalmero with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-tests/ (the benchmarks too, so they keep compiling) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DKALMERO_SANITIZE=ON -DKALMERO_BUILD_BENCH=ON
cmake --build build-tests -j"$(nproc)"
cd build-tests
ctest --output-on-failure -j"$(nproc)"
