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
# the exit of a suite's process, after its test passed: here the processes of
# the tests below. Those tests run on their own with TLS left out of the
# leak scan (glib keeps a per-thread block there, which is then reported);
# every other test runs with the full scan.
lsan_tls_test='^(LabelViewFiles\.RfidFieldsAreWarnedAboutOnceAndNotStored'
lsan_tls_test+='|DbPrint\.LabelBoundToAFieldPrintsTheFirstThreeRecords'
lsan_tls_test+='|PrintJobEndToEnd\.RefusedConnectionEndsTheJobWithoutSteppingData)$'
ctest --test-dir "$top/build-asan" --output-on-failure --parallel "$jobs" -E "$lsan_tls_test"
LSAN_OPTIONS=$LSAN_OPTIONS:use_tls=0:suppressions=$top/tests/support/lsan-no-tls.supp \
    ctest --test-dir "$top/build-asan" --output-on-failure -R "$lsan_tls_test"
echo "== ThreadSanitizer build and the tests of code that runs threads"
# The suites labelled "threads": every suite that starts threads (port
# library, test printer, print job and dialogs, the label view painting during
# a job, cross-thread messages, databases, data sources, picture files, the
# font library, the work area printing through its progress dialog, a label
# printed from a database connection, the main frame's printer list reported
# from the USB watch's thread).
tsan_targets=(Prentiq portlib_tests portlib_abi_tests portlib_emulator_tests
              printer_emulator_tests print_job_tests print_document_job_tests
              print_dialog_tests print_port_dialog_tests printer_link_hub_tests
              label_view_tests win_message_tests database_tests datasource_tests
              component_manager_tests Glyphcase glyphcase_thread_tests work_area_tests
              db_print_tests main_frame_device_list_tests prentiq_stub_all prentiq_stub_partial)
"$top/scripts/build.sh" tsan "$top/build-tsan" "${tsan_targets[@]}"
# Qt's own synchronisation is not instrumented; the print tests hand work to
# the UI thread through our own mutex and condition variable, which is.
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1 \
    ctest --test-dir "$top/build-tsan" -L threads --output-on-failure --parallel "$jobs"
echo "== all tests passed"
