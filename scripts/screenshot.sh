#!/usr/bin/env bash
# Takes the README's picture of the main window with a label open:
#   scripts/screenshot.sh [out.png] [label file]
# The program runs on a virtual X display (Xvfb) of 1280 x 800 with its own
# settings and data folders, in English; the picture is the whole screen.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$top/docs/main-window.png}")
label=$(realpath "${2:-$top/tests/data/fuzz/label_xml_reader/one_line.zrx}")
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" release "$top/build" tarnwick Prentiq screen-grab

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
export LANG=en_US.UTF-8 LANGUAGE=en QT_QPA_PLATFORM=xcb
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1/build/bin/tarnwick" --open "$2" &
  program=$!
  # The window, its label and the toolbars are drawn well within this time.
  sleep 4
  "$1/build/bin/screen-grab" "$3"
  kill "$program"
  wait "$program" 2>/dev/null || true
' screenshot "$top" "$label" "$out"
echo "wrote $out"
