#!/usr/bin/env bash
# Installs what is missing, builds, and plays the game: in a window where a
# display exists, otherwise a short headless demonstration run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/setup.sh"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD_DIR/bin/game" "$@"
fi
echo "no display: running a short headless demonstration"
exec "$BUILD_DIR/bin/game" --headless --autoplay --seconds 20 --dump /tmp/runner-demo-dump.json "$@"
