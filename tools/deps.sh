# Sourced by ./play and ./test: makes sure the Debian packages the build
# needs are installed. As root it installs what is missing (one apt-get
# update, then one apt-get install); otherwise it prints the one line to run
# and stops. Nothing is fetched from anywhere but Debian's archive.

KAGI_PACKAGES="cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
libsdl2-mixer-dev libpng-dev liblz4-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev libfontconfig-dev
fonts-noto-cjk fontconfig python3"

# The art tools' SVG renderer (tools/draw_*.py, run by hand; not needed by ./test or ./play).
KAGI_ART_PACKAGES="librsvg2-bin"

# The window benchmarks' virtual X server, clicks and side-by-side screenshots (./benchmark only).
KAGI_BENCH_PACKAGES="xvfb xdotool util-linux imagemagick"

# The web build (./play --web, tools/web/): the compiler, the tools that fetch
# and unpack Debian's source packages of the libraries, the font subsetter,
# the Ogg Vorbis encoder, and the browser tests' headless Chromium.
KAGI_WEB_PACKAGES="cmake ninja-build emscripten dpkg-dev python3-fonttools vorbis-tools fonts-noto-cjk chromium
chromium-driver python3-selenium python3-pil"

# The fuzzers' compiler and runtime (tools/fuzz.sh only).
KAGI_FUZZ_PACKAGES="clang libclang-rt-14-dev"

# The sanitizer build (build-asan/): clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, every object also instrumented for libFuzzer's
# coverage, so one build runs both the tests (./test --sanitize) and the
# fuzzers (tools/fuzz.sh), and CI compiles the game once for the two.
# Asserts stay on; -O1 with line tables only keeps the compile light and the
# sanitizers' stacks readable.
KAGI_SANITIZE_DIR="build-asan"
KAGI_SANITIZE_FLAGS=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only"
    -DKAGI_FUZZ=ON -DKAGI_BENCH=OFF -DKAGI_WERROR=ON)

# kagi_sanitize_configure: configures the sanitizer build; a tree left by
# another compiler is made anew rather than reconfigured over.
kagi_sanitize_configure() {
    local cache="$KAGI_SANITIZE_DIR/CMakeCache.txt"
    if [ -f "$cache" ] && ! grep -q "^CMAKE_CXX_COMPILER:.*clang" "$cache"; then
        rm -rf "$KAGI_SANITIZE_DIR"
    fi
    cmake -S . -B "$KAGI_SANITIZE_DIR" -G Ninja "${KAGI_SANITIZE_FLAGS[@]}" \
        -DKAGI_UNITY_BATCH="$(kagi_unity_batch)" >/dev/null
}

# kagi_missing_packages [LIST]: the packages of LIST (default KAGI_PACKAGES)
# that are not installed.
kagi_missing_packages() {
    local missing=""
    for pkg in ${1:-$KAGI_PACKAGES}; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $pkg"
        fi
    done
    echo "$missing"
}

# kagi_ensure_packages [LIST]: installs what LIST (default KAGI_PACKAGES) lacks.
kagi_ensure_packages() {
    local missing
    missing="$(kagi_missing_packages "${1:-}")"
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing:$missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y --no-install-recommends $missing || {
            echo "Could not install the packages above." >&2
            return 1
        }
        return 0
    fi
    echo "Kagi needs some Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends$missing" >&2
    return 1
}

# Parallel jobs for builds and tests: KAGI_JOBS when set, else every core.
kagi_jobs() {
    if [ -n "${KAGI_JOBS:-}" ]; then
        echo "$KAGI_JOBS"
        return
    fi
    nproc 2>/dev/null || echo 2
}

# kagi_unity_batch: sources compiled as one unit. With two cores or fewer,
# batches of 16 cost about a tenth less compile time than batches of 8 and
# lose no parallelism; with more cores, smaller batches keep them busy.
kagi_unity_batch() {
    if [ "$(kagi_jobs)" -le 2 ]; then
        echo 16
    else
        echo 8
    fi
}
