#!/usr/bin/env bash
# Installs what the sanitizer and fuzzer builds need beyond the normal build,
# if any of it is missing: clang and its runtime libraries (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

runtime_present() {
    command -v clang++ >/dev/null || return 1
    local dir
    dir=$(clang++ -print-resource-dir)/lib/linux
    [[ -f $dir/libclang_rt.fuzzer-x86_64.a && -f $dir/libclang_rt.asan-x86_64.a && -f $dir/libclang_rt.ubsan_standalone-x86_64.a ]]
}

if ! runtime_present; then
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update
    # libclang-rt-dev holds libclang_rt.fuzzer and the sanitizer runtimes
    "${sudo[@]}" apt-get install -y clang libclang-rt-dev
    runtime_present || { echo "clang's fuzzer and sanitizer runtimes are still missing" >&2; exit 1; }
fi
