#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs kalmero_bench (built beforehand; this script builds nothing) and prints the ratios of
# the window's work to the plain readdir + fnmatch + fstatat loop over the same folder, and the
# peak memory of one run that only opens the big folder.
#
#   bench/run.sh [path/to/kalmero_bench] [more Google Benchmark flags, e.g. --benchmark_filter=...]
#
# KALMERO_BENCH_REPETITIONS (default 5): repetitions; the medians are compared.
# KALMERO_BENCH_DIR: a folder of one's own to read instead of the ones made under /tmp.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bench=$here/../build-bench/bench/kalmero_bench
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    bench=$1
    shift
fi
if [ ! -x "$bench" ]; then
    echo "run.sh: no kalmero_bench at $bench (build it with -DKALMERO_BUILD_BENCH=ON)" >&2
    exit 2
fi
reps=${KALMERO_BENCH_REPETITIONS:-5}
json=$(mktemp)
log=$(mktemp)
trap 'rm -f "$json" "$log"' EXIT

echo "Running $bench ($reps repetitions)..." >&2
"$bench" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_format=json "$@" >"$json" 2>"$log" || { cat "$log" >&2; exit 1; }

# The largest folder is the one the goals are about.
big=$(python3 -c '
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
print(max([int(r["run_name"].split("/")[1]) for r in runs if r["run_name"].startswith("BM_OpenFolder/")] or [0]))
' "$json")

# Peak memory of a run that opens only the big folder, twice (the untimed pass and one timed
# iteration): the peak creeps up over many opens as the heap fragments. /usr/bin/time when
# present, otherwise the program's own VmHWM line.
filter="^BM_OpenFolder/$big/"
peak_kib=0
peak_from="not measured"
once="--benchmark_min_time=0.000001"
if [ "$big" -eq 0 ]; then
    : # BM_OpenFolder was left out by a filter
elif [ -x /usr/bin/time ]; then
    /usr/bin/time -v "$bench" --benchmark_filter="$filter" "$once" >/dev/null 2>"$log"
    peak_kib=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$log")
    peak_from="/usr/bin/time -v"
else
    "$bench" --benchmark_filter="$filter" "$once" >/dev/null 2>"$log"
    peak_kib=$(sed -n 's/.*VmHWM:[[:space:]]*\([0-9]*\) kB.*/\1/p' "$log")
    peak_from="VmHWM"
fi

python3 - "$json" "$big" "$peak_kib" "$peak_from" "$here" <<'PY'
import json, sys

data = json.load(open(sys.argv[1]))
big, peak_kib, peak_from = int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
GOAL_RATIO, GOAL_MIB = 1.5, 60.0

# With one repetition there are no aggregates: the single runs stand for the medians.
runs = data["benchmarks"]
wanted = [r for r in runs if r.get("aggregate_name") == "median"] or \
    [r for r in runs if r.get("run_type") == "iteration"]
median = {}
for run in wanted:
    if not run.get("error_occurred"):
        name = run["run_name"].removesuffix("/real_time")
        median[name] = run["real_time"]  # milliseconds, as the benchmarks report

for run in runs:
    if run.get("error_occurred"):
        print(f"ERROR {run['name']}: {run.get('error_message')}")
print(f"Medians of real time, {data['context'].get('num_cpus')} CPUs, "
      f"load {data['context'].get('load_avg')}")
for name, ms in median.items():
    print(f"  {name:42s} {ms:9.2f} ms")

def ratio(top, bottom, goal):
    if top not in median or bottom not in median:
        return
    value = median[top] / median[bottom]
    verdict = "" if goal is None else ("  ok" if value <= goal else f"  OVER the goal ({goal}x)")
    print(f"  {top:22s} / {bottom:42s} = {value:5.2f}{verdict}")

print("Ratios:")
sizes = sorted({int(n.split("/")[1]) for n in median}, reverse=True)
for n in sizes:
    goal = GOAL_RATIO if n == big else None
    base = f"BM_BaselineReaddirFnmatchStat/{n}"
    ratio(f"BM_OpenFolder/{n}", base, goal)
    ratio(f"BM_SelectAll/{n}", base, goal)
    # Against the loop that also reads user.DOSATTRIB: what no listing here can go under.
    ratio(f"BM_OpenFolder/{n}", f"BM_BaselineReaddirFnmatchStatXattr/{n}", None)

# Each subsystem lists its own comparisons in bench/ratios/<subsystem>.txt, one per line:
# "<benchmark> <baseline> <goal>" ("-" for no goal); "#" starts a comment.
import glob, os
for path in sorted(glob.glob(os.path.join(sys.argv[5], "ratios", "*.txt"))):
    for line in open(path):
        fields = line.split("#", 1)[0].split()
        if len(fields) == 3:
            ratio(fields[0], fields[1], None if fields[2] == "-" else float(fields[2]))

if not big:
    sys.exit(0)
mib = peak_kib / 1024
verdict = "ok" if mib < GOAL_MIB else f"OVER the goal ({GOAL_MIB:.0f} MiB)"
print(f"Peak memory of BM_OpenFolder/{big} alone ({peak_from}): {mib:.1f} MiB  {verdict}")
PY
