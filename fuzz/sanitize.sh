#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang) into build-asan/ and runs it headless and in parallel. Any report
# of either sanitizer, a leak included, fails the test it happens in.
#
#   fuzz/sanitize.sh [ctest arguments]
#
# DETECT_LEAKS=0 turns the leak check off.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash fuzz/deps.sh
build=$root/build-asan
CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    >/dev/null
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=${DETECT_LEAKS:-1}:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$build" --output-on-failure -j 8 "$@"
