#!/usr/bin/env bash
# Builds the fuzz driver of the game-message path into build-fuzz/ and runs
# N inputs (default 1000000), spread over JOBS processes (default: the
# number of cores less one, at most 14). Stops by itself.
#
#   fuzz/run.sh [N]
#
# Environment: JOBS, MAX_LEN (longest input, default 4096), TIMEOUT (seconds
# one input may take, default 10), FUZZ_FLAGS (more libFuzzer flags).
#
# The corpus grows in build-fuzz/corpus (the seeds in fuzz/corpus stay as
# they are), the logs go to build-fuzz/logs and whatever breaks to
# build-fuzz/artifacts; the script fails when anything broke.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-1000000}
[[ $runs =~ ^[0-9]+$ ]] || { echo "usage: $0 [N]" >&2; exit 2; }
cores=$(nproc)
jobs=${JOBS:-$((cores > 1 ? cores - 1 : 1))}
((jobs > 14)) && [[ -z ${JOBS:-} ]] && jobs=14
((jobs < 1)) && jobs=1

bash fuzz/deps.sh
build=$root/build-fuzz
CXX=clang++ cmake -S fuzz -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$cores"

mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"
rm -f "$build"/logs/fuzz-*.log
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1
# The window keeps its state from one input to the next (the viewer grows,
# Qt fills its caches), so libFuzzer's leak check after each input would
# scan the whole heap every time; LeakSanitizer still checks at the exit.
flags=(-detect_leaks=0 -timeout="${TIMEOUT:-10}" -max_len="${MAX_LEN:-4096}" -rss_limit_mb=2048
       -dict="$root/fuzz/game.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1)
# shellcheck disable=SC2206
flags+=(${FUZZ_FLAGS:-})

per_job=$(((runs + jobs - 1) / jobs))
echo "fuzzing: $runs inputs, $jobs processes of $per_job each"
started=$SECONDS
cd "$build/logs"
status=0
if ((jobs == 1)); then
    "$build/game_fuzzer" "${flags[@]}" -runs="$per_job" "$build/corpus" "$root/fuzz/corpus" \
        2>"$build/logs/fuzz-0.log" || status=$?
else
    "$build/game_fuzzer" "${flags[@]}" -runs="$per_job" -jobs="$jobs" -workers="$jobs" \
        "$build/corpus" "$root/fuzz/corpus" >/dev/null 2>&1 || status=$?
fi
elapsed=$((SECONDS - started))

total=0
for log in "$build"/logs/fuzz-*.log; do
    done_line=$(grep -E '^Done [0-9]+ runs' "$log" | tail -1 || true)
    [[ -n $done_line ]] && total=$((total + $(awk '{print $2}' <<<"$done_line")))
    last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
    echo "$(basename "$log"): ${done_line:-did not finish}; ${last:-no progress line}"
done
echo "inputs run: $total in ${elapsed}s ($((elapsed > 0 ? total / elapsed : total)) a second over all processes)"
echo "corpus: $(find "$build/corpus" -type f | wc -l) inputs in build-fuzz/corpus"
# the driver's own counts, summed over the processes
awk '/^tumbo fuzz: [0-9]+ inputs,/ {
        inputs += $3; linked += $5; modal += $10; failed += $14; unsettled += $18; unasked += $24 }
     END { if (inputs) printf "driver: %d inputs, %d over an open link, %d modal windows answered, " \
                              "%d failed link set-ups, %d unsettled deliveries, %d messages unasked\n",
                              inputs, linked, modal, failed, unsettled, unasked }' "$build"/logs/fuzz-*.log

found=$(find "$build/artifacts" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
if ((found > 0 || status != 0)); then
    echo "FOUND: $found artifacts in build-fuzz/artifacts (exit status $status):" >&2
    ls -1 "$build/artifacts" >&2
    grep -h -E 'INVARIANT BROKEN|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error' "$build"/logs/fuzz-*.log \
        | sort | uniq -c >&2 || true
    exit 1
fi
echo "nothing found"
