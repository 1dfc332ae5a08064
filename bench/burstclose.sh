#!/usr/bin/env bash
# A burst and a close at once: a hosting copy of tumbo, in an empty folder
# of its own, is linked by bench/burstclose, which sends COUNT version
# messages and "<end>" on the game port in one write and closes its sockets
# at once. Each run counts how many of the messages the copy's viewer showed,
# in order, and whether the farewell's line came last.
#
#   bench/burstclose.sh BUILD_DIR [RUNS [MODE [CLOSE [COUNT...]]]]
#
# RUNS (default 20) runs of each COUNT (default 300 1000 3000); MODE "read"
# (default) or "unread" and CLOSE "both" (default), "chat" or "game" as
# bench/burstclose takes them. Prints a line per COUNT:
#   COUNT complete RUNS_COMPLETE/RUNS shown MIN..MAX farewell RUNS_WITH_IT
#       unacknowledged MIN..MAX lost-by-peer RUNS
# where "unacknowledged" is what the guest's kernel still held of the burst
# when it closed (bytes), and "lost-by-peer" counts the runs, in "unread"
# mode, whose missing messages were all among those bytes: thrown away by the
# guest's kernel with the reset. (A plain close still delivers them.)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"

[[ $# -ge 1 ]] || { echo "usage: $0 BUILD_DIR [RUNS [MODE [CLOSE [COUNT...]]]]" >&2; exit 2; }
build=$(cd "$1" && pwd)
tumbo=$build/bench/tumbo_bench
peer=$build/bench/burstclose
for program in "$tumbo" "$peer"; do
    [[ -x $program ]] || { echo "missing $program: build first" >&2; exit 2; }
done
runs=${2:-20}
mode=${3:-read}
close=${4:-both}
shift $(( $# < 4 ? $# : 4 ))
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(300 1000 3000)

run_under_x "$0" "$build" "$runs" "$mode" "$close" "${counts[@]}"

scratch=$(mktemp -d)
copy=
trap '[[ -n $copy ]] && kill "$copy" 2>/dev/null; rm -rf "$scratch"' EXIT


for count in "${counts[@]}"; do
    complete=0 farewell=0 least= most= held_least= held_most= peer_lost=0
    for ((run = 1; run <= runs; ++run)); do
        folder=$scratch/$count-$run
        mkdir -p "$folder"
        pushd "$folder" >/dev/null
        TUMBO_BENCH_LINK=host "$tumbo" >out 2>err &
        copy=$!
        popd >/dev/null
        await_line "$folder/out" listening 20
        read -r _ chat_port game_port < <(grep '^listening' "$folder/out")
        "$peer" "$chat_port" "$game_port" "$count" "$mode" "$close" >"$folder/peer" 2>&1 &
        peer_pid=$!
        shown=0 ordered=0
        if await_line "$folder/out" unlinked 20 && await_line "$folder/out" "  viewer" 20; then
            read -r _ shown ordered < <(grep '^  burst' "$folder/out" || echo "burst 0 0")
        fi
        wait "$peer_pid" || true
        held=$(sed -n 's/^at close: \([0-9]*\) bytes not acknowledged.*/\1/p' "$folder/peer")
        held=${held:-0}
        [[ -z $held_least || $held -lt $held_least ]] && held_least=$held
        [[ -z $held_most || $held -gt $held_most ]] && held_most=$held
        # the messages missing were all still with the guest: 64 bytes each,
        # and "<end>" last
        missing_bytes=$(( (count - shown) * 64 + 5 ))
        [[ $mode == unread && $shown -lt $count && $held -ge $missing_bytes ]] && peer_lost=$((peer_lost + 1))
        tail -n 1 "$folder/out" | grep -q "Connection terminated by remote user" && farewell=$((farewell + 1))
        [[ $shown -eq $count && $ordered -eq $count ]] && complete=$((complete + 1))
        [[ -z $least || $shown -lt $least ]] && least=$shown
        [[ -z $most || $shown -gt $most ]] && most=$shown
        kill "$copy" 2>/dev/null || true
        wait "$copy" 2>/dev/null || true
        copy=
    done
    echo "$count complete $complete/$runs shown $least..$most farewell $farewell" \
        "unacknowledged $held_least..$held_most lost-by-peer $peer_lost"
done
