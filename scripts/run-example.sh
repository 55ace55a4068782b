#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the example receipt job.
# Extra arguments go to quillorun before the job (for example --png out/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/runner/quillorun "$@" "$PWD/examples/receipt.job"
