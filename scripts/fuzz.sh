#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang into build-fuzz and runs
# each for SECONDS seconds on a scratch copy of its seed corpus. Exits
# non-zero when any target finds a fault; the reproducing input is kept in
# build-fuzz/findings/<target>/; run the target on that file alone to see
# the fault again:  build-fuzz/<target> build-fuzz/findings/<target>/crash-...
#   bash scripts/fuzz.sh 60
set -euo pipefail

SECONDS_PER_TARGET=${1:?usage: fuzz.sh SECONDS}
case "$SECONDS_PER_TARGET" in
  ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number" >&2; exit 2 ;;
esac

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-fuzz"
TARGETS=(fuzz_template fuzz_page_file fuzz_job fuzz_layout)

bash "$ROOT/scripts/setup.sh"
cmake -S "$ROOT/fuzz" -B "$BUILD" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$BUILD" -j2 "${TARGETS[@]}"

SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/quillo-fuzz-run.XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT

status=0
for target in "${TARGETS[@]}"; do
  corpus="$SCRATCH/$target"
  findings="$BUILD/findings/$target"
  mkdir -p "$corpus" "$findings"
  cp -R "$ROOT/fuzz/corpus/$target/." "$corpus/"
  dict=()
  [ -f "$ROOT/fuzz/dict/$target.dict" ] && dict=(-dict="$ROOT/fuzz/dict/$target.dict")
  echo "== $target: ${SECONDS_PER_TARGET}s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
       "$BUILD/$target" -max_total_time="$SECONDS_PER_TARGET" -max_len=4096 -timeout=25 \
       -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" \
       "$corpus" 2>"$SCRATCH/$target.log"; then
    tail -n 60 "$SCRATCH/$target.log" >&2
    cp "$SCRATCH/$target.log" "$findings/"
    echo "== $target: FINDING (input kept in $findings)" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|DONE' "$SCRATCH/$target.log" || true
  fi
done
exit $status
