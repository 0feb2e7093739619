#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays many seeds of the random data-safety test and prints the failing ones.
# Usage: long-run.sh <test_safety_random binary> [seeds=500] [batches=15] [first seed=1]
# Builds nothing: point it at a binary already built.
set -u
binary=${1:?usage: long-run.sh <test_safety_random binary> [seeds] [batches] [first]}
seeds=${2:-500}
batches=${3:-15}
first=${4:-1}
log=$(mktemp)
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0
KALMERO_SAFETY_SEEDS=$seeds KALMERO_SAFETY_BATCHES=$batches KALMERO_SAFETY_FIRST_SEED=$first \
    "$binary" >"$log" 2>&1
status=$?
failing=$(sed -n 's/^failing seed \([0-9]*\)$/\1/p' "$log" | sort -nu | tr '\n' ' ')
if [ -n "$failing" ]; then
    echo "failing seeds: $failing"
    echo "details: $log"
    exit 1
fi
if [ $status -ne 0 ]; then
    echo "the run stopped (status $status), see $log"
    tail -5 "$log"
    exit $status
fi
rm -f "$log"
echo "no failing seed among $seeds seeds from $first"
