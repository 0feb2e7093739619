#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Kalmero with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-tests/ (the benchmarks too, so they keep compiling) and runs every test; then builds
# the Release configuration users and packagers get, with the tests, in build-release-tests/
# and runs every test again; then makes the Debian package and checks it (lintian and the
# metadata validators, scripts/check-package.sh). Warnings are errors in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs="$(nproc)"
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DKALMERO_SANITIZE=ON -DKALMERO_BUILD_BENCH=ON \
    -DKALMERO_WERROR=ON
cmake --build build-tests -j"$jobs"
(cd build-tests && ctest --output-on-failure -j"$jobs")
cmake -S . -B build-release-tests -DCMAKE_BUILD_TYPE=Release -DKALMERO_WERROR=ON
cmake --build build-release-tests -j"$jobs"
(cd build-release-tests && ctest --output-on-failure -j"$jobs")
scripts/check-package.sh build-release-tests
