#!/usr/bin/env bash
# Takes the README's pictures:
#   scripts/screenshot.sh [folder] [label file]
# main-window.png: the program with the label open, and printed-label.png:
# that label as the test printer rebuilt it, the third of three printed
# through the program's print dialog (its counter at 0003). The folder is
# docs/ and the label docs/printed-label.zrx unless given.
# The program runs on a virtual X display (Xvfb) of 1280 x 800 with its own
# settings and data folders, in English; the first picture is the whole
# screen, grabbed by screen-grab. Then print-label opens the label in the
# program's window and prints it through the Print button and the print
# dialog, as a person does, to the test printer on a free loopback port.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$top/docs}")
label=$(realpath "${2:-$top/docs/printed-label.zrx}")
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" release "$top/build" tarnwick Prentiq screen-grab print-label \
  printer-emulator

work=$(mktemp -d)
printer=""
cleanup() {
  if [ -n "$printer" ]; then
    kill "$printer" 2>/dev/null || true
    wait "$printer" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
export LANG=en_US.UTF-8 LANGUAGE=en QT_QPA_PLATFORM=xcb
mkdir -p "$out"

# The test printer on a free port, which it tells on its first line.
"$top/build/bin/printer-emulator" --port 0 --out "$work/labels" --seconds 300 \
  >"$work/printer.log" 2>&1 &
printer=$!
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/printer.log")
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  cat "$work/printer.log" >&2
  echo "the test printer did not start" >&2
  exit 1
fi

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -e
  "$1/build/bin/tarnwick" --open "$2" &
  program=$!
  # Ended also when the grab fails, before the display goes.
  trap '\''kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true'\'' EXIT
  # The window, its label and the toolbars are drawn well within this time.
  sleep 4
  "$1/build/bin/screen-grab" "$3/main-window.png"
  kill "$program"
  wait "$program" 2>/dev/null || true
  trap - EXIT
  "$1/build/bin/print-label" "$2" 127.0.0.1 "$4" 3
' screenshot "$top" "$label" "$out" "$port"

# The printer writes each label's picture once it has read the label.
printed="$work/labels/label-0003.png"
for _ in $(seq 100); do
  [ -s "$printed" ] && break
  sleep 0.1
done
if [ ! -s "$printed" ]; then
  cat "$work/printer.log" >&2
  echo "the test printer rebuilt no third label" >&2
  exit 1
fi
cp "$printed" "$out/printed-label.png"
echo "wrote $out/main-window.png and $out/printed-label.png"
