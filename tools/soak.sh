#!/usr/bin/env bash
# Plays the real game headless with the random player (the driver's soak
# command) in a fresh data folder and prints its figures.
#   tools/soak.sh [FRAMES] [SEED] [frame|free|mixed]
# FRAMES defaults to 500000, SEED to KAGI_SOAK_SEED or else the time (the
# seed is printed: the same seed with frame reporting replays the same run),
# reporting to mixed. Uses build/kagi (./test builds it). Exits non-zero when
# a check failed, after printing the failure and the last actions.
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-500000}"
seed="${2:-${KAGI_SOAK_SEED:-$(date +%s)}}"
reporting="${3:-mixed}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "soak $frames $seed $reporting" >"$work/soak.txt"
XDG_DATA_HOME="$work" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    build/kagi --headless --resources assets --data-dir "$work/kagi" --script "$work/soak.txt" 2>"$work/stderr" || {
    code=$?
    tail -20 "$work/stderr" >&2
    exit "$code"
}
