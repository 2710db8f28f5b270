#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a g++ tree
# and a clang tree under AddressSanitizer + UndefinedBehaviorSanitizer, which
# also runs each fuzz target for a short time on its seeds. A third tree runs
# the tests of the threaded code under ThreadSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$top/scripts/install-deps.sh"

# QtTest's QTRY_* macros report to QtTest's log and never fail a GoogleTest
# test; tests wait through tests/support/WaitFor.h instead.
if grep -rnE '\bQTRY_[A-Z_]+[[:space:]]*\(' "$top/tests"; then
    echo "tests/ uses QTRY_ macros, which cannot fail a GoogleTest test; use TK_WAIT_FOR" >&2
    exit 1
fi

# The end-to-end path runs in both trees twice: offscreen, and with its
# windows on an X server (Xvfb) that its suite starts and stops.
echo "== g++ build and tests"
"$top/scripts/build.sh" release "$top/build"
ctest --test-dir "$top/build" --output-on-failure --parallel "$jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build, tests and fuzz smoke runs"
"$top/scripts/build.sh" asan "$top/build-asan"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/support/lsan.supp
# clang 14's LeakSanitizer misreads a thread's not yet allocated dynamic TLS
# block under Debian 12's glibc and stops with "Tracer caught signal 11" at
# the exit of a suite's process, after its test passed. Which processes meet
# it depends on their memory layout, so it comes and goes with unrelated
# changes. A test whose only fault is that crash at exit runs once more with
# TLS left out of the leak scan (glib keeps a per-thread block there, which is
# then reported); every other failure fails the run, and every other test
# keeps the full scan.
asan_log="$top/build-asan/Testing/Temporary/LastTest.log"
asan_failed="$top/build-asan/Testing/Temporary/LastTestsFailed.log"
tracer_only() {
    # The failed tests whose output shows their test passed and the tracer's
    # crash; the names of any others go to standard error.
    awk -v list="$asan_failed" '
        BEGIN { while ((getline l < list) > 0) { sub(/^[0-9]+:/, "", l); failed[l] = 1 } }
        /^[0-9]+\/[0-9]+ Test: / { name = $3; passed = 0; tracer = 0 }
        /\[  PASSED  \] 1 test/ { passed = 1 }
        /Tracer caught signal 11/ { tracer = 1 }
        /end time:/ && name != "" { if (name in failed) ok[name] = passed && tracer; name = "" }
        END { for (n in failed) { if (ok[n]) print n; else print n > "/dev/stderr" } }
    ' "$asan_log"
}
if ! ctest --test-dir "$top/build-asan" --output-on-failure --parallel "$jobs"; then
    others=$(tracer_only 2>&1 >/dev/null)
    if [[ -n "$others" ]]; then
        echo "failed under AddressSanitizer: $others" >&2
        exit 1
    fi
    names=$(tracer_only | sed 's/[]*.^$()+?{}|[]/\\&/g' | paste -sd'|')
    echo "== again with TLS left out of the leak scan: $names"
    LSAN_OPTIONS=$LSAN_OPTIONS:use_tls=0:suppressions=$top/tests/support/lsan-no-tls.supp \
        ctest --test-dir "$top/build-asan" --output-on-failure -R "^($names)\$"
fi
echo "== ThreadSanitizer build and the tests of code that runs threads"
# The suites labelled "threads" (tk_add_test ... LABELS threads): every suite
# that starts threads. CMake gathers them into the target tsan_tests, with the
# libraries they load, so a new one is built and run here by its label alone.
"$top/scripts/build.sh" tsan "$top/build-tsan" tsan_tests
# Qt's own synchronisation is not instrumented; the print tests hand work to
# the UI thread through our own mutex and condition variable, which is.
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1 \
    ctest --test-dir "$top/build-tsan" -L threads --output-on-failure --parallel "$jobs"
echo "== all tests passed"
