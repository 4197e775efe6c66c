#!/usr/bin/env bash
# Builds the web site of the game into one folder and prints that folder.
#
#   tools/web/build_site.sh [--with-scripts]
#
# The site is build-web/site: index.html and the page's script and style
# (tools/web/page/), the program (kagi.js, kagi.wasm) and its data
# (kagi.data, loaded by kagi-data.js): the stage's files the game reads,
# music as Ogg Vorbis where that is smaller, and a subset of the Japanese
# font holding every character the game shows. --with-scripts adds the
# driver's scripts (tests/integration/scripts) under scripts/ and the program
# that plays them (kagi-driven.js, kagi-driven.wasm), for
# index.html?script=NAME (the browser tests); the site players get has
# neither.
set -euo pipefail
cd "$(dirname "$0")/../.."
with_scripts=0
[ "${1:-}" = "--with-scripts" ] && with_scripts=1

export NODE_PATH=/usr/share/nodejs
python=/usr/bin/python3
jobs="${KAGI_JOBS:-$(nproc 2>/dev/null || echo 2)}"
build=build-web
site="$build/site"
stage="$build/stage"

libs="$(tools/web/build_libs.sh "$build" | tail -1)"
emcmake cmake -S . -B "$build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAGI_WEB_LIBS="$libs" \
    -DKAGI_TESTS=OFF -DKAGI_BENCH=OFF -DKAGI_PCH=OFF -DKAGI_UNITY_BATCH=16 >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log" >&2
    exit 1
}
targets=(kagi)
[ "$with_scripts" -eq 1 ] && targets+=(kagi_driven)
cmake --build "$build/game" -j "$jobs" --target "${targets[@]}" >&2

# The stage: what the game reads, sounds made smaller where they can be.
rm -rf "$stage" && mkdir -p "$stage"
cp -r assets/Data assets/Frames assets/Stages assets/Prefabs assets/Sprites "$stage/"
rm -rf "$stage/Sprites/Demo"  # the engine's own demo, no part of the game
mkdir -p "$stage/Audio" "$stage/Fonts"
for wav in assets/Audio/*.wav; do
    name="$(basename "$wav" .wav)"
    ogg="$stage/Audio/$name.ogg"
    oggenc --quiet -q 2 -o "$ogg" "$wav"
    # Short effects keep their WAVE when it packs smaller than the Ogg.
    if [ "$(gzip -9 -c "$wav" | wc -c)" -le "$(stat -c %s "$ogg")" ]; then
        rm "$ogg"
        cp "$wav" "$stage/Audio/"
    fi
done
font=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
$python tools/web/site_text.py . >"$build/characters.txt"
$python -m fontTools.subset "$font" --font-number=0 --text-file="$build/characters.txt" --layout-features='*' \
    --no-hinting --desubroutinize --output-file="$stage/Fonts/kagi-ja.otf"
$python tools/web/site_text.py . "$stage/Fonts/kagi-ja.otf"

rm -rf "$site" && mkdir -p "$site"
$python /usr/share/emscripten/tools/file_packager.py "$site/kagi.data" --preload "$stage@/assets" \
    --js-output="$site/kagi-data.js" --no-heap-copy >/dev/null
cp "$build/game/kagi.js" "$build/game/kagi.wasm" "$site/"
cp tools/web/page/* "$site/"
if [ "$with_scripts" -eq 1 ]; then
    mkdir -p "$site/scripts"
    cp tests/integration/scripts/*.txt "$site/scripts/"
    cp "$build/game/kagi-driven.js" "$build/game/kagi-driven.wasm" "$site/"
    # The yardstick of the start time (tools/web/bare/BareWeb.cpp).
    bare="$build/bare"
    rm -rf "$bare" && mkdir -p "$bare"
    em++ -O2 tools/web/bare/BareWeb.cpp -I"$libs/include" -I"$libs/include/SDL2" -L"$libs/lib" \
        -lSDL2_image -lSDL2 -lpng16 -lz --preload-file assets/Sprites/Title/title_bg.png@/title.png \
        -sALLOW_MEMORY_GROWTH=1 -o "$bare/bare.js"
    cp tools/web/bare/index.html "$bare/"
fi
cd "$site" && pwd
