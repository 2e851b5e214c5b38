#!/usr/bin/env bash
# Usage: scripts/fuzz.sh NAME SECONDS  -- builds fuzz/fuzz_NAME.cpp with clang and libFuzzer
# and runs it for SECONDS, with settings and a runtime folder of its own, from its seed
# corpus (fuzz/corpus/NAME) with its dictionary (fuzz/dict/NAME.dict) where it has one. New
# inputs go to build-fuzz/corpus-NAME; a crash stops the run and leaves its input in
# build-fuzz/ (first undefined-behaviour report too).
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 NAME SECONDS" >&2; exit 2; }
name=$1; seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" clang libclang-rt-14-dev
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVEL_FUZZ=ON -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --target "fuzz_$name" -j"${FUZZ_BUILD_JOBS:-$(nproc)}"
corpus="$build/corpus-$name"
seeds="$root/fuzz/corpus/$name"
mkdir -p "$corpus"
# Leak checking is off in ASan; libFuzzer would otherwise rerun inputs looking for leaks.
options=(-max_total_time="$seconds" -print_final_stats=1 -max_len=262144 -timeout=180
         -detect_leaks=0
         -artifact_prefix="$build/")
[ -f "$root/fuzz/dict/$name.dict" ] && options+=(-dict="$root/fuzz/dict/$name.dict")
export QT_QPA_PLATFORM=offscreen
# A runtime folder of its own: the device lock of one running target must not keep another
# from logging in to its simulated communicator.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
chmod 700 "$runtime"
# Settings of its own as well: what one target stores (a damaged window state, a log level)
# must not slow down or steer the start of every later run.
export KORVEL_FUZZ_SETTINGS="$runtime/settings"
mkdir -p "$KORVEL_FUZZ_SETTINGS"
# ASan's quarantine holds 256 MB of freed memory by default, more than the running program
# itself; a smaller one still catches a use soon after a free and keeps a long run's memory
# to what the target holds.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:quarantine_size_mb=64}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
"$build/fuzz/fuzz_$name" "${options[@]}" "$corpus" "$seeds"
