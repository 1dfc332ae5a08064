#!/usr/bin/env bash
# Start-up time, peak memory and idle CPU of tumbo beside a bare Qt window of
# the same size, each measured as a whole process on one virtual X server;
# then the figures of the match link (bench/link.sh) on the same server.
#
#   bench/run.sh BUILD_DIR
#
# BUILD_DIR holds an existing build (bench/tumbo_bench and bench/barewindow); nothing is
# built here. BENCH_RUNS (default 5) runs of each program, interleaved, after
# one warm-up run each; BENCH_IDLE (default 20) seconds of idle measurement.
# Medians are reported.
#
# Start-up: from launching the process to its first paint of the window
# (both are built with a probe that prints the moment). Peak memory: the
# maximum resident set size reported by /usr/bin/time -v. Idle CPU: user and
# system time from /proc/<pid>/stat over the idle period, one second after the
# window is shown, as a percentage of one core. BENCH_LINK=0 leaves out the
# figures of the match link.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

usage() { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
[[ $# -eq 1 ]] || usage
build=$(cd "$1" && pwd) || usage
# tumbo built with its start-up probe (bench/CMakeLists.txt)
tumbo=$build/bench/tumbo_bench
bare=$build/bench/barewindow
for program in "$tumbo" "$bare"; do
    [[ -x $program ]] || { echo "missing $program: build first" >&2; exit 2; }
done

runs=${BENCH_RUNS:-5}
idle=${BENCH_IDLE:-20}
settle=1

# Everything runs on one X server, so all programs meet the same conditions.
run_under_x "$0" "$@"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs one program and prints "startup_ms peak_kb idle_percent"; with a second
# argument "quick" it skips the idle measurement.
measure() {
    local program=$1 mode=${2:-full}
    local folder out timing started shown timer child before after
    folder=$(mktemp -d "$scratch/run.XXXXXX")
    out=$folder/out
    timing=$folder/time
    : >"$out"
    # Run in an empty folder: tumbo reads and writes its data files there.
    pushd "$folder" >/dev/null
    started=${EPOCHREALTIME/./}
    /usr/bin/time -v -o "$timing" "$program" >"$out" 2>/dev/null &
    timer=$!
    popd >/dev/null

    shown=
    for ((i = 0; i < 3000; ++i)); do
        shown=$(awk '$1 == "shown" { print $2; exit }' "$out")
        [[ -n $shown ]] && break
        kill -0 "$timer" 2>/dev/null || break
        sleep 0.01
    done
    child=$(pgrep -P "$timer" | head -n 1 || true)
    if [[ -z $shown || -z $child ]]; then
        echo "$program did not show its window" >&2
        [[ -n $child ]] && kill "$child"
        wait "$timer" || true
        return 1
    fi

    local idle_percent=0
    if [[ $mode == full ]]; then
        sleep "$settle"
        before=$(cpu_ticks "$child")
        sleep "$idle"
        after=$(cpu_ticks "$child")
        idle_percent=$(cpu_percent $((after - before)) "$idle")
    fi
    kill "$child"
    wait "$timer" || true # killed on purpose; time still writes its report

    local peak
    peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$timing")
    awk -v a="$started" -v b="$shown" -v p="$peak" -v c="$idle_percent" \
        'BEGIN { printf "%.1f %d %s\n", (b - a) / 1000, p, c }'
}

declare -A results
for name in tumbo bare; do
    results[$name]=""
done

echo "warm-up run of each program" >&2
measure "$tumbo" quick >/dev/null
measure "$bare" quick >/dev/null

for ((run = 1; run <= runs; ++run)); do
    for name in tumbo bare; do
        program=$tumbo
        [[ $name == bare ]] && program=$bare
        line=$(measure "$program")
        echo "run $run $name: $line (ms, kB, % of a core)" >&2
        results[$name]+="$line"$'\n'
    done
done

column_median() { printf '%s' "${results[$1]}" | awk -v c="$2" 'NF { print $c }' | median; }

t_start=$(column_median tumbo 1); b_start=$(column_median bare 1)
t_peak=$(column_median tumbo 2); b_peak=$(column_median bare 2)
t_idle=$(column_median tumbo 3); b_idle=$(column_median bare 3)

echo
echo "Medians of $runs runs (idle over ${idle} s)"
awk -v ts="$t_start" -v bs="$b_start" -v tp="$t_peak" -v bp="$b_peak" \
    -v ti="$t_idle" -v bi="$b_idle" 'BEGIN {
    verdict = "%-20s %12s %12s %8s   %-18s %s\n"
    printf verdict, "", "tumbo", "bare window", "ratio", "target", "result"
    r = ts / bs
    printf "%-20s %12.1f %12.1f %8.2f   %-18s %s\n", "start-up (ms)", ts, bs, r,
        "ratio <= 1.30", (r <= 1.3 ? "met" : "MISSED")
    r = tp / bp
    printf "%-20s %12d %12d %8.2f   %-18s %s\n", "peak memory (kB)", tp, bp, r,
        "ratio <= 1.30", (r <= 1.3 ? "met" : "MISSED")
    printf "%-20s %12.3f %12.3f %8s   %-18s %s\n", "idle CPU (% core)", ti, bi, "-",
        "tumbo < 0.5 %", (ti < 0.5 ? "met" : "MISSED")
}'

if [[ ${BENCH_LINK:-1} != 0 ]]; then
    echo
    "$here/link.sh" "$build"
fi
