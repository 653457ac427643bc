#!/usr/bin/env bash
# Configures and builds the Linux tree in build/ (extra arguments go to cmake's configure step).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" "$@" >/dev/null
cmake --build "$top/build" -j"$(nproc)"
