#!/usr/bin/env bash
# Builds the libFuzzer programs with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (in the sanitizer build, build-asan/, which
# ./test --sanitize also builds and tests) and runs each for a bounded time.
#   tools/fuzz.sh [SECONDS]     seconds per fuzzer (default 40)
# Each starts from a copy of its seed corpus tests/fuzz/corpus/<target>. A
# crash or hang fails the script (the others run to their end) with the input saved under
# build-asan/artifacts/: add it to the corpus (the replay test in ./test then
# keeps it fixed) and mend the fault.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
seconds="${1:-40}"
kagi_ensure_packages "$KAGI_PACKAGES $KAGI_FUZZ_PACKAGES"
kagi_sanitize_configure
build="$KAGI_SANITIZE_DIR"
cmake --build "$build" -j "$(kagi_jobs)" --target kagi_fuzz_table kagi_fuzz_scene kagi_fuzz_driver \
    kagi_fuzz_item kagi_fuzz_stage kagi_fuzz_stagefile
mkdir -p "$build"/artifacts
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# One fuzzer per core at a time (each runs on one thread), so the whole run
# takes about SECONDS x the fuzzers / the cores.
fuzz_one() {
    local target="$1" work
    work="$(mktemp -d)"
    cp tests/fuzz/corpus/"$target"/* "$work"/
    local status=0
    "$build"/kagi_fuzz_"$target" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$build"/artifacts/"$target"- \
        >"$build"/"$target".log 2>&1 || status=$?
    rm -rf "$work"
    return "$status"
}
targets=(table scene driver item stage stagefile)
jobs="$(kagi_jobs)"
declare -A running=()
failed=""
# Waits for one running fuzzer to end and notes it if it failed.
reap_one() {
    local ended status=0
    wait -n -p ended || status=$?
    [ "$status" -ne 0 ] && failed="$failed ${running[$ended]}"
    unset "running[$ended]"
}
for target in "${targets[@]}"; do
    while [ "${#running[@]}" -ge "$jobs" ]; do reap_one; done
    echo "fuzz.sh: $target for $seconds s"
    fuzz_one "$target" &
    running[$!]="$target"
done
while [ "${#running[@]}" -gt 0 ]; do reap_one; done
for target in "${targets[@]}"; do
    grep -E "stat::number_of_executed_units" "$build"/"$target".log | sed "s/^/fuzz.sh: $target /" || true
done
for target in $failed; do
    tail -40 "$build"/"$target".log >&2
    echo "fuzz.sh: $target failed; the input is in $build/artifacts/" >&2
done
[ -z "$failed" ]
