#!/usr/bin/env bash
# Installs what is missing, builds, and plays the game: in a window where a
# display exists, otherwise a short headless demonstration run.
#
# Unless --settings is given, a local time endpoint answering this machine's
# clock stands in for the game's time server (tests/support/time_server.py),
# so the game knows the day (log-in dates, daily resets).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
bash "$ROOT/scripts/setup.sh"

WORK="$(mktemp -d)"
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

ARGS=("$@")
DATA_DIR=""
HAS_SETTINGS=0
for ((i = 0; i < ${#ARGS[@]}; ++i)); do
  case "${ARGS[$i]}" in
    --settings) HAS_SETTINGS=1 ;;
    --data-dir) DATA_DIR="${ARGS[$((i + 1))]:-}" ;;
  esac
done
if [ "$HAS_SETTINGS" -eq 0 ] && [ -z "$DATA_DIR" -o ! -f "$DATA_DIR/settings.json" ]; then
  python3 "$ROOT/tests/support/time_server.py" --seconds 86400 >"$WORK/server.out" 2>/dev/null &
  SERVER_PID=$!
  for _ in $(seq 50); do
    PORT="$(head -n 1 "$WORK/server.out" 2>/dev/null | tr -dc 0-9)"
    [ -n "$PORT" ] && break
    sleep 0.1
  done
  if [ -n "${PORT:-}" ]; then
    printf '{"time_server": "http://127.0.0.1:%s"}\n' "$PORT" >"$WORK/settings.json"
    ARGS+=(--settings "$WORK/settings.json")
  else
    echo "no local time endpoint could be started: playing without server time"
  fi
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$BUILD_DIR/bin/game" "${ARGS[@]}"
  exit $?
fi

echo "no display: running a short headless demonstration"
DUMP=/tmp/runner-demo-dump.json
status=0
"$BUILD_DIR/bin/game" --headless --realtime --autoplay --seconds 8 --dump "$DUMP" "${ARGS[@]}" || status=$?
if [ "$status" -eq 0 ] && [ -f "$DUMP" ]; then
  python3 - "$DUMP" <<'EOF'
import json, sys
d = json.load(open(sys.argv[1]))
active = [o for o in d["objects"] if o["active"]]
print("demonstration over: frame %d, %.1f s of game time, scene %d \"%s\", %d objects (%d active)"
      % (d["frame"], d["time"], d["scene"]["index"], d["scene"]["name"], len(d["objects"]), len(active)))
print("the state dump is in %s" % sys.argv[1])
EOF
fi
exit "$status"
