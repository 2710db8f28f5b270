#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
#   scripts/run.sh [program arguments...]
# Only the program is built, with the libraries it loads (the port library
# libPrentiq is opened by name at run time); the tests, fuzzers and benchmarks
# are built by scripts/test.sh or scripts/build.sh. TK_JOBS sets the number of
# compilers that run at once (see scripts/build.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" release "$top/build" tarnwick Prentiq

# Without a runtime folder (a console without a login session, a container)
# the program gets a private one of this user's, closed to others as Qt asks;
# a folder of that name that is not ours alone is passed over for a new one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime="${TMPDIR:-/tmp}/tarnwick-runtime-$(id -u)"
  mkdir -p -m 700 "$runtime" 2>/dev/null || true
  if [ -L "$runtime" ] || [ ! -d "$runtime" ] || [ ! -O "$runtime" ] ||
     [ "$(stat -c %a "$runtime")" != 700 ]; then
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-runtime.XXXXXX")
  fi
  export XDG_RUNTIME_DIR="$runtime"
fi
exec "$top/build/bin/tarnwick" "$@"
