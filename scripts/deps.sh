#!/usr/bin/env bash
# Installs the Debian packages Tumbo needs to build and run, if any is missing.
set -euo pipefail
# the font keeps text metrics (and so the tests that fit captions) the same everywhere
packages="cmake g++ ninja-build qt6-base-dev qt6-qpa-plugins fonts-dejavu-core"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
if [ -n "$missing" ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y $missing
fi
