#!/usr/bin/env bash
# bench/screens.sh [BUILD_DIR]: the careful bare SDL2 program's screens beside
# the game's, at 540 x 960 in a window on a virtual X server: the title, the
# first view with its entry interstitial, and the teacher's desk close-up,
# written as bench/bare_vs_game_{title,entry,close_up}.png (bare left, game
# right). Run by ./benchmark after the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
display=":95"
shots="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$shots"' EXIT
Xvfb "$display" -screen 0 902x1204x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

DISPLAY="$display" SDL_AUDIODRIVER=dummy KAGI_BARE_SHOTS="$shots" "$build/kagi_bare_sdl" assets 540 960
cat > "$shots/game.txt" <<SCRIPT
wait 1.5
screenshot $shots/game_title.png
press OnClickStart
wait-until GameManager.EnablePlayerInput == true 8
wait 0.5
screenshot $shots/game_entry.png
press-label "閉じる"
wait 1
tap-object TeacherDesk
wait 1.2
screenshot $shots/game_close_up.png
SCRIPT
DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$shots/xdg" "$build/kagi" --resources assets \
    --data-dir "$shots/data" --script "$shots/game.txt" >/dev/null
for screen in title entry close_up; do
    montage "$shots/bare_$screen.png" "$shots/game_$screen.png" -tile 2x1 -geometry +8+0 -background white \
        "bench/bare_vs_game_$screen.png"
done
echo "bench/screens.sh: bench/bare_vs_game_{title,entry,close_up}.png"
