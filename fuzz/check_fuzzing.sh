#!/usr/bin/env bash
# check_fuzzing.sh BUILD_DIR SECONDS JOBS: builds every fuzz target with clang and
# libFuzzer (ASan+UBSan) in BUILD_DIR and runs each for SECONDS on its committed corpus,
# JOBS targets at a time, so that a change which breaks the fuzz build, or which an
# input of a corpus now crashes, fails here. Skipped, saying why, where clang or its
# libFuzzer runtime is missing. Findings are kept in BUILD_DIR/fuzz-check/<target>/.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1 seconds=$2 jobs=$3
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

# The runtime is asked for by linking a target, as the build will.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
if ! command -v clang++ >/dev/null; then
  echo "fuzz check SKIPPED: clang++ is not installed (tools/setup-deps.sh test installs it)"
  exit 0
fi
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/t.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/t.cpp" -o "$probe/t" 2>"$probe/err"; then
  echo "fuzz check SKIPPED: clang++ cannot link a libFuzzer program (is libclang-rt-dev installed?):"
  head -n 3 "$probe/err"
  exit 0
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_FUZZ=ON -DLUMO_E2E=OFF >"$probe/cmake.log" 2>&1 \
    || { cat "$probe/cmake.log"; echo "fuzz check FAILED: configuring $build"; exit 1; }
fi
if ! cmake --build "$build" -j "$jobs" --target fuzz_targets >"$probe/build.log" 2>&1; then
  grep -E 'error|Error' "$probe/build.log" | head -n 40
  echo "fuzz check FAILED: the fuzz targets do not build with clang (all of it: cmake --build $build --target fuzz_targets)"
  exit 1
fi

# One target: its corpus replayed, then fuzzed for the rest of SECONDS from a fixed
# seed. New inputs go to a scratch corpus; the committed one is only read. No new
# function is named (-print_funcs=0): naming one starts the symbolizer, whose pipes
# the targets' descriptor check would take for a leak.
run_target() {
  local build=$1 seconds=$2 t=$3
  local out=$build/fuzz-check/$t
  rm -rf "$out" && mkdir -p "$out/corpus"
  local dict=(); [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  if "$build/fuzz/fuzz_$t" -seed=1 -print_funcs=0 -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 "${dict[@]}" \
      -artifact_prefix="$PWD/$out/" "$out/corpus" "fuzz/corpus/$t" >"$out/log" 2>&1; then
    echo "fuzz_$t: $(grep -E '^#[0-9]+' "$out/log" | tail -n 1 | awk '{print $1, "executions, cov:", $4}') ok"
  else
    echo "fuzz_$t: FAILED (log: $out/log)"
    grep -E 'ERROR|runtime error|SUMMARY|leaked|Test unit written' "$out/log" | head -n 8
    return 1
  fi
}
export -f run_target

targets=()
for d in fuzz/corpus/*/; do t=$(basename "$d"); [ -x "$build/fuzz/fuzz_$t" ] && targets+=("$t"); done
echo "fuzz check: ${#targets[@]} targets, ${seconds}s each on their committed corpora"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$@"' _ "$build" "$seconds" {}
status=$?
[ $status -eq 0 ] && echo "fuzz check: every target ran clean" || echo "fuzz check FAILED"
exit $status
