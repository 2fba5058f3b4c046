# Shared by scripts/run, scripts/test and scripts/fuzz: install what is missing, build, run the
# sanitized suite and the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES="g++ cmake ninja-build pkg-config libfreetype-dev libpng-dev libdeflate-dev liborcus-dev googletest libgtest-dev
  libbenchmark-dev qt6-base-dev fonts-wine fonts-dejavu-core fonts-droid-fallback clang libclang-rt-14-dev
  dpkg-dev file strace clang-format lld desktop-file-utils lintian bash-completion"

install_missing() {
    local missing=""
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing:$missing"
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# build [--target NAME...]: everything, or only the targets named.
build() {
    # CI sets TALLYPLOT_WERROR=ON: a warning fails its build.
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLYPLOT_WERROR="${TALLYPLOT_WERROR:-OFF}" >/dev/null
    cmake --build build "$@"
}

# Any sanitizer report ends the program that made it, and so fails its test or its fuzz run.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# The second build, in build-sanitize/: everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, with clang when there is one (its libFuzzer also builds the fuzz
# targets). The compiler is chosen when the folder is first configured.
build_sanitized() {
    local compiler=()
    if [ ! -f build-sanitize/CMakeCache.txt ] && command -v clang++ >/dev/null; then
        compiler=(-DCMAKE_CXX_COMPILER=clang++)
    fi
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYPLOT_SANITIZE=ON \
        -DTALLYPLOT_BUILD_BENCH=OFF "${compiler[@]}" >/dev/null
    cmake --build build-sanitize
}

# The oracle tests compare the fast painters with literal ones over thousands of tables: they
# run in the plain build only, where they take a tenth of the time (the fuzz targets compare
# the same painters under the sanitizers).
test_sanitized() {
    ctest --test-dir build-sanitize --output-on-failure -j2 -E '^OracleTest\.'
}

# Runs every fuzz target of build-sanitize for $1 seconds, $FUZZ_JOBS (2) at a time, each from
# its seeds in tests/fuzz/corpus plus what earlier runs found (build-sanitize/fuzz-work/corpus);
# further arguments TARGET=SECONDS give a target a time of its own (those start first; 0
# leaves the target out).
# An input that breaks a target is written to build-sanitize/fuzz-work/findings/ and fails the run.
run_fuzzers() {
    local seconds=$1 jobs=${FUZZ_JOBS:-2} bin=build-sanitize/tests/fuzz work=build-sanitize/fuzz-work
    shift
    declare -A own=()
    local arg
    for arg in "$@"; do
        own[${arg%%=*}]=${arg#*=}
    done
    local targets
    targets=$(find "$bin" -maxdepth 1 -type f -executable -name 'fuzz_*' -printf '%f\n' 2>/dev/null |
        while read -r t; do
            [ "${own[$t]:-}" = 0 ] || echo "$([ -n "${own[$t]:-}" ] && echo 0 || echo 1) $t"
        done | sort | cut -d' ' -f2)
    if [ -z "$targets" ]; then
        echo "No fuzz targets were built: they need clang with libFuzzer (clang, libclang-rt-14-dev)." >&2
        return 1
    fi
    mkdir -p "$work/findings"
    local running=0
    for t in $targets; do
        mkdir -p "$work/corpus/$t"
        "$bin/$t" -max_total_time="${own[$t]:-$seconds}" -rss_limit_mb=4096 -print_final_stats=1 \
            -artifact_prefix="$work/findings/$t-" "$work/corpus/$t" "tests/fuzz/corpus/$t" >"$work/$t.log" 2>&1 &
        running=$((running + 1))
        if [ "$running" -ge "$jobs" ]; then
            wait -n || true
            running=$((running - 1))
        fi
    done
    wait || true
    local failed=0
    for t in $targets; do
        # A target that crashed or was killed has no final line: that must print FAILED
        # below, not end the script through pipefail on the empty grep.
        local stats runs
        stats=$(grep -E '^#[0-9]+.*cov: ' "$work/$t.log" | tail -1 || true)
        runs=$(grep -oE '^Done [0-9]+ runs in [0-9]+ second' "$work/$t.log" | tail -1 || true)
        if [ -n "$runs" ] && ! grep -qE 'ERROR: |property broken' "$work/$t.log"; then
            echo "$t: ${runs#Done }s; $(sed -E 's/.*(cov: [0-9]+ ft: [0-9]+ corp: [0-9]+).*/\1/' <<<"$stats")"
        else
            failed=1
            echo "$t: FAILED (log: $work/$t.log)"
            # What broke, or else how the log ends (a target killed from outside says nothing).
            grep -E 'property broken|ERROR: |SUMMARY: |Test unit written' "$work/$t.log" | head -5 ||
                tail -n 15 "$work/$t.log"
        fi
    done
    return $failed
}
