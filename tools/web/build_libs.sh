#!/usr/bin/env bash
# Builds the C libraries of the web build (SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, freetype, libpng, zlib, lz4) for WebAssembly with Debian's
# emscripten, from Debian's own source packages.
#
#   tools/web/build_libs.sh BUILD_DIR
#
# The sources are fetched with `apt-get source` through a source list written
# to BUILD_DIR/apt (the system's apt set-up is not changed). Each library is
# installed into BUILD_DIR/libs/NAME-VERSION and a finished one is kept, so a
# second run rebuilds nothing; the last line printed is the folder holding
# include/ and lib/ of every library (BUILD_DIR/libs/prefix).
#
# Only what the game uses is built: SDL's video, events, audio and timers
# (no joystick, haptic, sensor, power or threads), PNG pictures, WAVE and Ogg
# Vorbis sound (SDL_mixer's own Vorbis decoder), and freetype without
# harfbuzz, brotli, bzip2 or png (its gzip reader on the zlib above).
set -euo pipefail

build="$(mkdir -p "$1" && cd "$1" && pwd)"
jobs="${KAGI_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH=/usr/share/nodejs
export DEBIAN_FRONTEND=noninteractive

apt_dir="$build/apt"
libs="$build/libs"
prefix="$libs/prefix"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives" "$libs/src" "$prefix/include" "$prefix/lib"

# The deb-src list mirrors the system's own suites.
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=-"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::archives=$apt_dir/archives"
          -o "APT::Get::List-Cleanup=0")
write_sources() {
    local suite="" uri=""
    if [ -r /etc/os-release ]; then
        suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    fi
    # The archive the system installs from (its first main archive, not the security one).
    uri="$(grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' |
        grep -v -- '-security' | head -1)" || true
    if [ -z "$uri" ]; then
        uri="$(grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            sed 's/\[[^]]*\] //' | awk '{print $2}' | grep -v -- '-security' | head -1)" || true
    fi
    if [ -z "$uri" ] || [ -z "$suite" ]; then
        echo "Could not tell the system's Debian archive and release from its apt set-up." >&2
        exit 1
    fi
    printf 'deb-src %s %s main\ndeb-src %s %s-updates main\n' "$uri" "$suite" "$uri" "$suite" \
        >"$apt_dir/sources.list"
}

updated=0
apt_update() {
    [ "$updated" -eq 1 ] && return 0
    write_sources
    apt-get "${apt_opts[@]}" update -qq >"$apt_dir/update.log" 2>&1 || {
        cat "$apt_dir/update.log" >&2
        echo "Could not read Debian's source package lists." >&2
        exit 1
    }
    updated=1
}

