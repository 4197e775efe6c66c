#!/usr/bin/env bash
# Builds the libFuzzer programs with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-fuzz/) and runs each for a bounded time.
#   tools/fuzz.sh [SECONDS]     seconds per fuzzer (default 40)
# Each starts from a copy of its seed corpus tests/fuzz/corpus/<target>. A
# crash or hang stops the script with the input saved under
# build-fuzz/artifacts/: add it to the corpus (the replay test in ./test then
# keeps it fixed) and mend the fault.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
seconds="${1:-40}"
kagi_ensure_packages "$KAGI_PACKAGES $KAGI_FUZZ_PACKAGES"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKAGI_FUZZ=ON -DKAGI_TESTS=OFF -DKAGI_BENCH=OFF -DKAGI_PCH=OFF >/dev/null
cmake --build build-fuzz -j "$(kagi_jobs)" --target kagi_fuzz_table kagi_fuzz_scene kagi_fuzz_driver \
    kagi_fuzz_item kagi_fuzz_stage
mkdir -p build-fuzz/artifacts
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for target in table scene driver item stage; do
    work="$(mktemp -d)"
    cp tests/fuzz/corpus/"$target"/* "$work"/
    echo "fuzz.sh: $target for $seconds s"
    if ! build-fuzz/kagi_fuzz_"$target" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/"$target"- \
        >build-fuzz/"$target".log 2>&1; then
        tail -40 build-fuzz/"$target".log >&2
        echo "fuzz.sh: $target failed; the input is in build-fuzz/artifacts/" >&2
        rm -rf "$work"
        exit 1
    fi
    grep -E "stat::number_of_executed_units" build-fuzz/"$target".log || true
    rm -rf "$work"
done
