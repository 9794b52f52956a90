#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (ctest).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/setup.sh"
JOBS="$(nproc)"
if [ "$JOBS" -gt 8 ]; then JOBS=8; fi
ctest --test-dir "$BUILD_DIR" -j "$JOBS" --output-on-failure --timeout 600
