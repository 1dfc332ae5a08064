#!/usr/bin/env bash
# The match link's cost: two copies of tumbo linked over 127.0.0.1, each a
# whole process in an empty folder of its own on one virtual X server, beside
# a third, unlinked copy started the same way at the same time; then the chat
# latency and a whole two-player game between two windows of one process.
#
#   bench/link.sh BUILD_DIR
#
# BUILD_DIR holds an existing build (bench/tumbo_bench, bench/chatlatency,
# bench/matchspeed, bench/chatflood); nothing is built here. BENCH_LINK_RUNS
# (default 3) runs of each measurement; BENCH_IDLE (default 20) seconds of
# idle measurement, BENCH_LINK_SETTLE (default 2) seconds after the link is
# up (or the first turn played) before it starts; BENCH_FLOOD_MB (default
# 24) megabytes of chat flood. Medians are reported.
#
# Chat flood: a hosting copy is linked by bench/chatflood, a hostile guest
# that writes the chat port as fast as the copy takes it while it times the
# game port's answers to "<version:probe>", every 50 ms, before, during and
# in the first second after the flood. Beside it runs a linked pair of
# copies that nobody floods; the flooded copy's peak memory is compared with
# that pair's host. The flooded copy also reports how long after the flood's
# last byte its viewer showed that byte.
#
# Idle CPU: user and system time from /proc/<pid>/stat as a percentage of one
# core, while linked with no game, and during a two-player game after the
# first turn (the second player on turn, nobody acting). Memory: VmRSS from
# /proc/<pid>/status at the end of the idle period, linked copy against the
# unlinked one. The copies link through the benchmark probe of tumbo_bench
# (bench/linkprobe.h), so no menu is clicked.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

