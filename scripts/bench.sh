#!/usr/bin/env bash
# Runs the benchmarks: job interpretation, screen render of a dense page and
# the print pass into a PDF (each beside raw QPainter drawing), then the peak
# memory of the PDF print pass for 100 and 2,000 pages.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DCMAKE_BUILD_TYPE=Release
BUILD=${QUILLO_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen

"$BUILD/bench/quillo_bench" "$@"

# Peak memory of `quillorun --pdf` on jobs of 100 and 2,000 dense pages.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 100 2000; do
  "$BUILD/bench/quillo_bench" --write-dense-job "$n" "$work/job$n.txt"
  /usr/bin/time -f '%M' -o "$work/mem$n" \
    "$BUILD/runner/quillorun" --root "$work/drive" --pdf "$work/out$n.pdf" "$work/job$n.txt"
  echo "peak memory, print pass of $n pages into a PDF: $(cat "$work/mem$n") kB"
done
