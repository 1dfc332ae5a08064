#!/usr/bin/env bash
# Installs what is missing, builds the game alone (no tests, benchmarks or fuzz
# driver) and starts it. Tumbo keeps its data files in the current folder, so
# it is started from the folder it was called in.
set -euo pipefail
here="$(pwd)"
bash "$(dirname "$0")/build.sh" tumbo
cd "$here"
exec "$(cd "$(dirname "$0")/.." && pwd)/build/tumbo"