usage() { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
[[ $# -eq 1 ]] || usage
build=$(cd "$1" && pwd) || usage
tumbo=$build/bench/tumbo_bench
chatlatency=$build/bench/chatlatency
matchspeed=$build/bench/matchspeed
chatflood=$build/bench/chatflood
for program in "$tumbo" "$chatlatency" "$matchspeed" "$chatflood"; do
    [[ -x $program ]] || { echo "missing $program: build first" >&2; exit 2; }
done

runs=${BENCH_LINK_RUNS:-3}
idle=${BENCH_IDLE:-20}
settle=${BENCH_LINK_SETTLE:-2}
flood_mb=${BENCH_FLOOD_MB:-24}

run_under_x "$0" "$@"

scratch=$(mktemp -d)
copies=()
stop_copies() {
    local pid
    for pid in "${copies[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    copies=()
}
trap 'stop_copies; rm -rf "$scratch"' EXIT

# Starts a copy of tumbo in an empty folder $scratch/NAME with the given
# environment settings; its output goes to $scratch/NAME/out, its id to
# copy_pid.
start_copy() {
    local name=$1
    shift
    local folder=$scratch/$name
    mkdir -p "$folder"
    pushd "$folder" >/dev/null
    env "$@" "$tumbo" >"$folder/out" 2>"$folder/err" &
    copy_pid=$!
    popd >/dev/null
    copies+=("$copy_pid")
}

# Waits up to 10 s for a line starting with WORD in the output of copy NAME.
await() {
    local name=$1 word=$2
    await_line "$scratch/$name/out" "$word" && return 0
    echo "copy $name never said \"$word\"; its errors:" >&2
    cat "$scratch/$name/err" >&2
    return 1
}

# One run with a linked pair and an unlinked copy. MODE "idle" links them,
# "game" also starts a game and plays the first turn. Prints
# "host% guest% unlinked% host_kB guest_kB unlinked_kB", then the three CPU
# figures once more from the threads' schedstat, to the nanosecond.
idle_run() {
    local mode=$1 run=$2 host_game=() guest_game=()
    local tag=$mode$run
    if [[ $mode == game ]]; then
        host_game=(TUMBO_BENCH_GAME=offer)
        guest_game=(TUMBO_BENCH_GAME=accept)
    fi
    start_copy "$tag-unlinked"
    local solo=$copy_pid
    start_copy "$tag-host" TUMBO_BENCH_LINK=host "${host_game[@]}"
    local host=$copy_pid
    await "$tag-host" listening
    local chat_port game_port
    read -r _ chat_port game_port < <(grep '^listening' "$scratch/$tag-host/out")
    start_copy "$tag-guest" TUMBO_BENCH_LINK="guest:$chat_port:$game_port" "${guest_game[@]}"
    local guest=$copy_pid
    await "$tag-unlinked" shown
    await "$tag-host" linked
    await "$tag-guest" linked
    if [[ $mode == game ]]; then
        await "$tag-host" "turn played"
        await "$tag-guest" "my turn"
    fi
    sleep "$settle"

    local pid before=() after=() before_ns=() after_ns=() rss=()
    for pid in "$host" "$guest" "$solo"; do
        before+=("$(cpu_ticks "$pid")")
        before_ns+=("$(cpu_ns "$pid")")
    done
    sleep "$idle"
    for pid in "$host" "$guest" "$solo"; do
        after+=("$(cpu_ticks "$pid")")
        after_ns+=("$(cpu_ns "$pid")")
    done
    for pid in "$host" "$guest" "$solo"; do rss+=("$(rss_kb "$pid")"); done
    stop_copies
    if grep -q '^unlinked' "$scratch/$tag-host/out" "$scratch/$tag-guest/out"; then
        echo "the link closed during the idle period of run $run ($mode)" >&2
        return 1
    fi
    local k percents=() precise=()
    for k in 0 1 2; do
        percents+=("$(cpu_percent $((after[k] - before[k])) "$idle")")
        precise+=("$(ns_percent $((after_ns[k] - before_ns[k])) "$idle")")
    done
    echo "${percents[*]} ${rss[*]} ${precise[*]}"
}

# One run in which each side of a linked pair sends 50 timestamped chat lines;
# prints the latencies in ms, one a line.
chat_run() {
    local run=$1 tag=chat$1
    start_copy "$tag-host" TUMBO_BENCH_LINK=host TUMBO_BENCH_CHAT=50
    await "$tag-host" listening
    local chat_port game_port
    read -r _ chat_port game_port < <(grep '^listening' "$scratch/$tag-host/out")
    start_copy "$tag-guest" TUMBO_BENCH_LINK="guest:$chat_port:$game_port" TUMBO_BENCH_CHAT=50
    for ((i = 0; i < 1500; ++i)); do
        (($(cat "$scratch/$tag-host/out" "$scratch/$tag-guest/out" | grep -c '^chat') >= 100)) && break
        sleep 0.01
    done
    stop_copies
    cat "$scratch/$tag-host/out" "$scratch/$tag-guest/out" | awk '$1 == "chat" { printf "%.3f\n", $2 / 1000 }'
}

# One run of the chat flood. Prints "during_median during_max after_median
# after_max shown_ms flooded_peak_kB unflooded_kB before_median megabytes
# seconds".
flood_run() {
    local run=$1 tag=flood$1
    start_copy "$tag-quiet-host" TUMBO_BENCH_LINK=host
    local quiet=$copy_pid
    await "$tag-quiet-host" listening
    local chat_port game_port
    read -r _ chat_port game_port < <(grep '^listening' "$scratch/$tag-quiet-host/out")
    start_copy "$tag-quiet-guest" TUMBO_BENCH_LINK="guest:$chat_port:$game_port"
    start_copy "$tag-flooded" TUMBO_BENCH_LINK=host
    local flooded=$copy_pid
    await "$tag-flooded" listening
    read -r _ chat_port game_port < <(grep '^listening' "$scratch/$tag-flooded/out")
    await "$tag-quiet-host" linked
    local said
    said=$("$chatflood" "$flooded" "$chat_port" "$game_port" "$flood_mb")
    local quiet_kb
    quiet_kb=$(rss_kb "$quiet")
    sleep 0.5
    local shown
    shown=$(awk '$1 == "flood" && $2 == "shown" { printf "%.1f", $3 / 1000 }' "$scratch/$tag-flooded/out")
    stop_copies
    awk -v shown="${shown:--1}" -v quiet="$quiet_kb" '
        $1 == "before" { before = $2 }
        $1 == "during" { dm = $2; dx = $3 }
        $1 == "after" { am = $2; ax = $3 }
        $1 == "flood" { mb = $2; s = $3 }
        $1 == "rss" { peak = $3 }
        END { print dm, dx, am, ax, shown, peak, quiet, before, mb, s }' <<<"$said"
}

declare -A results=([idle]="" [game]="")
for ((run = 1; run <= runs; ++run)); do
    for mode in idle game; do
        line=$(idle_run "$mode" "$run")
        echo "run $run, $mode: $line (% of a core: host guest unlinked; kB: host guest unlinked;" \
            "% of a core from schedstat: host guest unlinked)" >&2
        results[$mode]+="$line"$'\n'
    done
done

flood_results=""
for ((run = 1; run <= runs; ++run)); do
    line=$(flood_run "$run")
    echo "run $run, chat flood: $line (ms: during median, max, after median, max, end shown;" \
        "kB: flooded peak, unflooded linked; ms: before median; MB, s)" >&2
    flood_results+="$line"$'\n'
done

chat_lines=""
for ((run = 1; run <= runs; ++run)); do
    lines=$(chat_run "$run")
    count=$(grep -c . <<<"$lines" || true)
    echo "run $run, chat between two copies: $count lines" >&2
    chat_lines+="$lines"$'\n'
done

column_median() { printf '%s' "${results[$1]}" | awk -v c="$2" 'NF { print $c }' | median; }
# the memory a link adds: the linked copy less the unlinked one of its run
added_median() { printf '%s' "${results[$1]}" | awk -v c="$2" 'NF { print $c - $6 }' | median; }

# Runs a program, shows all it says on standard error and prints its last line.
last_line() {
    local said
    said=$("$@" 2>&1)
    printf '%s\n' "$said" >&2
    tail -n 1 <<<"$said"
}
echo "one-process chat latency ($runs rounds)" >&2
chat_one=$(last_line "$chatlatency" "$runs")
echo "whole games between two windows of one process, as shipped and with TCP_NODELAY" >&2
game_shipped=$(last_line "$matchspeed" 5)
game_nodelay=$(last_line "$matchspeed" 5 --nodelay)

chat_count=$(printf '%s' "$chat_lines" | grep -c . || true)
chat_median=$(printf '%s' "$chat_lines" | grep . | median)
chat_max=$(printf '%s' "$chat_lines" | grep . | sort -g | tail -n 1)
one_median=$(sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$chat_one")
one_max=$(sed -E 's/.*max ([0-9.]+) ms.*/\1/' <<<"$chat_one")

echo
echo "Match link, medians of $runs runs (idle over ${idle} s)"
row() { printf "%-30s %10s %10s %10s   %-22s %s\n" "$@"; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v < limit ? "met" : "MISSED") }'; }
row "" host guest unlinked target result
for mode in idle game; do
    label="idle CPU, linked (% core)"
    [[ $mode == game ]] && label="idle CPU, in a game (% core)"
    h=$(column_median "$mode" 1); g=$(column_median "$mode" 2); u=$(column_median "$mode" 3)
    worst=$(printf '%s\n%s\n' "$h" "$g" | sort -g | tail -n 1)
    row "$label" "$h" "$g" "$u" "both < 0.5 %" "$(verdict "$worst" 0.5)"
    row "  the same from schedstat" "$(column_median "$mode" 7)" "$(column_median "$mode" 8)" \
        "$(column_median "$mode" 9)" "" ""
done
for mode in idle game; do
    label="resident memory, linked (kB)"
    [[ $mode == game ]] && label="resident memory, in a game (kB)"
    row "$label" "$(column_median "$mode" 4)" "$(column_median "$mode" 5)" "$(column_median "$mode" 6)" "" ""
    h=$(added_median "$mode" 4); g=$(added_median "$mode" 5)
    worst=$(printf '%s\n%s\n' "$h" "$g" | sort -g | tail -n 1)
    row "  added to the unlinked (kB)" "$h" "$g" "-" "both <= 2048 kB" "$(verdict "$worst" 2049)"
done
echo
printf "%-30s %10s %10s %10s   %-22s %s\n" "chat latency (ms)" median max lines target result
printf "%-30s %10s %10s %10s   %-22s %s\n" "  two copies" "$chat_median" "$chat_max" "$chat_count" \
    "max well under 100" "$(verdict "$chat_max" 100)"
printf "%-30s %10s %10s %10s   %-22s %s\n" "  two windows, one process" "$one_median" "$one_max" \
    "$((100 * runs))" "max well under 100" "$(verdict "$one_max" 100)"
echo
echo "as shipped:         ${game_shipped#whole game }"
echo "with TCP_NODELAY:   ${game_nodelay#whole game }"

flood_median() { printf '%s' "$flood_results" | awk -v c="$1" 'NF { print $c }' | median; }
flood_added() { printf '%s' "$flood_results" | awk 'NF { print $6 - $7 }' | median; }
echo
echo "Chat flood of ${flood_mb} MB at full speed, medians of $runs runs"
fd_median=$(flood_median 1); fd_max=$(flood_median 2)
printf "%-44s %10s   %-22s %s\n" "game port answer before the flood (ms)" "$(flood_median 8)" "" ""
printf "%-44s %10s   %-22s %s\n" "game port answer during, median (ms)" "$fd_median" "< 100" "$(verdict "$fd_median" 100)"
printf "%-44s %10s   %-22s %s\n" "game port answer during, max (ms)" "$fd_max" "< 500" "$(verdict "$fd_max" 500)"
printf "%-44s %10s   %-22s %s\n" "game port answer in the second after, max (ms)" "$(flood_median 4)" "" ""
shown_ms=$(flood_median 5)
printf "%-44s %10s   %-22s %s\n" "flood's end shown after its last byte (ms)" "$shown_ms" "< 1000" "$(verdict "$shown_ms" 1000)"
added=$(flood_added)
printf "%-44s %10s   %-22s %s\n" "peak memory beyond an unflooded copy (kB)" "$added" "<= 32768" "$(verdict "$added" 32769)"
printf "%-44s %10s   %-22s %s\n" "flood rate (MB/s)" \
    "$(printf '%s' "$flood_results" | awk 'NF { print $9 / $10 }' | median)" "" ""
