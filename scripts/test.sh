#!/usr/bin/env bash
# Installs what the project needs, starts CUPS with a PDF queue, builds and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/cups.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd "${QUILLO_BUILD_DIR:-build}"
ctest --output-on-failure --timeout 300 -j2