# source_version PACKAGE: the newest version of a source package.
source_version() {
    apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# fetch PACKAGE: unpacks the source package into $libs/src and prints its folder.
fetch() {
    local pkg="$1" version dir
    version="$(source_version "$pkg")"
    [ -n "$version" ] || { echo "No source package $pkg." >&2; exit 1; }
    dir="$libs/src/$pkg-${version//[:~]/_}"
    if [ ! -d "$dir" ]; then
        local tmp="$libs/src/tmp-$pkg"
        rm -rf "$tmp" && mkdir -p "$tmp"
        (cd "$tmp" && apt-get "${apt_opts[@]}" source -qq --download-only "$pkg=$version" >/dev/null 2>&1 \
            || { echo "Could not fetch the source of $pkg." >&2; exit 1; }
         dpkg-source --no-check -x ./*.dsc unpacked >/dev/null)
        mv "$tmp/unpacked" "$dir"
        rm -rf "$tmp"
    fi
    echo "$dir"
}

# build_lib NAME PACKAGE: runs build_NAME SRC DEST once per version.
build_lib() {
    local name="$1" pkg="$2"
    apt_update
    local version src dest
    version="$(source_version "$pkg")"
    dest="$libs/$name-${version//[:~]/_}"
    if [ ! -f "$dest/.done" ]; then
        echo "Building $name $version for the web" >&2
        src="$(fetch "$pkg")"
        rm -rf "$dest" && mkdir -p "$dest/include" "$dest/lib"
        (set -e; "build_$name" "$src" "$dest") >"$dest.log" 2>&1 || {
            tail -40 "$dest.log" >&2
            echo "Building $name failed (log: $dest.log)." >&2
            exit 1
        }
        touch "$dest/.done"
    fi
    cp -r "$dest/include/." "$prefix/include/"
    cp -r "$dest/lib/." "$prefix/lib/"
}

cflags=(-O2 -I"$prefix/include" -I"$prefix/include/SDL2")

# archive DEST NAME SOURCES...: compiles C sources into DEST/lib/libNAME.a.
archive() {
    local dest="$1" name="$2"
    shift 2
    local obj="$dest/obj-$name"
    mkdir -p "$obj"
    local objects=() src
    for src in "$@"; do
        local o="$obj/$(basename "${src%.c}").o"
        objects+=("$o")
        emcc "${cflags[@]}" "${extra[@]}" -c "$src" -o "$o" &
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    done
    wait
    emar rcs "$dest/lib/lib$name.a" "${objects[@]}"
    rm -rf "$obj"
}

build_zlib() {
    local src="$1" dest="$2"
    cd "$src"
    CFLAGS="-O2" emconfigure ./configure --static --prefix="$dest"
    emmake make -j"$jobs" libz.a
    cp libz.a "$dest/lib/"
    cp zlib.h zconf.h "$dest/include/"
}

build_lz4() {
    local src="$1" dest="$2"
    extra=()
    archive "$dest" lz4 "$src"/lib/lz4.c "$src"/lib/lz4hc.c "$src"/lib/lz4frame.c "$src"/lib/xxhash.c
    cp "$src"/lib/lz4.h "$src"/lib/lz4hc.h "$src"/lib/lz4frame.h "$dest/include/"
}

build_png() {
    local src="$1" dest="$2"
    cp "$src/scripts/pnglibconf.h.prebuilt" "$src/pnglibconf.h"
    extra=(-DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0 -I"$src")
    local files=()
    for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans \
             pngwio pngwrite pngwtran pngwutil; do
        files+=("$src/$f.c")
    done
    archive "$dest" png16 "${files[@]}"
    ln -sf libpng16.a "$dest/lib/libpng.a"
    cp "$src/png.h" "$src/pngconf.h" "$src/pnglibconf.h" "$dest/include/"
}

build_freetype() {
    local src="$1" dest="$2"
    rm -rf "$src/build-web"
    emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dest" \
        -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$prefix/include"
    cmake --build "$src/build-web" -j"$jobs"
    cmake --install "$src/build-web"
}

build_sdl2() {
    local src="$1" dest="$2"
    rm -rf "$src/build-web"
    emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dest" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
        -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
        -DSDL_LOCALE=OFF -DSDL_OPENGLES=OFF -DSDL_OPENGL=OFF -DSDL_RENDER=ON -DSDL_FILE=ON \
        -DSDL_FILESYSTEM=ON -DSDL_MISC=ON
    cmake --build "$src/build-web" -j"$jobs"
    cmake --install "$src/build-web"
}

build_sdl2_image() {
    local src="$1" dest="$2"
    extra=(-DLOAD_PNG -I"$src/include" -I"$src")
    # The other formats' sources compile to "not supported" without their LOAD_ flag.
    local files=()
    for f in "$src"/IMG*.c "$src"/src/IMG*.c; do
        case "$f" in *IMG_WIC.c | *'*'*) continue ;; esac
        files+=("$f")
    done
    archive "$dest" SDL2_image "${files[@]}"
    mkdir -p "$dest/include/SDL2"
    cp "$(ls "$src"/include/SDL_image.h "$src"/SDL_image.h 2>/dev/null | head -1)" "$dest/include/SDL2/"
}

build_sdl2_ttf() {
    local src="$1" dest="$2"
    extra=(-DTTF_USE_HARFBUZZ=0 -I"$prefix/include/freetype2")
    archive "$dest" SDL2_ttf "$src"/SDL_ttf.c
    mkdir -p "$dest/include/SDL2"
    cp "$src"/SDL_ttf.h "$dest/include/SDL2/"
}

build_sdl2_mixer() {
    local src="$1" dest="$2"
    extra=(-DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -I"$src/include" -I"$src/src" -I"$src/src/codecs")
    local files=()
    for f in "$src"/src/*.c; do files+=("$f"); done
    for f in music_wav load_aiff load_voc mp3utils music_ogg_stb music_ogg; do
        [ -f "$src/src/codecs/$f.c" ] && files+=("$src/src/codecs/$f.c")
    done
    archive "$dest" SDL2_mixer "${files[@]}"
    mkdir -p "$dest/include/SDL2"
    cp "$src"/include/SDL_mixer.h "$dest/include/SDL2/"
}

build_lib zlib zlib
build_lib lz4 lz4
build_lib png libpng1.6
build_lib freetype freetype
build_lib sdl2 libsdl2
build_lib sdl2_image libsdl2-image
build_lib sdl2_ttf libsdl2-ttf
build_lib sdl2_mixer libsdl2-mixer
# The JSON library is header-only: Debian's installed headers serve.
cp -r /usr/include/nlohmann "$prefix/include/"
echo "$prefix"
