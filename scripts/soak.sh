#!/usr/bin/env bash
# The long soak: an hour of random playing rendered offline (or SECONDS of audio), failing when
# it takes longer than the wall-time limit (default 1800 s) or when any check breaks.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-3600}
wall=${2:-1800}
seed=${3:-1}
for n in "$seconds" "$wall" "$seed"; do
  if ! [[ "$n" =~ ^[0-9]+$ ]] || [ "$n" -eq 0 ]; then
    echo "usage: scripts/soak.sh [AUDIO_SECONDS [WALL_LIMIT_SECONDS [SEED]]]  (whole numbers)" >&2
    exit 2
  fi
done
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -DZELK_TESTS=ON >/dev/null
cmake --build "$top/build" -j"$(nproc)" --target zelk_soak
"$top/build/tests/realtime/zelk_soak" --seconds "$seconds" --wall-limit "$wall" --seed "$seed"
