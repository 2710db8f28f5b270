#!/usr/bin/env bash
# Configures and builds one tree.
#   scripts/build.sh [release|asan] [build-dir]
# release: g++ with warnings as errors; asan: clang 14 with AddressSanitizer,
# UndefinedBehaviorSanitizer and the libFuzzer targets.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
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
  *)
    echo "usage: $0 [release|asan] [build-dir]" >&2
    exit 2
    ;;
esac
cmake --build "$dir" --parallel "$(nproc)"
