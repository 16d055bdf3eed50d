#!/usr/bin/env bash
# merge_corpus.sh BUILD_DIR [TARGET...]: adds to each committed corpus fuzz/corpus/<target>
# the inputs of fuzz-runs/<target>/corpus that cover edges it does not yet cover (edges
# only, not hit counts, so the committed corpus stays small). Commit what it adds.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1
shift
targets=("$@")
# Every target has a committed corpus: its folder names it.
if [ ${#targets[@]} -eq 0 ]; then for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done; fi
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
for t in "${targets[@]}"; do
  [ -d "fuzz-runs/$t/corpus" ] || continue
  before=$(ls "fuzz/corpus/$t" | wc -l)
  "$build/fuzz/fuzz_$t" -merge=1 -use_counters=0 -timeout=20 "fuzz/corpus/$t" "fuzz-runs/$t/corpus" >"fuzz-runs/$t/merge.log" 2>&1
  echo "fuzz_$t: $(( $(ls "fuzz/corpus/$t" | wc -l) - before )) inputs added, $(du -sb "fuzz/corpus/$t" | cut -f1) bytes"
done
