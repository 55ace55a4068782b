#!/usr/bin/env bash
# Installs what the project needs, starts CUPS with a PDF queue, then:
#   1. the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer,
#   2. every fuzz target for QUILLO_FUZZ_SECONDS (default 60) seconds,
#   3. the whole suite on the ordinary build (its summary closes the output).
# QUILLO_QUICK=1 runs only step 3.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/cups.sh
export QT_QPA_PLATFORM=offscreen

if [ "${QUILLO_QUICK:-0}" != 1 ]; then
  echo "== sanitizer build and suite"
  QUILLO_BUILD_DIR=build-asan bash scripts/build.sh -DQUILLO_SANITIZE=ON
  # Qt and fontconfig keep caches to the end of the program: leaks are not ours to judge.
  (cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure --timeout 600 -j2)
  if [ -f scripts/fuzz.sh ]; then
    echo "== fuzzing"
    bash scripts/fuzz.sh "${QUILLO_FUZZ_SECONDS:-60}"
  fi
fi

echo "== test suite"
bash scripts/build.sh
cd "${QUILLO_BUILD_DIR:-build}"
ctest --output-on-failure --timeout 300 -j2
