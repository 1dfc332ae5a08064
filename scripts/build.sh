#!/usr/bin/env bash
# Installs what is missing and builds Tumbo into build/: every target, or only
# the targets named as arguments (scripts/build.sh tumbo builds the game alone).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build build -j "$(nproc)" "${targets[@]}"
