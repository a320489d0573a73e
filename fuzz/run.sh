#!/usr/bin/env bash
# Runs the fuzz targets under AddressSanitizer and UndefinedBehaviorSanitizer.
#   fuzz/run.sh SECONDS [TARGET...]    each target (default: all) for SECONDS
#   JOBS=2 fuzz/run.sh ...             that many targets at once
# Builds build-fuzz with clang first (./setup.sh installs clang and libFuzzer). Each target
# starts from its seeds in fuzz/corpus/ and grows a working corpus in build-fuzz/corpus/;
# an input that breaks it lands in fuzz/findings/TARGET/, and its log in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
jobs=${JOBS:-1}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMER_FUZZ=ON >/dev/null
cmake --build build-fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

mkdir -p build-fuzz/logs
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_one() {
    local t=$1
    mkdir -p "build-fuzz/corpus/$t" "fuzz/findings/$t"
    if "build-fuzz/fuzz/fuzz_$t" "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="fuzz/findings/$t/" \
        >"build-fuzz/logs/$t.log" 2>&1; then
        echo "$t: clean, $(grep -o 'stat::number_of_executed_units: *[0-9]*' \
            "build-fuzz/logs/$t.log" | grep -o '[0-9]*$') runs in ${seconds}s"
    else
        echo "$t: FOUND A FAULT, see build-fuzz/logs/$t.log and fuzz/findings/$t/"
        return 1
    fi
}

failed=0
running=0
for t in "${targets[@]}"; do
    [ -d "fuzz/corpus/$t" ] || { echo "no such target: $t" >&2; exit 2; }
    run_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
