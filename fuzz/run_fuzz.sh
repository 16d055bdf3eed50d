#!/usr/bin/env bash
# run_fuzz.sh BUILD_DIR SECONDS JOBS [TARGET...]: runs each fuzz target (all when none
# are named) for SECONDS with JOBS processes, one target after another. The corpus
# grows in fuzz-runs/<target>/corpus (the committed seeds in fuzz/corpus/<target> are
# read, never written); crashes, leaks and hangs are kept in fuzz-runs/<target>/ and
# the campaign goes on past them. No new function is named (-print_funcs=0): naming one
# starts the symbolizer, whose pipes the targets' descriptor check would take for a leak. A summary line per target comes at the end.
set -uo pipefail
# The targets write their files for every input: a memory file system is much faster.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
cd "$(dirname "$0")/.."
build=$1 seconds=$2 jobs=$3
shift 3
targets=("$@")
# Every target has a committed corpus: its folder names it.
if [ ${#targets[@]} -eq 0 ]; then for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done; fi
for t in "${targets[@]}"; do
  out=fuzz-runs/$t
  mkdir -p "$out/corpus"
  dict=(); [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  echo "== fuzz_$t: ${seconds}s, $jobs jobs"
  "$build/fuzz/fuzz_$t" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_funcs=0 "${dict[@]}" \
    -artifact_prefix="$PWD/$out/" "$out/corpus" "fuzz/corpus/$t" >"$out/log" 2>&1
  tail -n 3 "$out/log" | grep -E '^#[0-9]+' | tail -n 1
done
echo "== summary (executions, edges covered, faults kept)"
for t in "${targets[@]}"; do
  last=$(grep -E '^#[0-9]+: cov:' "fuzz-runs/$t/log" | tail -n 1)
  faults=$(find "fuzz-runs/$t" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' -o -maxdepth 1 -name 'timeout-*' | wc -l)
  echo "fuzz_$t: ${last:-no run}; faults kept: $faults"
done
