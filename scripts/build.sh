#!/usr/bin/env bash
# Configures and builds one tree.
#   scripts/build.sh [-j jobs] [release|asan|tsan] [build-dir] [targets...]
# release: g++ with warnings as errors; asan: clang 14 with AddressSanitizer,
# UndefinedBehaviorSanitizer and the libFuzzer targets; tsan: clang 14 with
# ThreadSanitizer, for the code that runs threads.
# jobs: how many compilers run at once; -j, else $TK_JOBS, else every processor.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: $0 [-j jobs] [release|asan|tsan] [build-dir] [targets...]"
jobs=${TK_JOBS:-$(nproc)}
case "${1:-}" in
  -j) [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }; jobs=$2; shift 2 ;;
  -j*) jobs=${1#-j}; shift ;;
esac
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "$0: the job count must be a positive whole number, not '$jobs'" >&2
  echo "$usage" >&2
  exit 2
fi
kind=${1:-release}
case "$kind" in
  release)
    dir=${2:-$top/build}
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DTK_WERROR=ON
    ;;
  asan)
    dir=${2:-$top/build-asan}
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
          -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
          -DTK_SANITIZE=ON -DTK_FUZZ=ON -DTK_BUILD_BENCH=OFF
    ;;
  tsan)
    dir=${2:-$top/build-tsan}
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
          -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
          -DTK_TSAN=ON -DTK_BUILD_BENCH=OFF
    ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac
shift $(( $# < 2 ? $# : 2 ))
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" --parallel "$jobs" "${targets[@]}"
