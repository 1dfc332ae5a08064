# Helpers shared by the benchmark scripts; sourced, not run.

install_missing() {
    local packages=()
    command -v xvfb-run >/dev/null || packages+=(xvfb xauth)
    [[ -x /usr/bin/time ]] || packages+=(time)
    command -v pgrep >/dev/null || packages+=(procps)
    [[ ${#packages[@]} -eq 0 ]] && return
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${packages[@]}"
}

# Runs the calling script again under one virtual X server, unless it already
# runs under one, so that every program measured meets the same conditions:
#   run_under_x "$0" "$@"
run_under_x() {
    [[ -n ${TUMBO_BENCH_X:-} ]] && return
    install_missing
    TUMBO_BENCH_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
}

ticks_per_second=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() {
    local stat rest fields
    stat=$(<"/proc/$1/stat")
    rest=${stat##*) }          # the name in brackets may hold blanks
    read -ra fields <<<"$rest" # fields[0] is the state, field 3 of the line
    echo $((fields[11] + fields[12]))
}

# Time on a CPU of a process's live threads, in nanoseconds: finer than the
# clock ticks of cpu_ticks.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%d\n", t }'
}

# Resident memory of a process, in kB.
rss_kb() {
    awk '$1 == "VmRSS:" { print $2 }' "/proc/$1/status"
}

# CPU ticks over some seconds as a percentage of one core.
cpu_percent() {
    awk -v t="$1" -v hz="$ticks_per_second" -v s="$2" 'BEGIN { printf "%.3f", t / hz / s * 100 }'
}

# CPU nanoseconds over some seconds as a percentage of one core.
ns_percent() {
    awk -v t="$1" -v s="$2" 'BEGIN { printf "%.3f", t / 1e9 / s * 100 }'
}

# Waits up to SECONDS (default 10) for a line starting with WORD in FILE;
# false when none came.
await_line() {
    local file=$1 word=$2 tries=$(( ${3:-10} * 100 )) i
    for ((i = 0; i < tries; ++i)); do
        grep -q "^$word" "$file" && return 0
        sleep 0.01
    done
    return 1
}

# The median of the numbers on standard input, one a line.
median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
